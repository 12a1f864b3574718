/*
 * Plays scripted games in the headless executable and judges them by their log and by the player
 * file they leave. Each test builds a Script of clicks and dump requests at fixed frames, hands it
 * to Play, and reads the log back through Dumps. A state can be checked just at frames where the
 * script asked for a dump, so the frame numbers in script and checks must change together. The
 * tests share the opening from FirstLevelCleared, except the revive test, which starts from a
 * prepared player file.
 */
#include "GameScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Whole games through the real executable: the main screen, a run, the result screens and the player file,
// on the short stages of fixtures/short_stages (level 0: a run of 15 columns with 4 coins in the runner's
// row; from level 1 on: a hole across every row at column 30, then the finish).
namespace {

using IntegrationTest::Dumps;
using IntegrationTest::GameFlow;
using IntegrationTest::Occurrences;
using IntegrationTest::Script;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

// On the 1280 x 720 screen, pixels from the lower-left corner.
constexpr const char* PlayButton = "640 252";
constexpr const char* ContinueButton = "782 122";
constexpr const char* VideoReviveButton = "774 162";

// Object paths serve twice: the script writes them into its dump requests, and Dumps looks up the
// logged lines by the same text.
constexpr const char* Runner = "Runner";
constexpr const char* MainScreenHighScore = "PopupCanvas/Popups/MainScreen/Panel/HighScoreBox/Value";
constexpr const char* SuccessLevelScore = "PopupCanvas/Popups/LevelSuccessScreen/Panel/Reward/LevelScore";
constexpr const char* SuccessLevelCoins = "PopupCanvas/Popups/LevelSuccessScreen/Panel/Reward/LevelCoins";
constexpr const char* SuccessFinalCoins = "PopupCanvas/Popups/LevelSuccessScreen/Panel/Reward/FinalCoins";
constexpr const char* FailedCountdown = "PopupCanvas/Popups/LevelFailedScreen/Panel/Countdown/Seconds";
constexpr const char* TopMenu = "HudCanvas/TopMenu";
constexpr const char* NoticeText = "NotificationCanvas/FloatingNotification/Text";

// The file's bytes as they are, for comparing before and after a run. A file that cannot be opened
// gives an empty string.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A data folder on a file system of its own that is read-only once it holds what the test puts in it, as a
// disk the game may no longer write to, whoever runs it. Only a process that may mount gets one.
class ReadOnlyDataFolder final {
public:
    // Mounts a writable file system, lets fill put its files there, then remounts it read-only.
    // The order matters: files written before the mount would be hidden beneath it, and after the
    // remount fill could no longer write. Returns null when either mount call fails.
    [[nodiscard]] static std::unique_ptr<ReadOnlyDataFolder> TryMount(const fs::path& folder,
        const std::function<void()>& fill)
    {
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0700") != 0) {
            return nullptr;
        }
        // The object takes over the mount before fill runs, so an exception there or a failed
        // remount still unmounts the folder through the destructor. The private constructor rules
        // out make_unique.
        auto mounted = std::unique_ptr<ReadOnlyDataFolder>(new ReadOnlyDataFolder(folder));
        fill();
        // A remount sets the flags anew, so nosuid and nodev are repeated beside the read-only
        // flag.
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
            return nullptr;
        }
        return mounted;
    }
    // Detaching works even while something still uses the mount. It must happen before the fixture
    // deletes its temporary folder, which could not empty a read-only mount; a local variable of
    // the test body goes before the fixture does.
    ~ReadOnlyDataFolder() { ::umount2(_folder.c_str(), MNT_DETACH); }
    // A copy would unmount the same folder a second time.
    ReadOnlyDataFolder(const ReadOnlyDataFolder&) = delete;
    ReadOnlyDataFolder& operator=(const ReadOnlyDataFolder&) = delete;

private:
    explicit ReadOnlyDataFolder(fs::path folder) : _folder(std::move(folder)) {}
    fs::path _folder;
};

// Play at frame 20; the first level ends at about frame 165 and its success screen is up until Continue at
// frame 260, which starts the second level.
Script FirstLevelCleared()
{
    // Tests append their own later steps to the returned script. Frame 10 shows the state before
    // the click on Play and frame 60 the state after it; 240 and 300 do the same around Continue.
    Script script;
    script.Dump(10, Runner).Dump(10, MainScreenHighScore).Click(20, PlayButton).Dump(60, Runner);
    script.Dump(60, MainScreenHighScore);
    for (const char* label : {SuccessLevelScore, SuccessLevelCoins, SuccessFinalCoins}) {
        script.Dump(240, label);
    }
    script.Dump(240, Runner).Click(260, ContinueButton).Dump(300, Runner).Dump(300, SuccessLevelScore);
    return script;
}

