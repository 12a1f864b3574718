/*
 * Checks the two screens that follow a level: the failed screen with its offers to revive, and the
 * success screen with its doubled reward. Each test class builds a game with StartGame, brings its
 * screen up through Fail or Open, then presses buttons or lets time pass and reads the model, the
 * saved player file and the log. Nothing works before StartGame, as the game pointer is null until
 * then. How long the game runs before the screen opens also matters, because an advertisement may
 * need that time to load.
 */
#include "support/GameSceneFixture.h"

#include "screens/LevelFailedScreen.h"
#include "screens/LevelSuccessScreen.h"
#include "screens/MainScreen.h"

#include "definitions/Stage.h"
#include "engine/services/LocalAdNetwork.h"
#include "services/IAdManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Testing::GameSceneFixture;
using ::testing::HasSubstr;

// Default settings with only the advertisement mode changed. The tests use Instant where an
// advertisement must be ready without waiting, and FailShow where it loads but cannot be shown.
Engine::Settings AdNetwork(Engine::AdNetworkMode mode)
{
    Engine::Settings settings;
    settings.AdNetwork = mode;
    return settings;
}

// Compares whole messages, so a longer line that merely contains the text does not count. The
// tests use it where something must happen exactly once, which a plain Contains cannot show.
std::size_t Count(const GameSceneFixture& game, const std::string& line)
{
    const auto messages = game.log.Messages();
    return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), line));
}

// Shared set-up for the failed screen. StartGame may be called again within one test, and Fail can
// follow it repeatedly, each call playing one short level to its death.
class LevelFailedScreenTest : public ::testing::Test {
protected:
    void StartGame(Engine::Settings settings = {})
    {
        // The data folder is the process's: the old game lets go of it before the new one takes it.
        game.reset();
        game = std::make_unique<GameSceneFixture>(Testing::SessionTables(), std::move(settings));
        game->Start();
    }

    // A level on the test's stage that ends in death after `seconds` (in which a requested interstitial
    // may load), then the failed screen.
    LevelFailedScreen& Fail(float seconds = 0.1F)
    {
        game->Manager().StartGame(stage);
        game->RunFor(seconds);
        // Takes exactly the health that is left, so the player stands at 0 when the game is ended
        // as failed.
        game->Model().RemoveHealthPoints(game->Model().CurrentHealthPoints());
        game->Manager().EndGameFailed();
        game->Frame();
        return Screen();
    }

    [[nodiscard]] LevelFailedScreen& Screen() const { return game->Popups().Get<LevelFailedScreen>(); }
    [[nodiscard]] Engine::LocalAdNetwork& Network() const { return game->presentation->AdNetwork(); }

    // One object for the whole test. Its pointer is compared after a revive, which proves that the
    // same stage was started again and not an equal one.
    std::shared_ptr<const Corvane::Definitions::Stage> stage = std::make_shared<Corvane::Definitions::Stage>(5, 0,
        999999, Corvane::Definitions::Stage::GridObjectList{}, 300);
    // Null until StartGame has run; Fail, Screen and Network dereference it without a check.
    std::unique_ptr<GameSceneFixture> game;
};

