/*
 * Exercises a log writer from three sides: which lines it lets through, how it splits them into
 * tag and text, and how it behaves across threads and after disposal. A recording subclass stands
 * in for a real sink: a line enters through OnLogMessageReceived or through a logger, and if it
 * passes, it ends in WriteLogMessage and is kept for the test to read. Tests on the fixture log
 * through a logger of their own, while the WriterFront tests go through the static front and so
 * share the default logger. The two static text helpers are checked with tables of input and
 * expected output.
 */
#include "logging/Writer.h"

#include "engine/core/Debug.h"
#include "logging/Log.h"
#include "logging/LogLevel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace LoggingTest {

using Corvane::Libraries::Logging::Log;
using Corvane::Libraries::Logging::LogLevel;
using Corvane::Libraries::Logging::Writer;
using Engine::LogType;

struct Written {
    std::string tag;
    std::string description;
    std::string stacktrace;
    LogType type;
};

// Records what reaches the sink, and notices two lines being written at once.
class RecordingWriter final : public Writer {
public:
    RecordingWriter(LogLevel level, Engine::Logger& logger, bool start = true) : Writer(level, logger)
    {
        // Started from this constructor's body, when the mutex, the list and the overrides are
        // ready, because another thread may deliver a line at once. Passing false leaves the
        // writer built but not listening.
        if (start) {
            StartWriting();
        }
    }
    // Disposing has to happen here and not be left to the base destructor: by then the members are
    // gone and virtual calls no longer reach this class.
    ~RecordingWriter() override { Dispose(); }

    // Returns a copy taken under the lock, so a test can look at the lines while other threads are
    // still logging. The copy does not follow later writes.
    [[nodiscard]] std::vector<Written> Entries() const
    {
        const std::lock_guard lock(_mutex);
        return _entries;
    }
    [[nodiscard]] std::vector<std::string> Descriptions() const
    {
        std::vector<std::string> descriptions;
        // The loop runs over the temporary copy, so the lock is already released while the
        // descriptions are collected.
        for (const Written& entry : Entries()) {
            descriptions.push_back(entry.description);
        }
        return descriptions;
    }

    // Counts entries into WriteLogMessage that found another call still inside. It stays 0 as long
    // as the writer lets one line through at a time.
    std::atomic<int> overlaps = 0;
    std::atomic<int> disposals = 0;
    std::atomic<bool> writtenAfterDispose = false;
    // When set, each write logs one more line to this logger. It is a plain pointer, so set it
    // before other threads start logging.
    Engine::Logger* logInsideWrite = nullptr;

protected:
    void WriteLogMessage(const std::string& tag, const std::string& description, const std::string& stacktrace,
        LogType type) override
    {
        // fetch_add returns the value from before: the first caller sees 0, a second one arriving
        // meanwhile sees 1 and counts an overlap. This is done outside _mutex, which would
        // otherwise line the calls up itself and hide the overlap.
        if (_inside.fetch_add(1) != 0) {
            ++overlaps;
        }
        if (disposals.load() != 0) {
            writtenAfterDispose = true;
        }
        // Logs before the outer line is stored and without holding _mutex. If the writer passed
        // this nested line on, it would come back here with the pointer still set and recurse
        // without end.
        if (logInsideWrite != nullptr) {
            logInsideWrite->Log(LogType::Error, "written by the sink itself");
        }
        {
            const std::lock_guard lock(_mutex);
            _entries.push_back(Written{tag, description, stacktrace, type});
        }
        _inside.fetch_sub(1);
    }
    void OnDispose() override { ++disposals; }

private:
    mutable std::mutex _mutex;
    std::vector<Written> _entries;
    std::atomic<int> _inside = 0;
};

// A logger of the test's own, quiet, so parallel lines of the engine log stay out.
class WriterTest : public ::testing::Test {
protected:
    WriterTest() { logger.SetConsoleOutput(false); }
    Engine::Logger logger;
};

// Cast from a bare number instead of using a named log type. The table below expects it to be
// treated like Exception and Assert: written at every level but None.
constexpr auto UnknownType = static_cast<LogType>(9);

