/*
 * Drives the save points through the real screens while the player's data folder is unusable, and
 * reads the outcome from the model, the log and the floating notice. A table of flows feeds one
 * parameterised test, which breaks saving, runs a flow and then checks what followed. The other
 * tests provoke the notice by opening and closing the settings, then look at its repetition,
 * drawing order, place on the screen and fading. All of them share a fixture that starts the game
 * on a working folder, so saving is broken only after the start.
 */
#include "support/GameSceneFixture.h"

#include "screens/FloatingNotificationTextBehaviour.h"
#include "screens/FloatingNotificationTextProvider.h"
#include "screens/LevelFailedScreen.h"
#include "screens/LevelSuccessScreen.h"
#include "screens/MainScreen.h"
#include "screens/PurchaseResultScreen.h"
#include "screens/SaveFailureNotice.h"
#include "screens/SettingScreen.h"
#include "screens/ShopScreen.h"
#include "screens/TopMenu.h"

#include "definitions/Stage.h"
#include "engine/render/Screen.h"
#include "engine/services/LocalStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/RunControlsVisibility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Every save point of the screens and the store with a disk that refuses every save: the flow must go on
// as it does when the save succeeds, one error line must say which save failed and why, and the player
// must be told, over whatever screen is open.
namespace {

using Testing::GameSceneFixture;
using ::testing::HasSubstr;

// Enough for the revival (40) and for the skin california (500), yet the 100 left after that skin
// is below sashimi's price of 1200.
constexpr std::int32_t StartCoins = 600;

// Takes exactly the health the player has left, then ends the run through the manager. The closing
// frame lets the game react before a flow fetches LevelFailedScreen and presses one of its
// buttons.
void FailLevel(GameSceneFixture& game)
{
    game.Manager().StartGame(std::make_shared<Corvane::Definitions::Stage>(5, 0, 999999,
        Corvane::Definitions::Stage::GridObjectList{}, 300));
    game.RunFor(0.1F);
    game.Model().RemoveHealthPoints(game.Model().CurrentHealthPoints());
    game.Manager().EndGameFailed();
    game.Frame();
}

void OpenShop(GameSceneFixture& game) { game.Press(game.Popups().Get<MainScreen>().ShopButton); }

// One row of the table. The functions capture nothing and receive the game when called, so the
// table can be built before any fixture exists. Splitting run from wentOn lets the test step a
// frame between the save and the checks.
struct Flow {
    // Also serves as the end of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    // As it appears in the error line.
    const char* savePoint;
    // Drives the flow through its save.
    std::function<void(GameSceneFixture&)> run;
    // What the flow does after its save.
    std::function<void(GameSceneFixture&)> wentOn;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would show the raw bytes of the struct.
void PrintTo(const Flow& flow, std::ostream* out) { *out << flow.name; }

// Each row counts on a freshly started game holding StartCoins. Two rows share the save point "the
// end of a failed level", because giving up by button and letting the countdown run out must be
// reported alike.
const Flow Flows[] = {
    {"LevelSuccessContinue", "the reward of a cleared level",
        [](GameSceneFixture& game) {
            LevelSuccessScreen& screen = game.Popups().Open<LevelSuccessScreen>();
            // The second argument is the coin reward: the check below expects 600 + 35 = 635
            // coins.
            screen.Init(1200, 35);
            game.Frame();
            game.Press(screen.CountinueButton);
        },
        [](GameSceneFixture& game) {
            EXPECT_EQ(game.Model().Coins(), StartCoins + 35) << "credited";
            EXPECT_TRUE(game.Popups().Get<LevelSuccessScreen>().IsClosing());
            EXPECT_TRUE(game.Manager().IsRunning()) << "the next level starts";
        }},
    {"LevelFailedRevive", "the revival of a failed level",
        [](GameSceneFixture& game) {
            FailLevel(game);
            game.Press(game.Popups().Get<LevelFailedScreen>().UseCoinsButton);
        },
        [](GameSceneFixture& game) {
            // The revival costs 40 coins, so 560 remain. The price is still taken although the
            // save that follows is refused.
            EXPECT_EQ(game.Model().Coins(), StartCoins - 40);
            EXPECT_TRUE(game.Popups().Get<LevelFailedScreen>().IsClosing());
            EXPECT_TRUE(game.Manager().IsRunning()) << "the stage restarts";
            EXPECT_TRUE(game.log.Contains("LeaderboardSender: saving...")) << "and is posted";
        }},
    {"LevelFailedGiveUp", "the end of a failed level",
        [](GameSceneFixture& game) {
            FailLevel(game);
            game.Press(game.Popups().Get<LevelFailedScreen>().CloseButton);
        },
        [](GameSceneFixture& game) {
            EXPECT_TRUE(game.IsOpen<MainScreen>()) << "the main screen opens";
            EXPECT_TRUE(game.log.Contains("LeaderboardSender: saving...")) << "and the record is posted";
        }},
    {"LevelFailedCountdown", "the end of a failed level",
        [](GameSceneFixture& game) {
            FailLevel(game);
            // No button is pressed here: waiting 5.5 seconds is enough for the failed screen to
            // end the level by itself.
            game.RunFor(5.5F);
        },
        [](GameSceneFixture& game) { EXPECT_TRUE(game.IsOpen<MainScreen>()) << "the main screen opens"; }},
    {"ShopSkinBought", "the purchase of the skin california",
        [](GameSceneFixture& game) {
            OpenShop(game);
            game.Press(game.Popups().Get<ShopScreen>().CaliforniaButton);
        },
        [](GameSceneFixture& game) {
            EXPECT_TRUE(game.Model().GetPlayer().HasSkin("california"));
            const ShopScreen& shop = game.Popups().Get<ShopScreen>();
            // The fixture's table prices california at 500, so the header must read "100".
            EXPECT_EQ(GameSceneFixture::TextOf(shop.TopMenu->coins), std::to_string(StartCoins - 500))
                << "the header shows what is left";
            EXPECT_FALSE(shop.SashimiButton->Interactable())
                << "the skin tab is refreshed: the coins left buy no other skin";
        }},
    {"SettingsClosed", "the closing of the settings",
        [](GameSceneFixture& game) {
            game.Press(game.Popups().Get<MainScreen>().SettingButton);
            game.Press(game.Popups().Get<SettingScreen>().CloseButton);
        },
        [](GameSceneFixture& game) {
            EXPECT_TRUE(game.log.Contains("LeaderboardSender: saving...")) << "the record is posted";
        }},
    {"StorePurchase", "the store purchase of coin_02",
        [](GameSceneFixture& game) {
            OpenShop(game);
            const ShopScreen& shop = game.Popups().Get<ShopScreen>();
            // The offer is found by its product id, so the order of the packs does not matter. The
            // assertion after it leaves the lambda before end() could be dereferenced.
            const auto coin02 = std::find_if(shop.Packs.begin(), shop.Packs.end(),
                [](const ShopScreen::PackOffer& pack) { return pack.ProductId == "coin_02"; });
            ASSERT_NE(coin02, shop.Packs.end());
            game.Press(coin02->Button);
            // The press has to come first, as it asks for the purchase that is confirmed here; the
            // frame afterwards lets the game handle the answer before the result is checked.
            ASSERT_TRUE(game.presentation->Store().ConfirmPurchase());
            game.Frame();
        },
        [](GameSceneFixture& game) {
            EXPECT_EQ(game.Model().Coins(), StartCoins + 15000);
            EXPECT_TRUE(game.IsOpen<PurchaseCompleteScreen>()) << "the purchase is confirmed to the player";
        }},
};

// GoogleTest builds a new object for each test, so coins, log and notice do not carry over within
// the game. A test calls BreakSaving itself, before the action whose save has to fail.
class SaveFailureTest : public ::testing::Test {
protected:
    SaveFailureTest()
    {
        auto tables = Testing::SessionTables();
        // Replaces the session's skin table so that the prices the shop flow reckons with are
        // fixed here.
        tables["skin"] = R"([{"code":"nigiri","coins":0},{"code":"california","coins":500},)"
                         R"({"code":"sashimi","coins":1200},{"code":"shrimp","coins":2500},)"
                         R"({"code":"uramaki","coins":4000}])";
        game = std::make_unique<GameSceneFixture>(tables);
        game->Start();
        // The store answers its initialisation after half a second.
        game->RunFor(0.6F);
        // The sums in the flows, such as 600 + 15000 = 15600, hold only because a new player has
        // no coins before this line.
        game->Model().AddCoins(StartCoins);
    }

