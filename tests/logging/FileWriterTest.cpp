/*
 * Checks the log writer against real files on disk. The fixture gives each test a folder and a
 * logger of its own; a test feeds a writer directly or through the logger it is attached to, then
 * reads log.txt back whole and compares it. Reading mostly happens while the writer is still
 * alive, so an entry has to be in the file by the time the logging call returns.
 */
#include "logging/FileWriter.h"

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"
#include "logging/LogLevel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace LoggingTest {

using Corvane::Libraries::Logging::LogLevel;
using Corvane::Libraries::Logging::Writers::FileWriter;
using Engine::LogType;

class FileWriterTest : public ::testing::Test {
protected:
    FileWriterTest()
    {
        // The process id keeps parallel runs of the test program apart, the counter the tests
        // within one run, since each test constructs a new fixture: the names end in -0, then -1.
        static std::atomic<int> next = 0;
        folder = std::filesystem::temp_directory_path()
            / ("zarezora-filewriter-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        std::filesystem::create_directories(folder);
        logger.SetConsoleOutput(false);
        // Traces depend on the build; these tests look at the entry layout, so lines carry none.
        for (const LogType type :
            {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}) {
            logger.SetStackTraceLogType(type, Engine::StackTraceLogType::None);
        }
    }
    ~FileWriterTest() override
    {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    [[nodiscard]] std::string LogFile() const
    {
        // A file that cannot be opened reads as an empty string, so a missing log shows up as a
        // failed comparison.
        std::ifstream file(folder / "log.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    Engine::Logger logger;
};

TEST_F(FileWriterTest, WritesEachEntryAsTagDescriptionTraceAndALineEnd)
{
    struct Case {
        LogType type;
        std::string condition;
        std::string trace;
        std::string entry;
    };
    // An entry is the condition, a line end, the trace and two more line ends, hence three in a
    // row when the trace is empty. A condition without a tag gets "[] " in front. The Exception
    // trace loses its logger line and the line after it, while the Error trace, which has no
    // logger line, stays whole.
    const std::vector<Case> cases{
        {LogType::Warning, "[Audio] Clip file not found: jump", "", "[Audio] Clip file not found: jump\n\n\n"},
        {LogType::Log, "untagged", "", "[] untagged\n\n\n"},
        {LogType::Error, "[Store] failed", "Game::Buy\nGame::Update\n",
            "[Store] failed\nGame::Buy\nGame::Update\n\n\n"},
        {LogType::Exception, "[Net] down", "Engine::Logger:Log\nFront\nGame::Send\n", "[Net] down\nGame::Send\n\n\n"},
        {LogType::Log, "[Ünïcode] ✓ kept as UTF-8", "", "[Ünïcode] ✓ kept as UTF-8\n\n\n"},
    };
    FileWriter writer(LogLevel::Debug, folder, logger);
    // Grows with each case, so every comparison also proves that the earlier entries are still
    // there unchanged.
    std::string expected;
    for (const Case& testCase : cases) {
        writer.OnLogMessageReceived(testCase.condition, testCase.trace, testCase.type);
        expected += testCase.entry;
        EXPECT_EQ(LogFile(), expected) << testCase.condition;
    }
    EXPECT_EQ(writer.FilePath(), folder / "log.txt");
}

TEST_F(FileWriterTest, TakesTheLinesOfTheEngineLogThatItsLevelPasses)
{
    FileWriter writer(LogLevel::Warning, folder, logger);
    logger.Log(LogType::Log, "[Game] not at warning level");
    logger.Log(LogType::Warning, "[Game] low on coins");
    // An Error is above the Warning level, yet this line must stay out of the file.
    logger.Log(LogType::Error, "nolog: token abc");
    EXPECT_EQ(LogFile(), "[Game] low on coins\n\n\n");
}

TEST_F(FileWriterTest, AddsAfterAnExistingLogAndLeavesNoStaleBytes)
{
    const std::string old = "[Old] a much longer entry from the previous run than the next one\n\n\n";
    std::ofstream(folder / "log.txt", std::ios::binary) << old;

    {
        // The scope ends this writer before the second one attaches to the same logger; with both
        // attached, the next line would be written twice.
        FileWriter writer(LogLevel::Debug, folder, logger);
        logger.Log(LogType::Log, "[New] short");
    }
    EXPECT_EQ(LogFile(), old + "[New] short\n\n\n");

    FileWriter again(LogLevel::Debug, folder, logger);
    logger.Log(LogType::Log, "[New] again");
    EXPECT_EQ(LogFile(), old + "[New] short\n\n\n[New] again\n\n\n");
}

TEST_F(FileWriterTest, EntriesFromConcurrentThreadsNeverInterleave)
{
    constexpr int threadCount = 8;
    constexpr int linesPerThread = 300;
    const std::string padding(300, '.');
    FileWriter writer(LogLevel::Debug, folder, logger);

    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The thread number is captured by value because the loop changes it while the threads
        // run; the rest is shared by reference and outlives them thanks to the joins below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < linesPerThread; ++i) {
                logger.Log(LogType::Warning, "[T" + std::to_string(t) + "] line " + std::to_string(i) + padding);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    const std::string content = LogFile();
    std::size_t expectedSize = 0;
    for (int t = 0; t < threadCount; ++t) {
        std::size_t previous = 0;
        for (int i = 0; i < linesPerThread; ++i) {
            const std::string entry = "[T" + std::to_string(t) + "] line " + std::to_string(i) + padding + "\n\n\n";
            expectedSize += entry.size();
            const std::size_t at = content.find(entry);
            ASSERT_NE(at, std::string::npos) << entry;
            // A thread's own lines keep their order.
            EXPECT_GE(at, previous) << entry;
            previous = at;
        }
    }
    // The searches would miss a duplicate or stray bytes; the exact total of all 2400 entries
    // rules them out.
    EXPECT_EQ(content.size(), expectedSize);
}

TEST_F(FileWriterTest, NothingIsWrittenAfterDispose)
{
    FileWriter writer(LogLevel::Debug, folder, logger);
    logger.Log(LogType::Log, "[A] kept");
    writer.Dispose();
    logger.Log(LogType::Log, "[A] after dispose");
    EXPECT_EQ(LogFile(), "[A] kept\n\n\n");
}

TEST_F(FileWriterTest, AFolderThatDoesNotExistFailsTheConstruction)
{
    // The writer does not create the folder itself, as the last check of this test confirms.
    EXPECT_THROW(FileWriter(LogLevel::Debug, folder / "missing", logger), std::system_error);
    // The failed writer left no handler behind that could reach it.
    logger.Log(LogType::Error, "[A] still fine");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(FileWriterTest, WritesIntoThePersistentDataFolderByDefault)
{
    Engine::LogCapture quiet;
    Engine::Storage::SetPersistentDataPath(folder);
    {
        FileWriter writer(LogLevel::Debug);
        EXPECT_EQ(writer.FilePath(), folder / "log.txt");
        writer.OnLogMessageReceived("[Data] here", "", LogType::Log);
    }
    // The path outlives the test, so it is reset before the fixture removes the folder; a failed
    // EXPECT_EQ above does not leave the test and skip this.
    Engine::Storage::SetPersistentDataPath({});
    EXPECT_EQ(LogFile(), "[Data] here\n\n\n");
}

} // namespace LoggingTest
