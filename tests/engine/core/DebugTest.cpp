#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::LogType;

TEST(Debug, EachLevelReachesTheCaptureWithItsType)
{
    Engine::LogCapture capture;
    Engine::Debug::Log("info");
    Engine::Debug::LogWarning("warn");
    Engine::Debug::LogError("err");
    Engine::Debug::LogAssertion("assert");
    Engine::Debug::LogException(std::runtime_error("boom"));

    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 5U);
    const std::vector<LogType> types{LogType::Log, LogType::Warning, LogType::Error, LogType::Assert,
        LogType::Exception};
    for (std::size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(entries[i].type, types[i]) << entries[i].message;
    }
    EXPECT_EQ(entries[0].message, "info");
    EXPECT_NE(entries[4].message.find("boom"), std::string::npos);
}

TEST(Debug, StackTraceModeDecidesWhetherATraceIsAttached)
{
    Engine::Logger& logger = Engine::Debug::DefaultLogger();
    const auto previous = logger.GetStackTraceLogType(LogType::Error);
    Engine::LogCapture capture;

    logger.SetStackTraceLogType(LogType::Error, Engine::StackTraceLogType::None);
    Engine::Debug::LogError("plain");
    logger.SetStackTraceLogType(LogType::Error, Engine::StackTraceLogType::Full);
    Engine::Debug::LogError("traced");
    logger.SetStackTraceLogType(LogType::Error, previous);

    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_TRUE(entries[0].stackTrace.empty());
    // Sinks recognise the logger's own frame by its class name followed by a colon.
    EXPECT_EQ(entries[1].stackTrace.rfind(std::string(Engine::Logger::FrameName) + ":", 0), 0U)
        << entries[1].stackTrace;
}

TEST(Debug, TracesFromTheSamePlaceNameItsFunctionsEveryTime)
{
    // The names are remembered after the first trace; the later ones must read the same, and name the
    // callers (here the test framework's, whose symbols the program exports).
    Engine::Logger logger;
    logger.SetConsoleOutput(false);
    logger.SetStackTraceLogType(LogType::Error, Engine::StackTraceLogType::Full);
    std::vector<std::string> traces;
    logger.AddThreadedHandler([&](const std::string&, const std::string& trace, LogType) { traces.push_back(trace); });
    for (int i = 0; i < 3; ++i) {
        logger.Log(LogType::Error, "here");
    }
    ASSERT_EQ(traces.size(), 3U);
    EXPECT_NE(traces[0].find("testing::Test::Run()"), std::string::npos) << traces[0];
    EXPECT_EQ(traces[1], traces[0]);
    EXPECT_EQ(traces[2], traces[0]);
}

TEST(Debug, HandlersChangedDuringALineTakeEffectFromTheNextLine)
{
    Engine::Logger logger;
    logger.SetConsoleOutput(false);
    std::vector<std::string> seen;
    const Engine::Logger::Handler late = [&](const std::string& line, const std::string&, LogType) {
        seen.push_back("late " + line);
    };
    Engine::Logger::Handler once;
    once = [&](const std::string& line, const std::string&, LogType) {
        seen.push_back("once " + line);
        EXPECT_TRUE(logger.RemoveThreadedHandler(once));
        logger.AddThreadedHandler(late);
    };
    logger.AddThreadedHandler(once);
    logger.AddThreadedHandler(
        [&](const std::string& line, const std::string&, LogType) { seen.push_back("always " + line); });
    logger.Log(LogType::Log, "first");
    logger.Log(LogType::Log, "second");
    EXPECT_EQ(seen, (std::vector<std::string>{"once first", "always first", "always second", "late second"}));
}

// Not inlined, so its frame is a call site of its own.
__attribute__((noinline)) void LogFromElsewhere(Engine::Logger& logger)
{
    logger.Log(LogType::Log, "Pickable with value 2 and type Gem, which no short string holds");
}