TEST_F(GameFlow, PlayRunsTheLevelAndContinueOnTheSuccessScreenCreditsItSavesAndStartsTheNext)
{
    // No player file is written first, so the level, coins and high score checked at the end come
    // from this run alone.
    const auto result = Play(FirstLevelCleared(), 300);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Dumps dumps(result.output);

    EXPECT_TRUE(dumps.Active(10, MainScreenHighScore)) << "the game opens on the main screen";
    EXPECT_FALSE(dumps.Active(10, Runner)) << "with the runner waiting hidden";
    EXPECT_TRUE(dumps.Active(60, Runner)) << "Play starts the run";
    EXPECT_FALSE(dumps.Active(60, MainScreenHighScore)) << "and closes the main screen";

    EXPECT_FALSE(dumps.Active(240, Runner)) << "the finish line stops the runner";
    ASSERT_TRUE(dumps.Active(240, SuccessLevelScore)) << "and opens the success screen\n" << result.output;
    EXPECT_EQ(dumps.Text(240, SuccessLevelScore), "150") << "10 points for each of the 15 columns";
    EXPECT_EQ(dumps.Text(240, SuccessLevelCoins), "4");
    EXPECT_EQ(dumps.Text(240, SuccessFinalCoins), "4");

    EXPECT_FALSE(dumps.Active(300, SuccessLevelScore)) << "Continue closes the screen";
    EXPECT_TRUE(dumps.Active(300, Runner)) << "and the next level runs";
    EXPECT_THAT(result.output, HasSubstr("Starting state: {id: 2,")) << "on a stage for level 1";

    const nlohmann::json player = PlayerFile();
    // PlayerFile parses without throwing, so a missing or broken file arrives as a value that is
    // no object. Stopping here keeps the lookups below from running on it.
    ASSERT_TRUE(player.is_object()) << result.output;
    EXPECT_EQ(player["level"], 1);
    EXPECT_EQ(player["coins"], 4);
    EXPECT_EQ(player["highScore"], 150);
}

TEST_F(GameFlow, LosingAllHealthCountsDownFromFiveAndTheEndOfTheCountdownSettlesTheGame)
{
    Script script = FirstLevelCleared();
    // The hole of the second level is met at about frame 610; the failed screen opens when the death
    // animation has played, at about frame 700.
    script.DumpEvery(600, 1020, 10, FailedCountdown).DumpEvery(600, 1080, 30, Runner).Dump(1080, MainScreenHighScore);
    const auto result = Play(script, 1080);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Dumps dumps(result.output);

    const std::vector<int> shown = dumps.ActiveFrames(FailedCountdown);
    ASSERT_FALSE(shown.empty()) << "the failed screen never opened\n" << result.output;
    EXPECT_EQ(dumps.Text(shown.front(), FailedCountdown), "5") << "at frame " << shown.front();
    // Joins repeated texts into one entry each: dumps reading 5, 5, 4, 4 become 5, 4. With a dump
    // at each tenth frame, a number shown for 60 frames cannot slip between two dumps.
    std::vector<std::string> counted;
    for (const int frame : shown) {
        if (counted.empty() || counted.back() != dumps.Text(frame, FailedCountdown)) {
            counted.push_back(dumps.Text(frame, FailedCountdown));
        }
    }
    EXPECT_THAT(counted, ::testing::ElementsAre("5", "4", "3", "2", "1", "0"));
    // 300 consecutive frames hold 30 dumps ten frames apart, and from the first of those to the
    // last is 290.
    EXPECT_GE(shown.back() - shown.front(), 290) << "five seconds of 60 frames";
    EXPECT_FALSE(dumps.Active(1020, FailedCountdown)) << "the screen closed when its time ran out";

    EXPECT_EQ(Occurrences(result.output, "Game end\n"), 1U) << "the game ends once";
    EXPECT_THAT(result.output, Not(HasSubstr("Game continue")));
    EXPECT_TRUE(dumps.Active(1080, MainScreenHighScore)) << "the main screen is back";
    EXPECT_EQ(dumps.Text(1080, MainScreenHighScore), "150");
    EXPECT_FALSE(dumps.Active(1080, Runner));
    EXPECT_THAT(result.output, HasSubstr(R"("high_score":150)")) << "the leaderboard hears of the settled score";

    const nlohmann::json player = PlayerFile();
    ASSERT_TRUE(player.is_object()) << result.output;
    EXPECT_EQ(player["highScore"], 150);
    EXPECT_EQ(player["level"], 1) << "a failure keeps the level";
    EXPECT_EQ(player["coins"], 4);
}