TEST_F(LevelFailedScreenTest, TheCoinsOfferNeedsFortyCoinsAndRestartsTheSameStageWithFullHealth)
{
    struct Case {
        std::int32_t coins;
        const char* text;
        bool interactable;
    };
    // 39 and 40 are the two sides of the price. The case with enough coins has to come last,
    // because the game it leaves behind is the one used after the loop.
    for (const Case& c : {Case{39, "Not enough coins", false}, Case{40, "Revive\nWith 40\nCoins", true}}) {
        StartGame();
        game->Model().AddCoins(c.coins);
        LevelFailedScreen& screen = Fail();
        ASSERT_TRUE(game->IsOpen<LevelFailedScreen>()) << c.coins;
        EXPECT_EQ(GameSceneFixture::TextOf(screen.UseCoinsButtonText), c.text) << c.coins;
        EXPECT_EQ(screen.UseCoinsButton->Interactable(), c.interactable) << c.coins;
    }

    game->Press(Screen().UseCoinsButton);
    // The revive costs the whole 40 coins, and 40 - 40 leaves 0, the value the player file must
    // show as well.
    EXPECT_EQ(game->Model().Coins(), 0);
    EXPECT_EQ(game->Model().CurrentHealthPoints(), 3);
    EXPECT_TRUE(game->Manager().IsRunning());
    EXPECT_EQ(game->Manager().LastStage(), stage) << "the same stage again";
    EXPECT_EQ(game->Model().CurrentLevel(), 0) << "a revive keeps the level";
    EXPECT_TRUE(Screen().IsClosing());
    EXPECT_TRUE(game->log.Contains("Game continue"));
    EXPECT_THAT(game->PlayerFile(), HasSubstr(R"("coins":0,)")) << "saved";
    EXPECT_TRUE(game->log.Contains("LeaderboardSender: saving...")) << "and posted";
}

TEST_F(LevelFailedScreenTest, WithoutVideoRevivalsTheVideoOfferIsOffEvenWithAnAdvertisementReady)
{
    // With this mode an advertisement is ready even after the short level of Fail, so in the
    // second round only the used-up revivals can turn the offer off.
    StartGame(AdNetwork(Engine::AdNetworkMode::Instant));
    Fail();
    ASSERT_TRUE(game->Context().AdManager().IsInterstitialReady());
    EXPECT_TRUE(Screen().VideoRewardButton->Interactable());
    EXPECT_EQ(GameSceneFixture::TextOf(Screen().RevivasRemaingText), "Revivas Remaing: 2/2");

    game->Press(Screen().CloseButton);
    game->Frames(30);
    // Used up only after the first game has been closed, since the end of a game gives the
    // revivals back. Two uses take 2/2 down to 0/2, and starting the next level does not restore
    // them.
    game->Model().UseVideoAdsRevivals();
    game->Model().UseVideoAdsRevivals();
    Fail();
    EXPECT_FALSE(Screen().VideoRewardButton->Interactable());
    EXPECT_EQ(GameSceneFixture::TextOf(Screen().VideoRewardButtonText), "No more video revivals");
    EXPECT_EQ(GameSceneFixture::TextOf(Screen().RevivasRemaingText), "Revivas Remaing: 0/2");

    game->Press(Screen().CloseButton);
    game->Frames(30);
    Fail();
    EXPECT_EQ(GameSceneFixture::TextOf(Screen().VideoRewardButtonText), "Revive\nWith\nVideo")
        << "a finished game brings the revivals and the offer back";
}

TEST_F(LevelFailedScreenTest, AutoVideoAdsReviveAtOnceWithoutAnAdvertisement)
{
    StartGame();
    game->Model().AddConsumable("auto_video_ads");
    Fail();
    // No advertisement is ready, so it must be the consumable that keeps the button usable.
    ASSERT_FALSE(game->Context().AdManager().IsInterstitialReady());
    EXPECT_TRUE(Screen().VideoRewardButton->Interactable());
    game->Press(Screen().VideoRewardButton);
    EXPECT_TRUE(game->log.Contains("OnVideoRewardClaimed Fake"));
    // The revive still costs one of the two revivals, but the count of watched videos stays at 0
    // because nothing was shown.
    EXPECT_EQ(game->Model().RemainingVideoAdsRevivals(), 1);
    EXPECT_EQ(Network().Showing(), Engine::LocalAdNetwork::Show::None);
    EXPECT_TRUE(game->Manager().IsRunning());
    EXPECT_EQ(game->Model().GetPlayer().VideoWatchCount(), 0);
}

