/*
 * Drives a whole game scene through a fixture and checks what the main screen, header bar, level
 * list, popup events and floating notification show and do. A test sets up the game, changes the
 * model or presses a button, lets frames or seconds pass, and then reads labels, sprites, button
 * states, events or log lines. The waiting matters: rows, fitted text and finished closings are
 * read after frames have run. Settings, tables and saved player data have to be in place before
 * the game starts. The browser opener and the notification provider are reached through static
 * calls, so they are shared state outside the fixture.
 */
#include "support/GameSceneFixture.h"

#include "screens/FloatingNotificationTextBehaviour.h"
#include "screens/FloatingNotificationTextProvider.h"
#include "screens/HealthImage.h"
#include "screens/HelloWorld.h"
#include "screens/LevelList.h"
#include "screens/LevelListItem.h"
#include "screens/LevelSuccessScreen.h"
#include "screens/MainScreen.h"
#include "screens/OnPopupClosedEvent.h"
#include "screens/OnPopupOpenedEvent.h"
#include "screens/ScreenLinks.h"
#include "screens/TopMenu.h"
#include "screens/UISafeArea.h"

#include "definitions/Stage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Browser.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManagerBehaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using Game::Behaviour::UI::OnPopupClosedEvent;
using Game::Behaviour::UI::OnPopupOpenedEvent;
using Testing::GameSceneFixture;

// A null reference counts as not interactable, so a false result alone does not tell a missing
// button from a disabled one.
bool Interactable(const Engine::Ref<Engine::Button>& button) { return button && button->Interactable(); }

// Looks the screen up anew on each call. It also works after the screen has closed, which lets a
// test read the inactive object.
MainScreen& Main(GameSceneFixture& game) { return game.Popups().Get<MainScreen>(); }

// Dereferences without a check: the scenes must be loaded, with a game manager whose TopMenu is
// set, before this is called.
TopMenu& HeaderOf(GameSceneFixture& game) { return *game.world.FindObjectOfType<GameManagerBehaviour>()->TopMenu; }

TEST(MainScreen, PlayWaitsForTheDefinitionsEvenWhenTheScreenOpenedFirst)
{
    GameSceneFixture game;
    // Loads the scenes without the definitions, unlike Start in the other tests, so the screen
    // opens first and the definitions arrive later through LoadDefinitions. That order is the case
    // under test.
    game.LoadScenes();
    game.Frames(2);
    ASSERT_TRUE(game.IsOpen<MainScreen>()) << "the game scene opens it";
    EXPECT_FALSE(Interactable(Main(game).PlayButton));
    EXPECT_TRUE(Interactable(Main(game).LeaderboardButton)) << "the leaderboard needs no definitions";
    game.LoadDefinitions();
    EXPECT_TRUE(Interactable(Main(game).PlayButton));
    EXPECT_TRUE(Interactable(Main(game).ShopButton));
    EXPECT_TRUE(Interactable(Main(game).SettingButton));
    EXPECT_TRUE(game.log.Contains("MainScreen Register OnDefinitionsLoaded"));
}

TEST(MainScreen, DefinitionsThatCannotBeLoadedAreExplainedOnTheScreen)
{
    // An empty table map leaves the game with no definitions to load, while the scene itself still
    // starts and opens the screen.
    GameSceneFixture game(std::map<std::string, std::string>{});
    game.Start();
    const auto& problem = Main(game).ProblemText;
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->GetGameObject().ActiveSelf());
    EXPECT_EQ(problem->GetText(), Game::Model::Definitions::DefinitionsModel::ProblemText);
    EXPECT_FALSE(Interactable(Main(game).PlayButton));

    // The counterpart with the default tables: the text object exists here too but must stay
    // inactive, so the message is not simply always on.
    GameSceneFixture healthy;
    healthy.Start();
    EXPECT_FALSE(Main(healthy).ProblemText->GetGameObject().ActiveSelf());
}