    // Nothing can be written into the data folder any more, even by the superuser: a file stands in its
    // place.
    void BreakSaving() const
    {
        // The folder must go with its contents first, since a file cannot take the path of an
        // existing folder.
        std::filesystem::remove_all(game->data.Path());
        Engine::Storage::WriteTextAtomically(game->data.Path(), "no folder");
    }
    // The game lets go of its data folder when it ends.
    ~SaveFailureTest() override
    {
        // A destructor's body runs before the members are destroyed, so the file is swapped for a
        // folder again while the game member is still alive.
        std::filesystem::remove(game->data.Path());
        std::filesystem::create_directories(game->data.Path());
    }

    // Held by pointer because it is built in the constructor's body, after the tables have been
    // altered.
    std::unique_ptr<GameSceneFixture> game;
};

class SaveFailure : public SaveFailureTest, public ::testing::WithParamInterface<Flow> {};

TEST_P(SaveFailure, TheFlowGoesOnTheLogSaysWhyAndThePlayerIsTold)
{
    const Flow& flow = GetParam();
    BreakSaving();
    flow.run(*game);
    // One more frame for whatever the flow left to the next update, before its outcome is read.
    game->Frame();

    flow.wentOn(*game);
    const auto errors = game->log.Messages(Engine::LogType::Error);
    // The text runs up to the bracket that opens the reason, for example "The player could not be
    // saved at the end of a failed level (", so a save point that merely begins alike would not
    // match.
    const std::string line = std::string("The player could not be saved at ") + flow.savePoint + " (";
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                  [&line](const std::string& error) { return error.find(line) != std::string::npos; }),
        1)
        << "one line for the failed save";
    EXPECT_THAT(errors, testing::Contains(HasSubstr("the data folder " + game->data.Path().string()))) << "and why";
    // Errors and exceptions are separate log types: a refused save has to be reported as the first
    // and must not surface as the second.
    EXPECT_THAT(game->log.Messages(Engine::LogType::Exception), testing::IsEmpty()) << "nothing stopped halfway";