TEST(Debug, ALineLoggedAgainOrFromANewPlaceAsksNothingOfTheHeap)
{
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    // As the game logs in production: every line traced, a threaded and a main-thread handler, and a
    // handler that logs a line of its own while the first is delivered.
    Engine::Logger logger;
    logger.SetConsoleOutput(false);
    logger.SetStackTraceLogType(LogType::Log, Engine::StackTraceLogType::ScriptOnly);
    std::size_t characters = 0;
    logger.AddThreadedHandler([&](const std::string& line, const std::string& trace, LogType) {
        characters += line.size() + trace.size();
        if (line.starts_with("Pickable")) {
            logger.Log(LogType::Log, "dispatching change, a line long enough to need its own storage");
        }
    });
    logger.AddMainThreadHandler(
        [&](const std::string& line, const std::string&, LogType) { characters += line.size(); });
    // The first line makes the line storage; the next from the same place finds its trace's names
    // known, and one from a new place (a pickup logged for the first time, mid-level) looks its names
    // up into storage the logger made beforehand.
    std::uint64_t allocations = 0;
    for (int round = 0; round < 2; ++round) {
        const std::uint64_t before = Testing::AllocationCount();
        logger.Log(LogType::Log, "Pickable with value 1 and type Coin, which no short string holds");
        logger.Log(LogType::Warning, "a warning");
        allocations = Testing::AllocationCount() - before;
    }
    EXPECT_EQ(allocations, 0U) << "the second time";
    const std::uint64_t before = Testing::AllocationCount();
    LogFromElsewhere(logger);
    EXPECT_EQ(Testing::AllocationCount() - before, 0U) << "from a new place";
    EXPECT_GT(characters, 0U);
}

TEST(Debug, ALineLoggedWhileAThreadEndsStillArrives)
{
    // The logger keeps each thread's line storage in the thread; a destructor that runs after that
    // storage has gone (objects of the thread made before its first line go after it) still logs.
    Engine::Logger logger;
    logger.SetConsoleOutput(false);
    std::vector<std::string> lines;
    std::mutex linesMutex;
    logger.AddThreadedHandler([&](const std::string& line, const std::string&, LogType) {
        const std::lock_guard lock(linesMutex);
        lines.push_back(line);
    });
    struct SaysGoodbye {
        Engine::Logger* logger = nullptr;
        ~SaysGoodbye()
        {
            if (logger != nullptr) {
                logger->Log(LogType::Log, "the thread's last line, long enough to need storage");
            }
        }
    };
    std::thread worker([&logger] {
        thread_local SaysGoodbye goodbye;
        goodbye.logger = &logger;
        logger.Log(LogType::Log, "the thread's first line, long enough to need storage");
    });
    worker.join();
    const std::lock_guard lock(linesMutex);
    EXPECT_EQ(lines,
        (std::vector<std::string>{"the thread's first line, long enough to need storage",
            "the thread's last line, long enough to need storage"}));
}

TEST(Debug, OtherThreadsReachTheMainThreadHandlersOnlyWhenFlushed)
{
    Engine::Logger logger;
    logger.SetConsoleOutput(false);
    std::vector<std::string> mainThreadLines;
    std::vector<std::string> threadedLines;
    std::thread::id threadedOn;
    logger.AddMainThreadHandler([&](const std::string& line, const std::string&, LogType) {
        EXPECT_TRUE(logger.IsMainThread());
        mainThreadLines.push_back(line);
    });
    logger.AddThreadedHandler([&](const std::string& line, const std::string&, LogType) {
        threadedLines.push_back(line);
        threadedOn = std::this_thread::get_id();
    });

    std::thread worker([&] { logger.Log(LogType::Warning, "from worker"); });
    // The id must be read before join, since a joined std::thread reports the empty id.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    // Reading the vectors without a lock relies on the join above, which orders the worker's
    // writes before these reads.
    EXPECT_EQ(threadedLines, std::vector<std::string>{"from worker"});
    EXPECT_EQ(threadedOn, workerId);
    EXPECT_TRUE(mainThreadLines.empty());

    // A message logged on the main thread is delivered at once and overtakes the worker's older
    // one, which still waits for the flush. That gives the order "from main", "from worker" below.
    logger.Log(LogType::Log, "from main");
    EXPECT_EQ(mainThreadLines, std::vector<std::string>{"from main"});
    logger.FlushMainThreadMessages();
    EXPECT_EQ(mainThreadLines, (std::vector<std::string>{"from main", "from worker"}));
}

TEST(MainThreadQueue, RunsPostedWorkOnDrainAndSurvivesAThrowingItem)
{
    Engine::MainThreadQueue queue;
    Engine::LogCapture capture;
    std::vector<int> ran;
    std::thread worker([&] {
        queue.Post([&] { ran.push_back(1); });
        queue.Post([] { throw std::runtime_error("bad item"); });
        queue.Post([&] { ran.push_back(3); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    queue.Drain();
    // The second item throws between 1 and 3, so {1, 3} shows that Drain carried on after it.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(capture.Count(LogType::Exception), 1U);
    EXPECT_TRUE(queue.Empty());
}

} // namespace