TEST_F(WriterTest, LevelsPassTheirLogTypesAndTheMoreSevereOnes)
{
    const std::vector<LogType> types{LogType::Exception, LogType::Assert, LogType::Error, LogType::Warning,
        LogType::Log, UnknownType};
    // Columns in the order of `types`.
    const std::map<LogLevel, std::vector<bool>> passes{
        {LogLevel::None, {false, false, false, false, false, false}},
        {LogLevel::Fatal, {true, true, false, false, false, true}},
        {LogLevel::Error, {true, true, true, false, false, true}},
        {LogLevel::Warning, {true, true, true, true, false, true}},
        {LogLevel::Debug, {true, true, true, true, true, true}},
    };
    RecordingWriter writer(LogLevel::None, logger);
    for (const auto& [level, expected] : passes) {
        // One writer goes through the whole table, so a new level must apply to the very next
        // line. The map iterates in the numeric order of LogLevel, not in the order written above.
        writer.SetLogLevel(level);
        for (std::size_t i = 0; i < types.size(); ++i) {
            const int before = static_cast<int>(writer.Entries().size());
            writer.OnLogMessageReceived("line", "", types[i]);
            // Earlier lines stay in the list, so a write shows as growth and not as a list that is
            // no longer empty.
            const bool written = static_cast<int>(writer.Entries().size()) > before;
            // The query and the real effect are checked against the same column, so they cannot
            // drift apart. At Warning, for example, a Warning line must give true in both and a
            // Log line false.
            EXPECT_EQ(writer.IsLogTypeAllowed(types[i]), expected[i])
                << "level " << static_cast<int>(level) << ", type " << Engine::LogTypeName(types[i]);
            EXPECT_EQ(written, expected[i])
                << "level " << static_cast<int>(level) << ", type " << Engine::LogTypeName(types[i]);
        }
    }
}

TEST_F(WriterTest, EmptyLinesAndLinesStartingWithNologAreNeverWritten)
{
    struct Case {
        std::string condition;
        bool written;
    };
    // The match is a case-sensitive prefix of the whole raw line, made without regard to a tag:
    // "nologging either" is dropped, while "[Ads] nolog inside" and the line with a leading space
    // are written.
    const std::vector<Case> cases{
        {"", false},
        {"nolog", false},
        {"nolog: secret request body", false},
        {"nologging either", false},
        {"[Ads] nolog inside", true},
        {" nolog", true},
        {"no log", true},
        {"NOLOG", true},
    };
    RecordingWriter writer(LogLevel::Debug, logger);
    for (const Case& testCase : cases) {
        // The level is Debug, which lets both types pass, so a dropped line can only be due to its
        // text, even for an exception.
        for (const LogType type : {LogType::Exception, LogType::Log}) {
            const std::size_t before = writer.Entries().size();
            writer.OnLogMessageReceived(testCase.condition, "", type);
            EXPECT_EQ(writer.Entries().size() > before, testCase.written) << '"' << testCase.condition << '"';
        }
    }
}

TEST(WriterCutLoggerStack, DropsTheLoggerFrameAndItsCallerOnlyFromLoggerTraces)
{
    struct Case {
        std::string trace;
        std::string expected;
    };
    // A cut needs "Engine::Logger:" at the very start and then removes everything through the
    // second line break. With two lines and a final break nothing remains; without that break the
    // trace comes back whole, as it does for LoggerImpl or a leading space.
    const std::vector<Case> cases{
        {"Engine::Logger:Log(LogType, string)\nFront::Warning\nGame::Caller\nGame::Update\n",
            "Game::Caller\nGame::Update\n"},
        {"Engine::Logger:Log\nFront\nGame::Caller", "Game::Caller"},
        {"Engine::Logger:Log\nFront\n", ""},
        {"Engine::Logger:Log\nFront", "Engine::Logger:Log\nFront"},
        {"Engine::Logger:Log", "Engine::Logger:Log"},
        {"Engine::Logger\nFront\nGame::Caller\n", "Engine::Logger\nFront\nGame::Caller\n"},
        {"Engine::LoggerImpl:Log\nFront\nGame::Caller\n", "Engine::LoggerImpl:Log\nFront\nGame::Caller\n"},
        {" Engine::Logger:Log\nFront\nGame::Caller\n", " Engine::Logger:Log\nFront\nGame::Caller\n"},
        {"Game::Caller\nGame::Update\nmain\n", "Game::Caller\nGame::Update\nmain\n"},
        {"", ""},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(Writer::CutLoggerStack(testCase.trace), testCase.expected) << testCase.trace;
    }
}

TEST(WriterSplitCondition, SplitsALeadingBracketedTagOffTheDescription)
{
    struct Case {
        std::string condition;
        std::string tag;
        std::string description;
    };
    // The tag needs a closing bracket followed by a space, and neither half may be empty,
    // otherwise the whole line is the description. Repeated opening brackets are skipped, and a
    // later one ends the tag too: "[A[B] message" gives "A" and "B] message".
    const std::vector<Case> cases{
        {"[Audio] Clip file not found: jump", "Audio", "Clip file not found: jump"},
        {"plain message", "", "plain message"},
        {"[Audio]Clip", "", "[Audio]Clip"},
        {"[Audio] ", "", "[Audio] "},
        {"[] message", "", "[] message"},
        {"[", "", "["},
        {"[[Audio] message", "Audio", "message"},
        {"[A] [B] message", "A", "[B] message"},
        {"[A[B] message", "A", "B] message"},
        {"[Sub] ject] rest", "Sub", "ject] rest"},
        {"[Tag] two\nlines", "Tag", "two\nlines"},
        {"x [A] y", "", "x [A] y"},
        {"[Game::Ads::IronSourceAdManager] not ready", "Game::Ads::IronSourceAdManager", "not ready"},
    };
    for (const Case& testCase : cases) {
        // Both outputs start with old text, so a call that leaves one of them untouched is caught.
        std::string tag = "stale";
        std::string description = "stale";
        Writer::SplitCondition(testCase.condition, tag, description);
        EXPECT_EQ(tag, testCase.tag) << testCase.condition;
        EXPECT_EQ(description, testCase.description) << testCase.condition;
    }
}