TEST_F(LevelFailedScreenTest, TheCountdownShowsWholeSecondsAndEndsTheGameOnce)
{
    StartGame();
    game->Model().AddScore(300);
    // Leaves one revival, so that the 2 expected after the end shows they were given back.
    game->Model().UseVideoAdsRevivals();
    LevelFailedScreen& screen = Fail();
    EXPECT_EQ(GameSceneFixture::TextOf(screen.countDownText), "5");
    game->RunFor(2.0F);
    EXPECT_EQ(GameSceneFixture::TextOf(screen.countDownText), "3");
    // The label rounds to the nearest second: after 2 + 2.6 seconds about 0.4 of the 5 are left,
    // which shows as "0" although the game has not ended yet.
    game->RunFor(2.6F);
    EXPECT_EQ(GameSceneFixture::TextOf(screen.countDownText), "0") << "the last half second";
    EXPECT_EQ(Count(*game, "Game end"), 0U);
    // Brings the total to 5.2 seconds, just past the end of the countdown.
    game->RunFor(0.6F);
    EXPECT_EQ(Count(*game, "Game end"), 1U);
    EXPECT_TRUE(screen.TimeOut());
    EXPECT_TRUE(game->IsOpen<MainScreen>());
    EXPECT_EQ(game->Model().HighScore(), 300) << "the score is settled";
    EXPECT_EQ(game->Model().GetPlayer().CurrentScore(), 0);
    EXPECT_EQ(game->Model().RemainingVideoAdsRevivals(), 2);
    EXPECT_EQ(game->Model().CurrentHealthPoints(), 3);
    EXPECT_EQ(game->Model().CurrentLevel(), 0) << "a finish keeps the level";
    EXPECT_THAT(game->PlayerFile(), HasSubstr(R"("highScore":300,)"));
    game->RunFor(3.0F);
    EXPECT_EQ(Count(*game, "Game end"), 1U) << "never twice";
}

TEST_F(LevelFailedScreenTest, AnAdvertisementOverTheScreenHoldsTheCountdownAndItsCloseRevives)
{
    StartGame();
    // A level of 1.5 seconds is long enough for the interstitial requested at its start to load;
    // the default 0.1 is not.
    Fail(1.5F);
    ASSERT_TRUE(Screen().VideoRewardButton->Interactable()) << "the interstitial of the level's start has loaded";
    game->Press(Screen().VideoRewardButton);
    ASSERT_EQ(Network().Showing(), Engine::LocalAdNetwork::Show::Interstitial);
    EXPECT_TRUE(Screen().UsingVideo());
    // Longer than the whole countdown, so the game would have ended here if the time had gone on
    // behind the advertisement.
    game->RunFor(7.0F);
    EXPECT_EQ(Count(*game, "Game end"), 0U) << "the game is not settled behind the advertisement";
    EXPECT_TRUE(Screen().IsActiveAndEnabled());
    // The reward comes with the close of the advertisement, not with the press that opened it.
    ASSERT_TRUE(Network().CloseAd());
    game->Frame();
    EXPECT_TRUE(game->log.Contains("OnVideoRewardClaimed"));
    EXPECT_TRUE(game->log.Contains("Game continue"));
    EXPECT_EQ(game->Model().RemainingVideoAdsRevivals(), 1);
    EXPECT_EQ(game->Model().GetPlayer().VideoWatchCount(), 1);
    EXPECT_TRUE(game->Manager().IsRunning());
}

TEST_F(LevelFailedScreenTest, ThePausedApplicationHoldsTheCountdown)
{
    StartGame();
    Fail(1.0F);
    const float left = Screen().TimeLeft();
    game->world.SendApplicationPause(true);
    game->RunFor(10.0F);
    // Compared exactly, with no tolerance: not even one frame may be taken off while the
    // application is paused.
    EXPECT_EQ(Screen().TimeLeft(), left);
    EXPECT_EQ(Count(*game, "Game end"), 0U) << "the offer did not run out while the player was away";
    game->world.SendApplicationPause(false);
    // Part of the countdown had passed before the pause, so its full length is more than enough to
    // run out what is left.
    game->RunFor(LevelFailedScreen::CountdownSeconds);
    EXPECT_EQ(Count(*game, "Game end"), 1U);
}