TEST(MainScreen, ShowsThePlayersLevelHighScoreAndCoinsWithoutTheRunningLevels)
{
    GameSceneFixture game;
    game.Start();
    // The 150 coins belong to the player and the 12 set below to the running level. The main
    // screen shows 150 alone, while the header shows 150 + 12 = 162.
    game.Model().AddCoins(150);
    game.Model().AddScore(900);
    // The model counts levels from 0 and the label from 1, so one increment gives level 1, shown
    // as "Level 2".
    game.Model().IncLevel();
    game.Model().SetCurrentStageCoins(12);
    EXPECT_EQ(GameSceneFixture::TextOf(Main(game).CoinsCount), "150");
    EXPECT_EQ(GameSceneFixture::TextOf(Main(game).HighScore), "900");
    EXPECT_EQ(GameSceneFixture::TextOf(Main(game).LevelText), "Level 2");
    EXPECT_EQ(GameSceneFixture::TextOf(HeaderOf(game).coins), "162") << "the header adds the level's coins";
    EXPECT_EQ(GameSceneFixture::TextOf(HeaderOf(game).remainingVideoAds), "VR: 2/2");
    EXPECT_EQ(GameSceneFixture::TextOf(HeaderOf(game).playerName), game.Model().PlayerName());
}

TEST(TopMenu, ShowsHealthAsFourIcons)
{
    GameSceneFixture game;
    game.Start();
    TopMenu& menu = HeaderOf(game);
    struct Case {
        std::int32_t hp;
        std::array<bool, 4> on;
    };
    // Icons light from the first one up: 2 health lights icons 1 and 2. The 7 checks that health
    // above four lights all four icons and goes no further.
    for (const Case& c : {Case{0, {false, false, false, false}}, Case{2, {true, true, false, false}},
             Case{4, {true, true, true, true}}, Case{7, {true, true, true, true}}}) {
        menu.UpdateTopMenu("Wasabi", 0, 1, 2, c.hp);
        const std::array<HealthImage*, 4> icons{menu.health1.Get(), menu.health2.Get(), menu.health3.Get(),
            menu.health4.Get()};
        for (std::size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i]->IsTurnedOn(), c.on[i]) << c.hp << " health, icon " << i + 1;
            // The off picture must be active exactly when the icon is off, so the two flags always
            // differ.
            EXPECT_NE(icons[i]->OffImage->ActiveSelf(), c.on[i]) << c.hp << " health, icon " << i + 1;
        }
    }
    // The last update passed 1 and 2 before the health, and these become the "1/2" of the label.
    EXPECT_EQ(GameSceneFixture::TextOf(menu.remainingVideoAds), "VR: 1/2");
}