TEST(WriterFront, ATaggedWarningIsWrittenWithItsTagAtWarningAndDroppedAtError)
{
    Engine::LogCapture quiet;
    // The front takes no logger argument, so both writers listen on the default logger and receive
    // the same line; only their levels differ.
    RecordingWriter atWarning(LogLevel::Warning, Engine::Debug::DefaultLogger());
    RecordingWriter atError(LogLevel::Error, Engine::Debug::DefaultLogger());

    Log::Warning("Clip file not found: jump", "Audio");

    const auto entries = atWarning.Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].tag, "Audio");
    EXPECT_EQ(entries[0].description, "Clip file not found: jump");
    EXPECT_EQ(entries[0].type, LogType::Warning);
    EXPECT_TRUE(atError.Entries().empty());
}

// Out of line and with a local that outlives the call, so this frame is on the stack when the line is
// logged.
[[gnu::noinline]] void LogFromHere()
{
    const std::string message = "traced";
    Log::Warning(message, "Trace");
}

TEST(WriterFront, TheTraceOfALineLoggedThroughTheFrontKeepsItsCallerOnly)
{
    Engine::LogCapture quiet;
    Engine::Logger& logger = Engine::Debug::DefaultLogger();
    const auto previous = logger.GetStackTraceLogType(LogType::Warning);
    logger.SetStackTraceLogType(LogType::Warning, Engine::StackTraceLogType::ScriptOnly);
    RecordingWriter writer(LogLevel::Warning, logger);

    LogFromHere();
    // The logger is shared with other tests, so the old setting is put back before the first
    // ASSERT, which would leave the function on failure.
    logger.SetStackTraceLogType(LogType::Warning, previous);

    const auto entries = writer.Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_NE(entries[0].stacktrace.find("LoggingTest::LogFromHere"), std::string::npos) << entries[0].stacktrace;
    EXPECT_EQ(entries[0].stacktrace.find("Engine::Logger"), std::string::npos) << entries[0].stacktrace;
    EXPECT_EQ(entries[0].stacktrace.find("Logging::Log::"), std::string::npos) << entries[0].stacktrace;
}

TEST_F(WriterTest, LinesReachTheSinkOnlyBetweenStartAndDispose)
{
    RecordingWriter notStarted(LogLevel::Debug, logger, false);
    RecordingWriter writer(LogLevel::Debug, logger);
    logger.Log(LogType::Log, "while open");
    writer.Dispose();
    logger.Log(LogType::Log, "after dispose");
    // A second Dispose must do nothing, hence the single disposal expected below. The destructor
    // will call it yet again.
    writer.Dispose();

    EXPECT_TRUE(notStarted.Entries().empty());
    EXPECT_EQ(writer.Descriptions(), std::vector<std::string>{"while open"});
    EXPECT_EQ(writer.disposals.load(), 1);
}

TEST_F(WriterTest, WritesFromManyThreadsOneAtATimeAndNoneAfterDispose)
{
    RecordingWriter writer(LogLevel::Debug, logger);
    std::atomic<bool> stop = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        // The thread number is copied because the loop variable changes and ends while the threads
        // run. The rest is taken by reference, which holds because the threads are joined before
        // those locals go.
        threads.emplace_back([&, t] {
            for (int i = 0; !stop.load(); ++i) {
                logger.Log(LogType::Warning, "[T" + std::to_string(t) + "] line " + std::to_string(i));
            }
        });
    }
    while (writer.Entries().size() < 600) {
        std::this_thread::yield();
    }
    // Disposes while six threads are still logging. The count is taken right afterwards and the
    // threads go on for 20 ms more, so a line that slips through late makes the final count
    // differ.
    writer.Dispose();
    const std::size_t atDispose = writer.Entries().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(writer.overlaps.load(), 0);
    EXPECT_FALSE(writer.writtenAfterDispose.load());
    EXPECT_EQ(writer.Entries().size(), atDispose);
}

TEST_F(WriterTest, ALineTheSinkLogsItselfIsDroppedInsteadOfDeadlocking)
{
    RecordingWriter writer(LogLevel::Debug, logger);
    writer.logInsideWrite = &logger;
    logger.Log(LogType::Warning, "outer");
    EXPECT_EQ(writer.Descriptions(), std::vector<std::string>{"outer"});
}

} // namespace LoggingTest