TEST_F(LevelFailedScreenTest, AnAdvertisementThatFailsEndsTheGame)
{
    StartGame(AdNetwork(Engine::AdNetworkMode::FailShow));
    // The advertisement has to load first, otherwise the button would be off and the failure to
    // show it could not be reached.
    Fail(1.5F);
    ASSERT_TRUE(Screen().VideoRewardButton->Interactable());
    game->Press(Screen().VideoRewardButton);
    game->Frame();
    EXPECT_TRUE(game->log.Contains("Video reward failed: "));
    EXPECT_EQ(Count(*game, "Game end"), 1U);
    EXPECT_TRUE(game->IsOpen<MainScreen>());
    EXPECT_EQ(game->Model().RemainingVideoAdsRevivals(), 2);
}

TEST_F(LevelFailedScreenTest, BackGivesUp)
{
    StartGame();
    Fail();
    // Escape does what the close button does: it ends the game at once without waiting for the
    // countdown.
    game->PressKey(Engine::KeyCode::Escape);
    EXPECT_EQ(Count(*game, "Game end"), 1U);
    EXPECT_TRUE(game->IsOpen<MainScreen>());
}

// Shared set-up for the success screen. No level is played: the screen is opened directly with a
// fixed reward on top of known coins and score.
class LevelSuccessScreenTest : public ::testing::Test {
protected:
    void StartGame(Engine::Settings settings = {})
    {
        // The data folder is the process's: the old game lets go of it before the new one takes it.
        game.reset();
        game = std::make_unique<GameSceneFixture>(Testing::SessionTables(), std::move(settings));
        game->Start();
        // These are the values before the reward. With 35 coins and 1200 points the results are
        // 135 and 4200, or 100 + 70 = 170 and 3000 + 2400 = 5400 when doubled.
        game->Model().AddCoins(100);
        game->Model().AddScore(3000);
    }

    // The screen as the finish line opens it: a level of 1200 points and 35 coins.
    LevelSuccessScreen& Open(float seconds = 0.1F)
    {
        game->RunFor(seconds);
        // Opening alone does not give the screen its reward; Init has to follow, and the frame
        // after it lets the screen settle before it is read.
        LevelSuccessScreen& screen = game->Popups().Open<LevelSuccessScreen>();
        screen.Init(1200, 35);
        game->Frame();
        return screen;
    }

    // The texts in a fixed order: the level's score and coins, the previous ones, the final ones,
    // then the high score. Expected lists must keep this order.
    [[nodiscard]] std::vector<std::string> Labels(const LevelSuccessScreen& screen) const
    {
        std::vector<std::string> labels;
        for (const auto* label : {&screen.currentStageScoreText, &screen.currentStageCoinsText, &screen.prevScoreText,
                 &screen.prevCoinsText, &screen.finalScoreText, &screen.finalCoinsText, &screen.highScoreText}) {
            labels.push_back(GameSceneFixture::TextOf(*label));
        }
        return labels;
    }

    std::unique_ptr<GameSceneFixture> game;
};

using Texts = std::vector<std::string>;