TEST(TopMenu, ANameTooLongForTheBarEndsWithAnEllipsisAndComesBackWhenThereIsRoom)
{
    GameSceneFixture game;
    game.Start();
    TopMenu& menu = HeaderOf(game);
    // Screen and input are given the same size so that they agree on the window. The frames
    // afterwards let the layout take the new width and fit the name to it.
    const auto showIn = [&game](int width, int height) {
        game.screen.SetSize(width, height);
        game.input.SetScreenSize(width, height);
        game.input.SetWindowSize(width, height);
        game.Frames(2);
    };
    struct Case {
        int width;
        int height;
        const char* name;
        bool whole;
    };
    // The wide window first, then the tall phone, then wide again: the name is fitted to each.
    for (const Case& c : {Case{1280, 720, "Wasabi3540NewKey", true}, Case{720, 1280, "Wasabi3540NewKey", false},
             Case{720, 1280, "Nori", true}, Case{720, 1280, "Wasabi3540NewKey", false},
             Case{1280, 720, "Wasabi3540NewKey", true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.name);
        // The name is set while the size of the previous case still applies, and the window
        // changes afterwards. In the last case the long name therefore arrives on the narrow bar
        // and has to regain its letters once the window is wide.
        menu.UpdateTopMenu(c.name, 0, 1, 2, 4);
        showIn(c.width, c.height);
        Engine::Text& label = *menu.playerName;
        const std::string shown = label.GetText();
        if (c.whole) {
            EXPECT_EQ(shown, c.name);
        } else {
            ASSERT_TRUE(shown.ends_with("\u2026")) << shown;
            // The ellipsis takes several bytes in UTF-8, so its length comes from the string
            // itself. Cutting a single character would leave part of it behind and fail the prefix
            // check.
            const std::string kept = shown.substr(0, shown.size() - std::string("\u2026").size());
            EXPECT_TRUE(std::string(c.name).starts_with(kept)) << shown;
            EXPECT_GE(kept.size(), 6U) << "most of the name still shows";
        }
        // Measures the text as it now stands, so that the preferred width compared below belongs
        // to the fitted name.
        label.CalculateLayoutInputHorizontal();
        EXPECT_LE(label.PreferredWidth(), label.GetRectTransform().GetRect().width) << "one line, inside the bar";
    }
}

TEST(MainScreen, TheLeaderboardIsTheUsersPageOrTheTopPage)
{
    struct Case {
        const char* portal;
        const char* deviceId;
        const char* url;
    };
    // An empty device id leads to the top page, and a slash at the end of the portal address is
    // not doubled. Letters, digits and "-_.~" pass unchanged, while "/", "?" and "=" are
    // percent-encoded, so "../../admin?x=1" stays one path segment under user/.
    for (const Case& c : {Case{"https://portal.test", "", "https://portal.test/ternvale/top"},
             Case{"https://portal.test", "a1B2-c3_d4.e5~", "https://portal.test/ternvale/user/a1B2-c3_d4.e5~"},
             Case{"https://portal.test/", "1234", "https://portal.test/ternvale/user/1234"},
             Case{"https://portal.test", "../../admin?x=1",
                 "https://portal.test/ternvale/user/..%2F..%2Fadmin%3Fx%3D1"}}) {
        EXPECT_EQ(Screens::ScreenLinks::LeaderboardUrl(c.portal, c.deviceId), c.url) << c.deviceId;
    }

    Engine::Settings settings;
    settings.PortalUrl = "https://portal.test";
    GameSceneFixture game(Testing::SessionTables(), settings);
    game.Start();
    std::vector<std::string> opened;
    // The replacement records the address instead of opening a browser. It refers to the local
    // vector, so it must not stay installed after this test returns.
    const auto previous = Engine::Browser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The id is set after the game has started, so the address must reflect the player as he is
    // when the button is pressed.
    game.Model().GetPlayer().DeviceId("feed42");
    game.Press(Main(game).LeaderboardButton);
    // Put back before the check, while the vector that the recording opener refers to still
    // exists.
    Engine::Browser::SetOpener(previous);
    EXPECT_EQ(opened, std::vector<std::string>{"https://portal.test/ternvale/user/feed42"});
}

TEST(MainScreen, PlayStartsALevelAndClosesTheScreenUnlessItMayNotClose)
{
    for (const bool closable : {true, false}) {
        GameSceneFixture game;
        game.Start();
        // The flag governs only the closing: the level must start either way, and with false the
        // screen stays active above the running game.
        Main(game).TUTORIAL_IsClosable = closable;
        game.Press(Main(game).PlayButton);
        // Closing takes some frames, and the object is inactive only once it has finished.
        game.Frames(20);
        EXPECT_TRUE(game.Manager().IsRunning()) << closable;
        EXPECT_EQ(Main(game).GetGameObject().ActiveSelf(), !closable) << closable;
        EXPECT_TRUE(game.log.Contains("OnPlayButtonClicked"));
    }
}

// Two stages: one for the first level, one for every later level.
std::map<std::string, std::string> TwoStageTables()
{
    // Only the stage table is replaced; the rest of the session tables stay as they are.
    auto tables = Testing::SessionTables();
    // A stage is one row with an id and a level range, followed by four rows that carry only a
    // columnJoin. The ranges count levels from 0, so 0 to 0 is the level listed as 1 and gets
    // stage 4, while the level listed as 2 is level 1 and gets stage 9.
    tables["stage"] = R"([{"id":4,"minLevel":0,"maxLevel":0,"columnJoin":";;;;;;;;;;;;F"},{"columnJoin":""},)"
                      R"({"columnJoin":""},{"columnJoin":""},{"columnJoin":""},)"
                      R"({"id":9,"minLevel":1,"maxLevel":999999,"columnJoin":";;;;;;;;;;;;F"},{"columnJoin":""},)"
                      R"({"columnJoin":""},{"columnJoin":""},{"columnJoin":""}])";
    return tables;
}

TEST(MainScreen, TheLevelListHoldsTheClearedLevelsAndTheNextAndARowReplaysItsLevel)
{
    GameSceneFixture game(TwoStageTables());
    game.Start();
    auto& list = Main(game).ListContentHolder->GetGameObject().RequireComponent<LevelList>();
    EXPECT_EQ(list.Last(), 1) << "a new player has the first level to play";
    // The test's assets hold no pictures; these stand in for the two looks of a row.
    list.NextLevelSprite = Engine::Sprite::Create(Engine::Texture2D::Solid(4, 4, {0, 255, 0, 255}, "next"), "next");
    // The two sprites differ in name, and the name is what the look helper below compares.
    list.ClearedLevelSprite = Engine::Sprite::Create(Engine::Texture2D::Solid(4, 4, {255, 128, 0, 255}, "done"),
        "done");
    const auto look = [](const LevelListItem* row) {
        return row->GetGameObject().GetComponent<Engine::Image>()->GetSprite()->Name();
    };

    // Two increments from level 0 give level 2. The list counts from 1, so its last row is 3: rows
    // 1 and 2 are cleared and row 3 is the next to play.
    game.Model().IncLevel();
    game.Model().IncLevel();
    game.Frames(30);
    ASSERT_EQ(list.Last(), 3);
    // The same rows object is used again after the screen has been closed and reopened, so
    // reopening must keep it rather than build another.
    const LevelList::Rows& rows = *list.GetRows();
    for (const std::int32_t level : {1, 2, 3}) {
        const LevelListItem* row = rows.VisualOf(level);
        ASSERT_NE(row, nullptr) << "level " << level << " is in view";
        EXPECT_EQ(GameSceneFixture::TextOf(row->LevelText), std::to_string(level));
        EXPECT_EQ(look(row), level == 3 ? "next" : "done") << "level " << level;
    }

    // Played and cleared with the screen closed, the new level's row is there when it opens again.
    game.Press(Main(game).PlayButton);
    game.Frames(30);
    // Stands in for clearing the level: the list must take in the new last level even while its
    // screen is closed.
    game.Model().IncLevel();
    EXPECT_EQ(list.Last(), 4);
    // Ends the run that Play started, so that the row pressed further down starts a level of its
    // own.
    game.Manager().EndGameFailed();
    game.Popups().Open<MainScreen>().Init();
    game.Frames(30);
    ASSERT_NE(rows.VisualOf(4), nullptr);
    EXPECT_EQ(look(rows.VisualOf(4)), "next");
    EXPECT_EQ(look(rows.VisualOf(3)), "done") << "cleared now";

    game.Press(rows.VisualOf(1)->GetGameObject().GetComponent<Engine::Button>());
    // The 4 is the id of the stage for the first level. The list's last level is 4 as well, so the
    // stage's id is checked separately below: playing the next level would have given stage 9.
    EXPECT_TRUE(game.log.Contains("Start level 4")) << "the first level's stage";
    ASSERT_NE(game.Manager().LastStage(), nullptr);
    EXPECT_EQ(game.Manager().LastStage()->Id(), 4);
    EXPECT_TRUE(game.Manager().IsRunning());
    EXPECT_TRUE(Main(game).IsClosing());
}

TEST(MainScreen, TheLevelListShownAgainWithAnotherCallbackHandsItToEveryRow)
{
    // The list hands its callback out again only when it changes; a changed one must reach the rows made
    // already and, through the template, the rows still to come.
    GameSceneFixture game(TwoStageTables());
    game.Start();
    // One increment makes rows 1 and 2, which hold the screen's own callback before the test hands
    // out another.
    game.Model().IncLevel();
    game.Frames(30);
    auto& list = Main(game).ListContentHolder->GetGameObject().RequireComponent<LevelList>();
    LevelListItem& rowTemplate = *Main(game).ListItemTemplate;
    std::vector<std::int32_t> clicked;
    const LevelListItem::Callback record = [&clicked](std::int32_t level) { clicked.push_back(level); };
    // The last level stays at 2 and only the callback changes, so this call has to reach the rows
    // that exist already.
    list.Show(rowTemplate, 2, record);
    // Here the callback is unchanged and the last level grows, so row 3 must get its callback from
    // the template.
    list.Show(rowTemplate, 3, record);
    game.Frames(30);
    const LevelList::Rows& rows = *list.GetRows();
    for (const std::int32_t level : {1, 3}) {
        ASSERT_NE(rows.VisualOf(level), nullptr) << "level " << level;
        game.Press(rows.VisualOf(level)->GetGameObject().GetComponent<Engine::Button>());
    }
    EXPECT_EQ(clicked, (std::vector<std::int32_t>{1, 3})) << "a row made before and one made after";
    EXPECT_FALSE(game.log.Contains("Start level")) << "the screen's own callback is no longer the rows'";
}

// Clearing a level again must not raise the player's level, or the easiest stage could be farmed for
// levels; the row of the level still to clear raises it as Play does.
TEST(MainScreen, AClearedLevelPlayedAgainFromItsRowLeavesThePlayersLevel)
{
    // A stage for the first level and one for every later level, each with the finish in the runner's row.
    auto tables = Testing::SessionTables();
    // The finish stands in the third of the five rows of both stages, so the runner reaches it
    // without steering.
    tables["stage"] = R"([{"id":4,"minLevel":0,"maxLevel":0,"columnJoin":""},{"columnJoin":""},)"
                      R"({"columnJoin":";;;;;;;;;;;;F"},{"columnJoin":""},{"columnJoin":""},)"
                      R"({"id":9,"minLevel":1,"maxLevel":999999,"columnJoin":""},{"columnJoin":""},)"
                      R"({"columnJoin":";;;;;;;;;;;;F"},{"columnJoin":""},{"columnJoin":""}])";
    struct Case {
        std::int32_t row;
        std::int32_t levelAfterTheFinish;
    };
    // The player is at level 2 when a row is pressed. Rows 1 and 2 are cleared and leave it at 2,
    // while row 3 is the level still to clear and raises it to 3.
    for (const Case& c : {Case{1, 2}, Case{2, 2}, Case{3, 3}}) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        GameSceneFixture game(tables);
        game.Start();
        game.Model().IncLevel();
        game.Model().IncLevel();
        game.Frames(30);
        const LevelList::Rows& rows =
            *Main(game).ListContentHolder->GetGameObject().RequireComponent<LevelList>().GetRows();
        ASSERT_NE(rows.VisualOf(c.row), nullptr);

        game.Press(rows.VisualOf(c.row)->GetGameObject().GetComponent<Engine::Button>());
        // The level is under way before the restart, so the restart has a running stage to take
        // back to its start.
        game.RunFor(1.0F);
        // As a revive does: the same stage from its start, still a replay if it was one.
        game.Manager().RestartGame();
        game.RunFor(4.0F);
        ASSERT_TRUE(game.IsOpen<LevelSuccessScreen>()) << "the runner reached the finish line";
        // Read while the success screen is still open: the level changes with the finish, not with
        // the continue button.
        EXPECT_EQ(game.Model().CurrentLevel(), c.levelAfterTheFinish);
    }
}

