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
        // The added line end means the text must finish its line, while anything may stand before
        // it. A longer line that merely begins with the expected text does not match.
        const std::size_t found = output.find(line + "\n", from);
        positions.push_back(found);
        // The search moves on only after a hit, so one missing line does not make the later ones
        // fail as well.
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
    TempFolder folder("command-line");
    const std::string file = (folder.Path() / "a-file").string();
    std::ofstream(file) << "x";
    for (const Case& c : {Case{"--no-such-option", 2, "--no-such-option"}, Case{"--frames minus", 2, "frames"},
             Case{"--frames -1", 2, "--frames: must be a whole number from 0 to 1000000000, not -1"},
             Case{"--frames 99999999999999999999", 2, "must be a whole number from 0 to 1000000000"},
             Case{"--headless --data-dir ''", 2, "--data-dir: the folder name is empty"},
             Case{"--headless --data-dir '" + file + "'", 2, "--data-dir: " + file + " is a file, not a folder"},
             Case{"--headless --data-dir '" + file + "/below'", 2, "cannot be made: Not a directory"},
             Case{"--renderer gpu", 2, "--renderer: The renderer \"gpu\" is none of auto, software, accelerated"},
             Case{"--help", 0, "--renderer"}}) {
        const auto result = RunGame(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        EXPECT_THAT(result.output, ::testing::HasSubstr(c.says)) << c.arguments;
    }
}

// A data folder named by the environment that cannot be one stops the start with the reason, instead
// of a game without a player.
TEST(GameExecutable, AnUnusableDataFolderFromTheEnvironmentStopsTheStart)
{
    TempFolder folder("data-file");
    const std::string file = (folder.Path() / "a-file").string();
    std::ofstream(file) << "x";
    ::setenv("ZAREZORA_DATA_DIR", file.c_str(), 1);
    const auto result = RunGame("--headless --frames 5");
    ::unsetenv("ZAREZORA_DATA_DIR");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_THAT(result.output, ::testing::HasSubstr("could not create the data folder " + file));
}

// Without packaged tables and without a service to ask the game cannot start; it says why, for each
// table, instead of waiting without a word. No service address is set, so each table's failure arrives
// on the next frame: a refused connection would arrive whenever the request thread gets to it, and a
// run of a fixed number of frames may end before (the client's own tests cover that failure).
TEST(GameExecutable, WithoutTablesOrServiceTheStartSaysWhy)
{
    TempFolder assets("no-tables");
    TempFolder data("no-tables-data");
    TempFolder config("no-tables-config");
    const std::filesystem::path real = std::filesystem::path(ZAREZORA_ASSETS_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
        if (entry.path().filename() != "Resources") {
            std::filesystem::create_symlink(entry.path(), assets.Path() / entry.path().filename());
        }
    }
    std::filesystem::create_directory(assets.Path() / "Resources");
    for (const auto& entry : std::filesystem::directory_iterator(real / "Resources")) {
        const std::string name = entry.path().stem().string();
        if (name != "game" && name != "stage" && name != "skin") {
            std::filesystem::create_symlink(entry.path(), assets.Path() / "Resources" / entry.path().filename());
        }
    }
    ::setenv("ZAREZORA_ASSETS_DIR", assets.Path().c_str(), 1);
    // Neither the developer's settings file nor environment may name a service.
    ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    ::unsetenv("ZAREZORA_SPREADSHEET_URL");
    const auto result = RunGame("--headless --frames 60 --data-dir '" + data.Path().string() + "'");
    ::unsetenv("ZAREZORA_ASSETS_DIR");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const char* table : {"stage", "game", "skin"}) {
        EXPECT_THAT(result.output,
            ::testing::HasSubstr(std::string("The definitions cannot be loaded yet: Table \"") + table
                + "\": no spreadsheet service address is set"))
            << result.output;
    }
}

} // namespace

namespace {

TEST(GameExecutable, HeadlessScreenshotShowsTheGameScene)
{
    TempFolder data("screenshot");
    const auto shot = data.Path() / "frame.png";
    // The data goes into a subfolder, which keeps the picture apart from the game's own files.
    const auto result = RunGame("--headless --frames 90 --seed 3 --screenshot '" + shot.string() + "' --data-dir '"
        + (data.Path() / "data").string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Checked first because file_size throws when the file does not exist.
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
    // The option is known but its value is no size, which counts as a command line error.
    const auto result = RunGame("--headless --window huge");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.output, ::testing::HasSubstr("--window"));
}

} // namespace
