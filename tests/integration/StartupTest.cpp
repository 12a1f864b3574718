#include "GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using IntegrationTest::RunGame;
using IntegrationTest::TempFolder;

// Where each expected line first appears in the output, in order; npos marks a line that is missing or
// comes too early.
std::vector<std::size_t> PositionsInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    std::vector<std::size_t> positions;
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t found = output.find(line + "\n", from);
        positions.push_back(found);
        if (found != std::string::npos) {
            from = found + line.size();
        }
    }
    return positions;
}

TEST(GameExecutable, HeadlessStartLogsTheSceneFlowInOrder)
{
    TempFolder data("startup");
    const auto result = RunGame("--headless --frames 60 --seed 7 --data-dir '" + data.Path().string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<std::string> expected{"Model Managers have been constructed", "StateWaitingForInit",
        "StateLoadScenes", "StartScene ready", "StateStartSceneLoaded", "Finished!", "StateLoadInGame",
        "GameScene group ready", "StateGameSceneLoaded", "Init PostStartInitialization"};
    const auto positions = PositionsInOrder(result.output, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(positions[i], std::string::npos) << "missing or out of order: " << expected[i] << "\n"
                                                   << result.output;
    }
}

TEST(GameExecutable, CommandLineErrorsAndHelp)
{
    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
    };
    for (const Case& c : {Case{"--no-such-option", 2, "--no-such-option"}, Case{"--frames minus", 2, "frames"},
             Case{"--help", 0, "--data-dir"}}) {
        const auto result = RunGame(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        EXPECT_THAT(result.output, ::testing::HasSubstr(c.says)) << c.arguments;
    }
}

} // namespace

namespace {

TEST(GameExecutable, HeadlessScreenshotShowsTheGameScene)
{
    TempFolder data("screenshot");
    const auto shot = data.Path() / "frame.png";
    const auto result = RunGame("--headless --frames 90 --seed 3 --screenshot '" + shot.string() + "' --data-dir '"
        + (data.Path() / "data").string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(std::filesystem::exists(shot)) << result.output;
    // A drawn frame of the runway and scenery compresses far worse than a blank one.
    EXPECT_GT(std::filesystem::file_size(shot), 50'000U);
}

TEST(GameExecutable, TableCheckPassesThePackagedTablesAndFailsBrokenOnes)
{
    const auto good = RunGame("--validate-tables");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    const auto given = RunGame(std::string("--validate-tables '") + ZAREZORA_SOURCE_DIR + "/assets/Resources'");
    EXPECT_EQ(given.exitCode, 0) << given.output;
    TempFolder broken("tables");
    std::filesystem::copy(std::filesystem::path(ZAREZORA_SOURCE_DIR) / "assets" / "Resources", broken.Path(),
        std::filesystem::copy_options::recursive);
    std::ofstream(broken.Path() / "skin.json")
        << R"([{"code":"california","coins":500},{"code":"california","coins":900}])";
    const auto bad = RunGame("--validate-tables '" + broken.Path().string() + "'");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_THAT(bad.output, ::testing::HasSubstr("skin")) << "the problem names its table";
}

TEST(GameExecutable, BadWindowSizeIsRefused)
{
    const auto result = RunGame("--headless --window huge");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.output, ::testing::HasSubstr("--window"));
}

} // namespace