TEST(MainScreen, TheLevelListOfAVeryHighLevelHoldsOnlyTheMostRecentLevels)
{
    GameSceneFixture game;
    // Written after the fixture exists, because the fixture provides the folder, and before Start,
    // so that the started game has this player.
    Engine::Storage::WriteTextAtomically(game.data.Path() / "player.json",
        R"({"playerName":"Far","highScore":0,"currentScore":0,"level":1000000,"coins":0,"gems":0,)"
        R"("skins":["nigiri"],"consumables":[],"music":true,"sound":true,"videoWatchCount":0,)"
        R"("revenue":0.0,"selectedSkin":"nigiri"})");
    game.Start();
    game.Frames(2);
    const auto& list = Main(game).ListContentHolder->GetGameObject().RequireComponent<LevelList>();
    // Level 1000000 counts from 0 and is row 1000001. The first row is the last minus MaxRows plus
    // 1, which leaves exactly MaxRows rows including both ends.
    EXPECT_EQ(list.Last(), 1000001);
    EXPECT_EQ(list.First(), 1000001 - LevelList::MaxRows + 1);
    EXPECT_EQ(list.GetRows()->DataMap().Count(), static_cast<std::size_t>(LevelList::MaxRows));

    game.Model().IncLevel();
    game.Frames(2);
    EXPECT_EQ(list.First(), 1000002 - LevelList::MaxRows + 1) << "the oldest row gives way";
    EXPECT_EQ(list.GetRows()->DataMap().Count(), static_cast<std::size_t>(LevelList::MaxRows));
}