    FloatingNotificationTextBehaviour* notice = FloatingNotificationTextProvider::Active();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(GameSceneFixture::TextOf(notice->TextComponent), Screens::SaveFailureNotice::Text);
    // A threshold instead of full opacity, because the notice fades and time has already passed
    // since it appeared.
    EXPECT_GT(notice->CanvasGroupComponent->Alpha(), 0.5F) << "shown";
}

// The name function makes a case readable and selectable, ending in /ShopSkinBought for instance,
// instead of in a bare index.
INSTANTIATE_TEST_SUITE_P(SavePoints, SaveFailure, testing::ValuesIn(Flows),
    [](const testing::TestParamInfo<Flow>& param) { return std::string(param.param.name); });

TEST_F(SaveFailureTest, TheNoticeIsToldOnceForARunOfFailuresAndDrawsOverTheScreens)
{
    BreakSaving();
    game->Press(game->Popups().Get<MainScreen>().SettingButton);
    game->Press(game->Popups().Get<SettingScreen>().CloseButton);
    FloatingNotificationTextBehaviour* notice = FloatingNotificationTextProvider::Active();
    ASSERT_NE(notice, nullptr);
    // The start time marks one showing. A second passes before the next failure, so showing the
    // notice again would move this value.
    const float shownAt = notice->StartAt();
    game->RunFor(1.0F);
    game->Press(game->Popups().Get<MainScreen>().SettingButton);
    game->Press(game->Popups().Get<SettingScreen>().CloseButton);
    EXPECT_EQ(notice->StartAt(), shownAt) << "not shown again while saving keeps failing";

    const auto* noticeCanvas = notice->GetGameObject().GetComponentInParent<Engine::Canvas>();
    const auto* popupCanvas = game->Popups().Get<MainScreen>().GetGameObject().GetComponentInParent<Engine::Canvas>();
    ASSERT_NE(noticeCanvas, nullptr);
    ASSERT_NE(popupCanvas, nullptr);
    // MainScreen's canvas stands for the popups. The order must be strictly greater, so that
    // drawing does not hang on a tie.
    EXPECT_GT(noticeCanvas->SortingOrder(), popupCanvas->SortingOrder()) << "the open screen does not hide it";
}

// Where an object lies on the screen, in pixels.
struct ScreenRect {
    float left;
    float bottom;
    float right;
    float top;
};

