/*
 * Checks the static logging front against the engine log: a call is made while an
 * Engine::LogCapture is alive, and the captured entry is compared by type and text. A table runs
 * Debug, Warning and Error with and without a tag, and with messages and tags that are not
 * strings. The other tests pin the tag format, a null message and the logger that the front uses.
 */
#include "logging/Log.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace LoggingTest {

using Corvane::Libraries::Logging::Log;
using Engine::LogType;

struct Clip {
    std::string name;
};

// Lets the cases pass a type that has a text form through its stream operator alone: Clip{"jump"}
// is logged as Clip(jump).
std::ostream& operator<<(std::ostream& stream, const Clip& clip) { return stream << "Clip(" << clip.name << ")"; }

struct FrontCase {
    const char* name;
    std::function<void()> call;
    LogType type;
    std::string text;
};

TEST(Log, EachOperationReachesTheEngineLogAtItsLevelWithItsText)
{
    const std::vector<FrontCase> cases{
        {"Debug", [] { Log::Debug("ready"); }, LogType::Log, "ready"},
        {"Debug tagged", [] { Log::Debug("ready", "Ads"); }, LogType::Log, "[Ads] ready"},
        {"Warning", [] { Log::Warning("Clip file not found: a.wav"); }, LogType::Warning, "Clip file not found: a.wav"},
        {"Warning tagged", [] { Log::Warning("Clip file not found: a.wav", "Audio"); }, LogType::Warning,
            "[Audio] Clip file not found: a.wav"},
        {"Error", [] { Log::Error("no store"); }, LogType::Error, "no store"},
        {"Error tagged", [] { Log::Error("no store", std::string("Game::Payments")); }, LogType::Error,
            "[Game::Payments] no store"},
        {"number message, number tag", [] { Log::Warning(3.5, 7); }, LogType::Warning, "[7] 3.5"},
        {"streamed message", [] { Log::Debug(Clip{"jump"}); }, LogType::Log, "Clip(jump)"},
        {"streamed tag", [] { Log::Error("missing", Clip{"UI_open"}); }, LogType::Error, "[Clip(UI_open)] missing"},
        {"empty tag", [] { Log::Debug("x", ""); }, LogType::Log, "[] x"},
    };
    for (const FrontCase& testCase : cases) {
        // A fresh capture for each case keeps earlier lines out, so a size of 1 shows that the
        // call logged exactly once.
        Engine::LogCapture capture;
        testCase.call();
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1U) << testCase.name;
        EXPECT_EQ(entries[0].type, testCase.type) << testCase.name;
        EXPECT_EQ(entries[0].message, testCase.text) << testCase.name;
    }
}

TEST(Log, FormatMessagePutsTheTagInBracketsBeforeTheMessage)
{
    EXPECT_EQ(Log::FormatMessage("Clip file not found: jump", "Audio"), "[Audio] Clip file not found: jump");
    // Braces are plain text here: neither {0} nor {1} is taken as a placeholder.
    EXPECT_EQ(Log::FormatMessage("{0} stays as it is", "{1}"), "[{1}] {0} stays as it is");
}

TEST(Log, ANullTextLogsAnEmptyLine)
{
    Engine::LogCapture capture;
    // The typed pointer passes a null const char*, which must still log a line instead of being
    // skipped.
    const char* nothing = nullptr;
    Log::Warning(nothing);
    EXPECT_EQ(capture.Messages(LogType::Warning), std::vector<std::string>{""});
}

TEST(Log, UsesTheEngineDefaultLogger) { EXPECT_EQ(&Log::Logger(), &Engine::Debug::DefaultLogger()); }

} // namespace LoggingTest
