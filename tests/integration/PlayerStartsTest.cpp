/*
 * Starts the game twice over, once with an empty data folder and once with a player file in it,
 * and tells from the log whether the player was made new or read. Both tests run through
 * Run60Frames and never press Play, so they cover the start alone.
 */
#include "GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

using IntegrationTest::RunGame;
using IntegrationTest::TempFolder;

// Hands the exit code back through a parameter because ASSERT_EQ needs a function returning void,
// so the check stays in the tests.
std::string Run60Frames(const TempFolder& data, int& exitCode)
{
    const auto result = RunGame("--headless --frames 60 --seed 11 --data-dir '" + data.Path().string() + "'");
    exitCode = result.exitCode;
    return result.output;
}

TEST(PlayerStarts, FirstStartCreatesANewPlayerWithoutWritingItsFile)
{
    TempFolder data("first-start");
    int exitCode = -1;
    const std::string output = Run60Frames(data, exitCode);
    ASSERT_EQ(exitCode, 0) << output;
    const auto initDone = output.find("Init PostStartInitialization\n");
    const auto created = output.find("Playerdata initialized as new object\n");
    const auto defsComplete = output.find("Defs complete.\n");
    // The three finds must succeed before their positions are compared: npos is the largest value,
    // so a missing last line would pass as "later".
    ASSERT_NE(initDone, std::string::npos) << output;
    ASSERT_NE(created, std::string::npos) << output;
    ASSERT_NE(defsComplete, std::string::npos) << output;
    EXPECT_LT(initDone, created);
    EXPECT_LT(created, defsComplete) << "the player is made inside the definitions' completion";
    EXPECT_TRUE(std::regex_search(output, std::regex("playerName: Wasabi[0-9]+,"))) << output;
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "player.json")) << "no save point was reached";
}

TEST(PlayerStarts, StartAfterASaveReadsThePlayerFile)
{
    TempFolder data("saved-start");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(data.Path() / "player.json")
        << R"({"playerName":"Wasabi4711","highScore":120,"currentScore":0,"level":1,"coins":7,"gems":1})";
    int exitCode = -1;
    const std::string output = Run60Frames(data, exitCode);
    ASSERT_EQ(exitCode, 0) << output;
    EXPECT_THAT(output, ::testing::HasSubstr("Playerdata initialized from"));
    // The log prints the file's currentScore under the name currentHigh.
    EXPECT_THAT(output,
        ::testing::HasSubstr("playerName: Wasabi4711, highScore: 120, currentHigh: 0, level: 1, coins: 7"));
    EXPECT_THAT(output, ::testing::Not(::testing::HasSubstr("initialized as new object")));
}

} // namespace