TEST_F(LevelSuccessScreenTest, TheLabelsShowTheRewardBeforeAndAfterDoublingAndContinueCreditsIt)
{
    StartGame();
    game->Model().AddConsumable("auto_video_ads");
    LevelSuccessScreen& screen = Open();
    EXPECT_EQ(Labels(screen), (Texts{"1200", "35", "3000", "100", "4200", "135", "3000"}));
    EXPECT_EQ(GameSceneFixture::TextOf(screen.VideoRewardButtonText), "2x Video Ad");
    ASSERT_TRUE(screen.VideoRewardButton->Interactable()) << "auto video ads need no advertisement";
    game->Press(screen.VideoRewardButton);
    // Only the two final values change. The level's own reward stays at its single amount, and the
    // high score stays at 3000 because nothing has been credited yet.
    EXPECT_EQ(Labels(screen), (Texts{"1200", "35", "3000", "100", "5400", "170", "3000"}));
    EXPECT_EQ(GameSceneFixture::TextOf(screen.VideoRewardButtonText), "Claimed!");
    EXPECT_FALSE(screen.VideoRewardButton->Interactable()) << "once per opening";
    EXPECT_EQ(game->Model().Coins(), 100) << "nothing is credited before continue";

    game->Press(screen.CountinueButton);
    EXPECT_EQ(game->Model().Coins(), 170);
    EXPECT_EQ(game->Model().GetPlayer().CurrentScore(), 5400);
    EXPECT_EQ(game->Model().HighScore(), 5400) << "the high score follows the current score";
    // The reward was doubled by the consumable without an advertisement, so no watched video is
    // counted.
    EXPECT_EQ(game->Model().GetPlayer().VideoWatchCount(), 0);
    EXPECT_THAT(game->PlayerFile(), HasSubstr(R"("highScore":5400,)"));
    EXPECT_THAT(game->PlayerFile(), HasSubstr(R"("coins":170,)"));
    EXPECT_TRUE(screen.IsClosing());
    EXPECT_TRUE(game->Manager().IsRunning()) << "the next level starts at once";
}

TEST_F(LevelSuccessScreenTest, AWatchedAdvertisementDoublesTheReward)
{
    StartGame(AdNetwork(Engine::AdNetworkMode::Instant));
    // No level runs in this class to request an advertisement, so the test asks for one itself
    // before the screen opens.
    game->Context().AdManager().PrepareInterstitial();
    LevelSuccessScreen& screen = Open();
    ASSERT_TRUE(screen.VideoRewardButton->Interactable());
    game->Press(screen.VideoRewardButton);
    // Checked straight after the press without another frame, as in this mode the advertisement is
    // over at once.
    EXPECT_TRUE(screen.HasDoubled());
    EXPECT_EQ(game->Model().GetPlayer().VideoWatchCount(), 1);
    EXPECT_TRUE(game->log.Contains("OnVideoRewardClaimed"));
    game->Press(screen.CountinueButton);
    EXPECT_EQ(game->Model().Coins(), 170);
}

TEST_F(LevelSuccessScreenTest, AFailedAdvertisementLeavesTheOfferOffAndTheRewardSingle)
{
    StartGame(AdNetwork(Engine::AdNetworkMode::FailShow));
    game->Context().AdManager().PrepareInterstitial();
    LevelSuccessScreen& screen = Open(1.5F);
    ASSERT_TRUE(screen.VideoRewardButton->Interactable());
    game->Press(screen.VideoRewardButton);
    // Gives the failure a frame to reach the screen before its effects are read.
    game->Frame();
    EXPECT_TRUE(game->log.Contains("OnVideoRewardFailed: "));
    // The offer is not renewed after a failure, and continue then credits the single reward: 100 +
    // 35 = 135.
    EXPECT_FALSE(screen.VideoRewardButton->Interactable());
    EXPECT_FALSE(screen.HasDoubled());
    EXPECT_EQ(GameSceneFixture::TextOf(screen.finalCoinsText), "135");
    game->Press(screen.CountinueButton);
    EXPECT_EQ(game->Model().Coins(), 135);
}

TEST_F(LevelSuccessScreenTest, BackGoesOnAsContinueDoesAndCreditsOnce)
{
    StartGame();
    Open();
    game->PressKey(Engine::KeyCode::Escape);
    // The second press meets a screen that is already closing. Crediting again would give 170
    // coins instead of 135.
    game->PressKey(Engine::KeyCode::Escape);
    EXPECT_EQ(game->Model().Coins(), 135);
    EXPECT_EQ(game->Model().GetPlayer().CurrentScore(), 4200);
    EXPECT_TRUE(game->Manager().IsRunning());
}

} // namespace
