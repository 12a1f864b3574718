/*
 * Starts the game executable headless with a scene named on the command line and judges the run
 * from outside, by exit code, captured output and screenshot: a known scene has to draw in a
 * landscape and a portrait window, an unknown name has to end the run with exit code 2.
 */
#include "GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using IntegrationTest::RunGame;
using IntegrationTest::TempFolder;

TEST(GameExecutable, TheToolkitSceneLoadsInsteadOfTheGameAndDraws)
{
    TempFolder data("toolkit");
    for (const char* window : {"1280x720", "720x1280"}) {
        // The window size is part of the name, so the second run cannot pass on the picture the
        // first one left.
        const auto shot = data.Path() / (std::string("toolkit-") + window + ".png");
        const auto result = RunGame(std::string("--scene ToolkitScene --headless --frames 120 --seed 5 --window ")
            + window + " --screenshot '" + shot.string() + "' --data-dir '" + (data.Path() / "data").string() + "'");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_TRUE(std::filesystem::exists(shot)) << result.output;
        // Three panels of rows, tiles and buttons compress far worse than a blank frame.
        EXPECT_GT(std::filesystem::file_size(shot), 40'000U) << window;
        EXPECT_THAT(result.output, ::testing::Not(::testing::HasSubstr("StateLoadScenes")))
            << "the game's start-up flow does not run";
    }
}

TEST(GameExecutable, AnUnknownSceneIsRefused)
{
    const auto result = RunGame("--headless --frames 1 --scene Nowhere");
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_THAT(result.output, ::testing::HasSubstr("--scene: there is no scene called \"Nowhere\""));
}

} // namespace