TEST(MainScreen, TheTestButtonsShowOnlyInDevelopmentMode)
{
    for (const bool development : {false, true}) {
        Engine::Settings settings;
        // The mode goes in with the settings that build the fixture, so it is known before the
        // screen first opens.
        settings.Development = development;
        GameSceneFixture game(Testing::SessionTables(), settings);
        game.Start();
        EXPECT_EQ(Main(game).DeveloperButtons->ActiveSelf(), development) << development;
    }
}

TEST(GamePopup, OpeningAndClosingAreAnnouncedAndSoundedAndTheSafeAreaFollowsTheSetting)
{
    GameSceneFixture game;
    game.Start();
    std::vector<std::string> heard;
    auto& aggregator = game.Context().GetEventAggregator();
    // Subscribed after Start, so the first opening of the screen is not in the list. Both handlers
    // append to one list, which makes the check cover the order as well as the number of events.
    const Engine::Connection opened = aggregator.Connect<OnPopupOpenedEvent>(
        [&](const OnPopupOpenedEvent& evt) { heard.push_back("opened " + evt.Popup->GetGameObject().Name()); });
    const Engine::Connection closed = aggregator.Connect<OnPopupClosedEvent>(
        [&](const OnPopupClosedEvent& evt) { heard.push_back("closed " + evt.Popup->GetGameObject().Name()); });
    MainScreen& screen = Main(game);
    screen.OnClosePopup();
    // The first close is still under way here, and the second must neither announce nor start
    // another one.
    screen.OnClosePopup();
    game.Frames(30);
    // Changed while the screen is closed: the setting takes effect with the next opening, so it
    // has to be set before OnOpenPopup.
    screen.SafeAreaAwareness = true;
    screen.OnOpenPopup({});
    EXPECT_EQ(heard, (std::vector<std::string>{"closed MainScreen", "opened MainScreen"})) << "a close twice is one";
    // The test has no sound files, so the log line for the missing clip is the proof that the
    // popup asked for this sound.
    EXPECT_TRUE(game.log.Contains("Clip file not found: UI_close"));
    EXPECT_TRUE(game.log.Contains("Clip file not found: UI_open"));
    auto* safeArea = screen.MainAnimator->GetGameObject().GetComponent<Game::Behaviour::UI::UISafeArea>();
    ASSERT_NE(safeArea, nullptr);
    EXPECT_TRUE(safeArea->IsEnabled());
    screen.OnClosePopup();
    game.Frames(30);
    screen.SafeAreaAwareness = false;
    screen.OnOpenPopup({});
    EXPECT_FALSE(safeArea->IsEnabled());
}