// Corners 0 and 2 are the lower left and upper right, which describe the whole rectangle as long
// as it is not rotated.
ScreenRect RectOf(const Engine::GameObject& object)
{
    const auto corners = object.GetComponent<Engine::RectTransform>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// Both axes must overlap. The comparisons are strict, so rectangles that only share an edge do not
// count: spans 0 to 10 and 10 to 20 fail at 10 < 10.
bool Overlap(const ScreenRect& a, const ScreenRect& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Where the panel of the screen lies once it has opened and grown to its size.
template <typename Screen>
ScreenRect PanelOf(GameSceneFixture& game)
{
    Screen& screen = game.Popups().Open<Screen>();
    game.RunFor(1.0F);
    const Engine::GameObject* panel = screen.GetGameObject().FindChild("Panel");
    EXPECT_NE(panel, nullptr) << screen.GetGameObject().Path();
    // A missing panel has already been recorded as a failure; falling back to the whole screen
    // avoids dereferencing null and lets the other screens be checked.
    return RectOf(panel != nullptr ? *panel : screen.GetGameObject());
}

TEST_F(SaveFailureTest, TheNoticeCoversNoScreenTheHeaderNorTheRunsControlsOnWideAndTallScreens)
{
    BreakSaving();
    game->Press(game->Popups().Get<MainScreen>().SettingButton);
    game->Press(game->Popups().Get<SettingScreen>().CloseButton);
    FloatingNotificationTextBehaviour* notice = FloatingNotificationTextProvider::Active();
    ASSERT_NE(notice, nullptr);
    const Engine::GameObject& header = game->world.FindObjectOfType<TopMenu>(true)->GetGameObject();
    const auto* controls = game->world.FindObjectOfType<RunControlsVisibility>(true);
    ASSERT_NE(controls, nullptr);

    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        game->screen.SetSize(width, height);
        // The canvases fit themselves to the new size over the frames after it.
        game->Frames(2);
        // Measured anew for each size. Only the rectangle counts, not the alpha, so it does not
        // matter whether the notice has faded by the time the panels are compared.
        const ScreenRect shown = RectOf(notice->GetGameObject());
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        EXPECT_GE(shown.left, 0.0F) << size;
        EXPECT_LE(shown.right, static_cast<float>(width)) << size;
        EXPECT_FALSE(Overlap(shown, RectOf(header))) << size << ": the header";
        for (const char* button : {"MoveUpArea", "MoveDownArea"}) {
            const Engine::GameObject* area = controls->GetGameObject().FindChild(button);
            ASSERT_NE(area, nullptr) << button;
            EXPECT_FALSE(Overlap(shown, RectOf(*area))) << size << ": " << button;
        }
        // A braced list is evaluated in order, so the screens open one after another, each taking
        // the second that PanelOf waits.
        const std::vector<std::pair<const char*, ScreenRect>> panels{
            {"MainScreen", PanelOf<MainScreen>(*game)},
            {"LevelFailedScreen", PanelOf<LevelFailedScreen>(*game)},
            {"LevelSuccessScreen", PanelOf<LevelSuccessScreen>(*game)},
            {"ShopScreen", PanelOf<ShopScreen>(*game)},
            {"SettingScreen", PanelOf<SettingScreen>(*game)},
            {"PurchaseCompleteScreen", PanelOf<PurchaseCompleteScreen>(*game)},
        };
        for (const auto& [name, panel] : panels) {
            EXPECT_FALSE(Overlap(shown, panel)) << size << ": " << name;
        }
    }
}

// A save point of a screen opened over a run comes while the run's clock stands still.
TEST_F(SaveFailureTest, TheNoticeFadesWhileTheRunsClockStandsStill)
{
    BreakSaving();
    // Stopped before the save fails, so the notice spends its whole life at time scale 0. If it
    // counted scaled time, it would still be visible at the end.
    game->world.GetTimeSettings().SetTimeScale(0.0F);
    game->Press(game->Popups().Get<MainScreen>().SettingButton);
    game->Press(game->Popups().Get<SettingScreen>().CloseButton);
    FloatingNotificationTextBehaviour* notice = FloatingNotificationTextProvider::Active();
    ASSERT_NE(notice, nullptr);
    EXPECT_GT(notice->CanvasGroupComponent->Alpha(), 0.5F);
    // Half a second beyond the notice's duration, so the fade is complete and the alpha can be
    // compared with exactly zero.
    game->RunFor(Screens::SaveFailureNotice::Duration + 0.5F);
    EXPECT_EQ(notice->CanvasGroupComponent->Alpha(), 0.0F) << "gone after its time";
}

} // namespace