TEST_F(GameFlow, AReviveByAnAdvertisementRestartsTheSameStageWithFullHealth)
{
    // The player file must exist before Play starts the game. The stage with the hole is then the
    // first one run, and the failed screen comes about 440 frames after the click on Play, as it
    // does after Continue in the countdown test.
    StartAtLevelOne();
    Script script;
    // The failed screen opens at about frame 460.
    script.Click(20, PlayButton).DumpEvery(440, 520, 10, FailedCountdown).Dump(500, TopMenu);
    // The click falls about 60 frames into the 300-frame countdown, well before it would settle
    // the game.
    script.Click(520, VideoReviveButton).Dump(560, FailedCountdown).Dump(560, Runner).Dump(560, TopMenu);
    const auto result = Play(script, 560, "ZAREZORA_AD_NETWORK=instant");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Dumps dumps(result.output);

    ASSERT_TRUE(dumps.Active(510, FailedCountdown)) << "the failed screen is up before the revive\n" << result.output;
    // Dumping the top menu also logs the objects below it, which is how the hearts are found.
    // Active is false for an unlogged object too; the check of the same path at frame 560 shows
    // that it does get logged.
    const std::string heart = std::string(TopMenu) + "/Health1/On";
    EXPECT_FALSE(dumps.Active(500, heart)) << "no health left";

    EXPECT_THAT(result.output, HasSubstr("OnVideoRewardClaimed\n"));
    EXPECT_THAT(result.output, HasSubstr("Game continue\n"));
    EXPECT_THAT(result.output, Not(HasSubstr("Game end")));
    // One line comes from Play and the second from the revive.
    EXPECT_EQ(Occurrences(result.output, "Starting state: {id: 2,"), 2U) << "the same stage again";
    EXPECT_FALSE(dumps.Active(560, FailedCountdown));
    EXPECT_TRUE(dumps.Active(560, Runner)) << "the run goes on";
    for (const char* health : {"/Health1/On", "/Health2/On", "/Health3/On"}) {
        EXPECT_TRUE(dumps.Active(560, std::string(TopMenu) + health)) << health << " after the revive";
    }
}

TEST_F(GameFlow, OnADiskThatRefusesEverySaveTheLevelsGoOnAndThePlayerIsTold)
{
    // The callback writes the player while the folder is still writable. The returned object has
    // to live to the end of the test, since destroying it uncovers the plain folder below.
    const auto mount = ReadOnlyDataFolder::TryMount(DataFolder(), [this] { WritePlayer({{"coins", 9}}); });
    if (!mount) {
        GTEST_SKIP() << "this process may not mount a file system of its own";
    }
    // Read after the mount, so this is the file the game itself will see.
    const std::string before = ReadText(DataFolder() / "player.json");
    Script script = FirstLevelCleared();
    script.Dump(300, NoticeText).Dump(1080, MainScreenHighScore);
    const auto result = Play(script, 1080);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Dumps dumps(result.output);

    EXPECT_TRUE(dumps.Active(300, Runner)) << "Continue starts the next level\n" << result.output;
    EXPECT_TRUE(dumps.Active(1080, MainScreenHighScore)) << "the failed level ends on the main screen";
    // Each save point must report its failure exactly once: the reward when Continue is clicked,
    // the other when the second level's countdown has run out.
    for (const char* savePoint : {"the reward of a cleared level", "the end of a failed level"}) {
        EXPECT_EQ(Occurrences(result.output, std::string("The player could not be saved at ") + savePoint + " ("), 1U)
            << savePoint;
    }
    EXPECT_THAT(result.output, HasSubstr("Read-only file system"));
    // Searches the raw log for the dump line's own form, which ties the message to the notice's
    // label and to the beginning of its text.
    EXPECT_THAT(result.output, HasSubstr(std::string(NoticeText) + " text \"Your progress could not be saved."))
        << "the player is told";
    EXPECT_EQ(ReadText(DataFolder() / "player.json"), before);
}

} // namespace