TEST(GamePopup, HelloWorldOpensTheMainScreen)
{
    GameSceneFixture game;
    game.Start();
    Main(game).OnClosePopup();
    // Lets the closing finish; the check below needs the screen gone, or HelloWorld would have
    // nothing to open.
    game.Frames(30);
    ASSERT_FALSE(game.IsOpen<MainScreen>());
    game.world.CreateGameObject("HelloWorld").AddComponent<Game::Presentation::HelloWorld::HelloWorld>();
    game.Frame();
    EXPECT_TRUE(game.IsOpen<MainScreen>());
    // Play becomes usable only when the screen has been initialised, so this tells an opened
    // screen from a started one.
    EXPECT_TRUE(Interactable(Main(game).PlayButton)) << "and starts it";
}

TEST(FloatingNotification, StaysForThreeQuartersOfItsTimeAndFadesOverTheLast)
{
    GameSceneFixture game;
    game.Start();
    FloatingNotificationTextBehaviour* note = FloatingNotificationTextProvider::Active();
    ASSERT_NE(note, nullptr) << "the game scene has one";
    FloatingNotificationTextProvider::ShowText("Shield!", 4.0F);
    EXPECT_EQ(GameSceneFixture::TextOf(note->TextComponent), "Shield!");
    struct Case {
        float at;
        float alpha;
    };
    float elapsed = 0.0F;
    // With 4 seconds in all, the text stays full until 3.0 and fades over the last second: at 3.5
    // half of that second is gone and alpha is 0.5, at 4.0 it is 0 and stays there.
    for (const Case& c : {Case{1.0F, 1.0F}, Case{3.0F, 1.0F}, Case{3.5F, 0.5F}, Case{4.0F, 0.0F}, Case{5.0F, 0.0F}}) {
        // The times are counted from the call to ShowText, so only the difference is run: 1, 2,
        // 0.5, 0.5 and 1 seconds.
        game.RunFor(c.at - elapsed);
        elapsed = c.at;
        EXPECT_NEAR(note->CanvasGroupComponent->Alpha(), c.alpha, 0.02F) << "at " << c.at << " s";
    }
    EXPECT_TRUE(note->GetGameObject().ActiveSelf()) << "faded, not hidden";

    game.world.Destroy(note->GetGameObject());
    // The frame lets the destruction take effect. After it the provider must notice that its text
    // is gone and log this instead of writing to it.
    game.Frame();
    FloatingNotificationTextProvider::ShowText("nobody hears this", 1.0F);
    EXPECT_TRUE(game.log.Contains("There is no FloatingNotificationText assigned"));
}

} // namespace
