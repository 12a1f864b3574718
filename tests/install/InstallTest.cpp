// `cmake --install` of this build into a fresh prefix, and the installed game run from there.
#include "integration/GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using IntegrationTest::ProcessResult;
using IntegrationTest::RunCommand;
using IntegrationTest::ShellQuote;
using IntegrationTest::TempFolder;
using ::testing::HasSubstr;
using ::testing::Not;

const std::vector<int> IconSizes{16, 32, 48, 64, 128, 256, 512};

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The keys of a desktop entry's main group.
std::map<std::string, std::string> DesktopKeys(const fs::path& path)
{
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadFile(path));
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos && line[0] != '#' && line[0] != '[') {
            keys.emplace(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return keys;
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installed game must find its assets by itself; the test environment's pointer to the
        // build's assets would hide a game that cannot.
        ::unsetenv("ZAREZORA_ASSETS_DIR");
        const ProcessResult install = RunCommand(ShellQuote(ZAREZORA_CMAKE_COMMAND) + " --install "
            + ShellQuote(ZAREZORA_BUILD_DIR) + " --prefix " + ShellQuote(_prefix.string()));
        ASSERT_EQ(install.exitCode, 0) << install.output;
    }

    // Runs the installed game from a working folder of its own, far from the build.
    ProcessResult RunInstalled(const std::string& arguments) const
    {
        const fs::path work = _root.Path() / "work";
        fs::create_directories(work);
        return RunCommand("cd " + ShellQuote(work.string()) + " && " + ShellQuote((_prefix / "bin/zarezora").string())
            + " " + arguments);
    }

    TempFolder _root{"install"};
    // A space in the prefix keeps every path in the chain honest about quoting.
    fs::path _prefix = _root.Path() / "a prefix";
};

TEST_F(InstalledGame, PutsEveryPieceWhereTheDesktopLooks)
{
    std::vector<std::string> files{"bin/zarezora", "share/zarezora/Resources/game.json",
        "share/zarezora/Resources/stage.json", "share/zarezora/Resources/skin.json",
        "share/zarezora/Resources/Configs/Environment.json",
        "share/zarezora/Resources/SpriteAtlases/MainSpriteAtlas.png",
        "share/zarezora/Resources/SpriteAtlases/MainSpriteAtlas.json", "share/zarezora/Resources/Music/Playlist.json",
        "share/zarezora/Resources/AudioClips/UI_open.wav", "share/zarezora/Resources/Icons/AppIcon.png",
        "share/applications/zarezora.desktop", "share/metainfo/games.zarezora.runner.metainfo.xml"};
    for (const int size : IconSizes) {
        files.push_back(
            "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/zarezora.png");
    }
    for (const std::string& file : files) {
        EXPECT_TRUE(fs::is_regular_file(_prefix / file)) << file;
    }
    EXPECT_NE(fs::status(_prefix / "bin/zarezora").permissions() & fs::perms::owner_exec, fs::perms::none);
    // The build's bookkeeping stays in the build.
    EXPECT_FALSE(fs::exists(_prefix / "share/zarezora/generated-files.txt"));
    EXPECT_FALSE(fs::exists(_prefix / "share/zarezora/Icons"));
}

TEST_F(InstalledGame, RunsOnTheAssetsOfItsPrefixAlone)
{
    const fs::path shot = _root.Path() / "shot.png";
    const ProcessResult run = RunInstalled("--headless --frames 90 --seed 3 --screenshot " + ShellQuote(shot.string())
        + " --data-dir " + ShellQuote((_root.Path() / "data").string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Assets from " + (_prefix / "share/zarezora").string() + "\n"));
    for (const char* table : {"game", "stage", "skin"}) {
        EXPECT_THAT(run.output, HasSubstr(std::string("Reading ") + table + " from file\n"));
    }
    EXPECT_THAT(run.output, Not(HasSubstr(ZAREZORA_BUILD_DIR)));
    ASSERT_TRUE(fs::exists(shot)) << run.output;
    // The runway, the runner and the scenery drawn from the atlas; without art the frame is nearly empty.
    EXPECT_GT(fs::file_size(shot), 50'000U);

    // With the prefix's assets gone nothing else may stand in for them, the build's least of all: the
    // game says where it looked and how to mend it.
    fs::rename(_prefix / "share/zarezora", _root.Path() / "moved-away");
    const ProcessResult bare = RunInstalled(
        "--headless --frames 5 --data-dir " + ShellQuote((_root.Path() / "data").string()));
    EXPECT_THAT(bare.output, HasSubstr("No game assets found (looked in " + (_prefix / "share/zarezora").string()));
    EXPECT_THAT(bare.output, HasSubstr("ZAREZORA_ASSETS_DIR"));
    EXPECT_THAT(bare.output, Not(HasSubstr("Reading game from file")));
    EXPECT_THAT(bare.output, Not(HasSubstr(ZAREZORA_BUILD_DIR)));
}

TEST_F(InstalledGame, DesktopEntryAndMetainfoAreValidAndPointAtWhatIsInstalled)
{
    const fs::path entry = _prefix / "share/applications/zarezora.desktop";
    const fs::path metainfo = _prefix / "share/metainfo/games.zarezora.runner.metainfo.xml";
    // appstreamcli would otherwise try to reach the addresses it finds.
    for (const std::string& check : {"desktop-file-validate " + ShellQuote(entry.string()),
             "appstreamcli validate --no-net " + ShellQuote(metainfo.string())}) {
        const ProcessResult result = RunCommand(check);
        EXPECT_EQ(result.exitCode, 0) << check << "\n" << result.output;
    }

    const auto keys = DesktopKeys(entry);
    ASSERT_TRUE(keys.count("Exec") && keys.count("Icon")) << ReadFile(entry);
    EXPECT_TRUE(fs::is_regular_file(_prefix / "bin" / keys.at("Exec"))) << keys.at("Exec");
    for (const int size : IconSizes) {
        const std::string side = std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(
            _prefix / "share/icons/hicolor" / (side + "x" + side) / "apps" / (keys.at("Icon") + ".png")))
            << size;
    }
    const std::string xml = ReadFile(metainfo);
    EXPECT_THAT(xml, HasSubstr("<launchable type=\"desktop-id\">zarezora.desktop</launchable>"));
    EXPECT_THAT(xml, HasSubstr("<release version=\"" ZAREZORA_VERSION "\""));
}

} // namespace
