/*
 * Takes a scene through starting, playing, pausing, failing and finishing levels, and checks the
 * manager, model, runner and screens along the way. The GameSessionTest fixture starts the scene
 * and offers shortcuts: StartLevel and Restart drive the manager and close the screens, while Item
 * builds a lane item and Meet hands its collider to the runner. Health, coins and the level live
 * in the model and carry over from one run to the next within a test, so later expectations depend
 * on earlier steps. Some tests build a scene of their own, with other tables or without starting
 * it.
 */
#include "support/GameSceneFixture.h"

#include "support/AllocationCount.h"

#include "audio/MusicManager.h"
#include "audio/MusicManagerBehaviour.h"
#include "definitions/GridObject.h"
#include "definitions/Stage.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Finisher.h"
#include "gameplay/GameManagerBehaviour.h"
#include "gameplay/Hurtable.h"
#include "gameplay/MoveBehaviour.h"
#include "gameplay/OnScreenMovementControl.h"
#include "gameplay/Pickable.h"
#include "gameplay/Player.h"
#include "gameplay/RunControlsVisibility.h"
#include "gameplay/Tintable.h"
#include "screens/LevelFailedScreen.h"
#include "screens/LevelSuccessScreen.h"
#include "screens/MainScreen.h"
#include "screens/ShopScreen.h"
#include "screens/TopMenu.h"
#include "services/IAdManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A stage with columns but no grid objects, so the contacts in a test are the ones it makes itself
// and no finish line ends the run. The column count is passed separately because an empty list
// cannot supply it, and the score is worked out from it.
std::shared_ptr<const Corvane::Definitions::Stage> EmptyStage(std::int32_t columns, std::int32_t id = 3)
{
    return std::make_shared<Corvane::Definitions::Stage>(id, 0, 999999, Corvane::Definitions::Stage::GridObjectList{},
        columns);
}

class GameSessionTest : public ::testing::Test {
protected:
    GameSessionTest() { game.Start(); }

    // These lookups must also find the runner while its object is inactive, as it is after a run
    // has ended. The result is dereferenced at once, so they may be used only in a scene that
    // holds the component.
    [[nodiscard]] Player& Runner() const { return *game.world.FindObjectOfType<Player>(true); }
    [[nodiscard]] MoveBehaviour& Moves() const { return *game.world.FindObjectOfType<MoveBehaviour>(true); }

    // A lane item on an object of its own, with the trigger the runner meets.
    template <typename T>
    T& Item(LaneItemType type, float value)
    {
        Engine::GameObject& object = game.world.CreateGameObject("Item" + std::to_string(++_items));
        // Meet looks the collider up on the item's own object, so an item without one could not be
        // handed to the runner.
        object.AddComponent<Engine::BoxCollider>().IsTrigger = true;
        T& item = object.AddComponent<T>();
        // The branches are resolved at compile time because Pickable has an Amount and Hurtable a
        // Damage. For another type, such as Finisher, neither branch applies and both arguments
        // are ignored.
        if constexpr (std::is_same_v<T, Pickable>) {
            item.Type = type;
            item.Amount = value;
        } else if constexpr (std::is_same_v<T, Hurtable>) {
            item.Type = type;
            item.Damage = value;
        }
        return item;
    }

    // The runner meets the item as the physics would tell it.
    void Meet(LaneItem& item) { Runner().OnTriggerEnter(*item.GetGameObject().GetComponent<Engine::Collider>()); }

    // As Play does: the level starts and the screen that started it closes (a screen left open over a
    // run holds it).
    void StartLevel(std::shared_ptr<const Corvane::Definitions::Stage> stage = EmptyStage(200))
    {
        game.Manager().StartGame(std::move(stage));
        game.Popups().CloseAll();
        game.Frame();
    }
    // As a revive does.
    void Restart()
    {
        // No stage is passed: the manager starts its last stage again, so a level must have been
        // started before.
        game.Manager().RestartGame();
        game.Popups().CloseAll();
        game.Frame();
    }

    Testing::GameSceneFixture game;

private:
    int _items = 0;
};

// Velocity grows by one step a level up to the maximum: level 4 gives 5 + 4 * 0.5 = 7, and level
// 20 would give 15 but is held at 10. The jump time falls from its maximum to its minimum over the
// same range: 7 lies 0.4 of the way from 5 to 10, so it is 0.8 - 0.4 * 0.4 = 0.64.
TEST_F(GameSessionTest, SpeedAndJumpTimeFollowTheLevel)
{
    Player& runner = Runner();
    runner.StartVelocity = 5.0F;
    runner.VelocityStep = 0.5F;
    runner.MaxVelocity = 10.0F;
    Moves().MinJumpTime = 0.4F;
    Moves().MaxJumpTime = 0.8F;
    struct Case {
        std::int32_t level;
        float velocity;
        float jumpTime;
    };
    for (const Case& c : {Case{0, 5.0F, 0.8F}, Case{4, 7.0F, 0.64F}, Case{10, 10.0F, 0.4F}, Case{20, 10.0F, 0.4F}}) {
        // The runner is started directly, not through the manager, so the level can be chosen
        // without changing the model's.
        runner.StartGame(1, 0, EmptyStage(50), c.level);
        EXPECT_FLOAT_EQ(runner.Velocity(), c.velocity) << "level " << c.level;
        EXPECT_NEAR(Moves().JumpTime, c.jumpTime, 1e-5F) << "level " << c.level;
        EXPECT_TRUE(game.log.Contains("Starting with velocity for level " + std::to_string(c.level) + " is"));
    }
}

TEST_F(GameSessionTest, ALevelIsWorthItsColumnsWhateverIsCollected)
{
    StartLevel(EmptyStage(120, 9));
    EXPECT_TRUE(game.Manager().IsRunning());
    EXPECT_EQ(game.Manager().CurrentStageScore(), 1200) << "10 points a column";
    EXPECT_TRUE(game.log.Contains("Starting state: "));
    Meet(Item<Pickable>(LaneItemType::Coin, 1.0F));
    Meet(Item<Pickable>(LaneItemType::Wasabi, 1.0F));
    EXPECT_EQ(game.Manager().CurrentStageScore(), 1200);
    EXPECT_TRUE(Runner().GetGameObject().ActiveSelf()) << "the runner shows for the level";
}

TEST_F(GameSessionTest, EveryKindOfContactDoesWhatItsKindSays)
{
    // One contact and what it must leave behind. The value becomes the item's Amount or Damage,
    // depending on hurts. Fractions are cut off, so 1.9 counts as one coin and a damage of 0.5
    // takes no health, though the runner still flashes. The coins are the level's own count, while
    // the gems are the gain from this contact.
    struct Case {
        const char* name;
        bool hurts;
        LaneItemType type;
        float value;
        std::int32_t health; // before
        std::int32_t expectedHealth;
        std::int32_t stageCoins;
        std::int32_t gems;
        const char* consumable;
        bool flashes;
        bool picked;
    };
    const std::vector<Case> cases{
        {"a coin counts whole coins", false, LaneItemType::Coin, 1.9F, 3, 3, 1, 0, nullptr, false, true},
        {"a floating coin", false, LaneItemType::FloatingCoin, 3.0F, 3, 3, 3, 0, nullptr, false, true},
        {"health, up to the maximum", false, LaneItemType::HP, 5.0F, 2, 3, 0, 0, nullptr, false, true},
        {"wasabi gives whole gems", false, LaneItemType::Wasabi, 2.7F, 3, 3, 0, 2, nullptr, false, true},
        {"a magnet is stocked", false, LaneItemType::CoinMagnet, 1.0F, 3, 3, 0, 0, "CM", false, true},
        {"a shield is stocked", false, LaneItemType::Shield, 1.0F, 3, 3, 0, 0, "S", false, true},
        {"a pickup of another kind is only picked", false, LaneItemType::Hole, 1.0F, 3, 3, 0, 0, nullptr, false, true},
        {"an obstacle's damage is truncated", true, LaneItemType::ObstacleOne, 0.5F, 3, 3, 0, 0, nullptr, true, false},
        {"an obstacle", true, LaneItemType::ObstacleOne, 1.0F, 3, 2, 0, 0, nullptr, true, false},
        {"a floating obstacle", true, LaneItemType::FloatingObstacle, 2.0F, 3, 1, 0, 0, nullptr, true, false},
        {"a hole takes all health", true, LaneItemType::Hole, 1.0F, 3, 0, 0, 0, nullptr, false, false},
        {"a harm of another kind does nothing", true, LaneItemType::Coin, 1.0F, 3, 3, 0, 0, nullptr, false, false},
    };
    for (const Case& c : cases) {
        auto& model = game.Model();
        // The case before may have left any health, even none, so it is filled up first and then
        // lowered: for a case that begins with 2, one of the 3 points is removed.
        model.ResetHealthPoints();
        model.RemoveHealthPoints(3 - c.health);
        StartLevel();
        // Gems and coins pile up over the cases, since a failed level keeps its coins, so both are
        // read anew as the base for this case.
        const std::int32_t gems = model.GetPlayer().Gems();
        const std::int32_t coins = model.Coins();
        auto& tint = *Runner().GetGameObject().GetComponent<Tintable>();
        // The limit of 120 frames keeps a flash that does not end from hanging the test. Such a
        // flash would then show in flashingBefore and fail the cases that expect a new one.
        for (int frame = 0; frame < 120 && tint.Playing(); ++frame) {
            game.Frame(); // a flash of an earlier case ends first
        }
        LaneItem& item = c.hurts ? static_cast<LaneItem&>(Item<Hurtable>(c.type, c.value))
                                 : static_cast<LaneItem&>(Item<Pickable>(c.type, c.value));
        const bool flashingBefore = tint.Playing();
        // The manager is called directly and not through Meet. Each case but the first follows an
        // ended run, so the runner's grace would otherwise spare it from the harm this table
        // checks.
        game.Manager().ColissionEnter(&item, false);
        EXPECT_EQ(model.CurrentHealthPoints(), c.expectedHealth) << c.name;
        EXPECT_EQ(game.Manager().CurrentStageCoins(), c.stageCoins) << c.name;
        EXPECT_EQ(model.CurrentStageCoins(), c.stageCoins) << c.name;
        EXPECT_EQ(model.Coins(), coins) << c.name << ": nothing is credited during the level";
        EXPECT_EQ(model.GetPlayer().Gems() - gems, c.gems) << c.name;
        if (c.consumable != nullptr) {
            EXPECT_TRUE(model.GetPlayer().CanUseConsumable(c.consumable)) << c.name;
        }
        EXPECT_EQ(!flashingBefore && tint.Playing(), c.flashes) << c.name;
        EXPECT_EQ(item.GetGameObject().MarkedForDestroy(), c.picked) << c.name;
        // Ending the level here lets the next case start a new one with its stage coins back at
        // zero.
        game.Manager().EndGameFailed();
        game.Frame();
    }
    EXPECT_TRUE(game.log.Contains("Unknown pickable type Hole"));
    EXPECT_TRUE(game.log.Contains("Hurtable with damage 0.5 and type ObstacleOne"));
    EXPECT_TRUE(game.log.Contains("Pickable with value 1.9 and type Coin"));
}

// The header adds the level's coins to those the player owns: 150 + 12 = 162, although the twelve
// are not yet credited to the model.
TEST_F(GameSessionTest, TheTopMenuShowsTheCoinsOfTheLevelBesideThePlayers)
{
    game.Model().AddCoins(150);
    StartLevel();
    for (int i = 0; i < 12; ++i) {
        Meet(Item<Pickable>(LaneItemType::Coin, 1.0F));
    }
    auto* behaviour = game.world.FindObjectOfType<GameManagerBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(Testing::GameSceneFixture::TextOf(behaviour->TopMenu->coins), "162");
}

// Health carries over a restart, which makes the numbers one chain: 3 falls to 2 in the first run,
// stays at 2 during the grace, and falls to 1 once the grace is over.
TEST_F(GameSessionTest, AfterAnEndedRunTheGraceSparesFromHarmButNotFromPickupsOrTheFinish)
{
    StartLevel();
    EXPECT_LE(Runner().ReviveCooldownRest(), 0.0F) << "the first run has no grace";
    Meet(Item<Hurtable>(LaneItemType::ObstacleOne, 1.0F));
    EXPECT_EQ(game.Model().CurrentHealthPoints(), 2);

    game.Manager().EndGameFailed();
    game.Frame();
    Restart();
    ASSERT_GT(Runner().ReviveCooldownRest(), 0.0F);
    Hurtable& hole = Item<Hurtable>(LaneItemType::Hole, 1.0F);
    Meet(hole);
    Meet(Item<Hurtable>(LaneItemType::ObstacleOne, 1.0F));
    EXPECT_EQ(game.Model().CurrentHealthPoints(), 2) << "no harm during the grace";
    EXPECT_FALSE(hole.GetGameObject().MarkedForDestroy()) << "and the hole stays";
    Meet(Item<Pickable>(LaneItemType::Coin, 1.0F));
    EXPECT_EQ(game.Manager().CurrentStageCoins(), 1) << "pickups still work";

    // The extra tenth of a second puts the next contact clearly past the end of the grace.
    game.RunFor(Runner().ReviveCooldown + 0.1F);
    Meet(Item<Hurtable>(LaneItemType::ObstacleOne, 1.0F));
    EXPECT_EQ(game.Model().CurrentHealthPoints(), 1) << "the grace has run out";

    // The first grace has run out, so another run is ended and restarted to get a new one for the
    // finish line.
    game.Manager().EndGameFailed();
    game.Frame();
    Restart();
    Meet(Item<Finisher>(LaneItemType::FinishLine, 0.0F));
    EXPECT_TRUE(game.IsOpen<LevelSuccessScreen>()) << "the finish line ends the level during the grace too";
}

TEST_F(GameSessionTest, ContactsAfterDeathAreIgnoredWhileTheDeathAnimationPlays)
{
    StartLevel();
    // The hole takes health to zero at once, but the run itself ends later. The contacts that
    // follow fall into that gap, where a coin must not count and the finish line must not turn a
    // death into a success.
    Meet(Item<Hurtable>(LaneItemType::Hole, 1.0F));
    EXPECT_TRUE(game.Model().IsDead());
    EXPECT_TRUE(Moves().GetGameObject().GetComponent<Engine::Animator>()->GetBool(MoveBehaviour::DiedBool));
    Pickable& coin = Item<Pickable>(LaneItemType::Coin, 1.0F);
    Meet(coin);
    Meet(Item<Finisher>(LaneItemType::FinishLine, 0.0F));
    EXPECT_EQ(game.Manager().CurrentStageCoins(), 0);
    EXPECT_FALSE(coin.GetGameObject().MarkedForDestroy());
    EXPECT_FALSE(game.IsOpen<LevelSuccessScreen>());
    EXPECT_TRUE(game.Manager().IsRunning()) << "the run goes on until the death animation ends";

    // The end of the death animation is what fails the level, and two seconds are enough for it to
    // play out.
    game.RunFor(2.0F);
    EXPECT_TRUE(game.log.Contains("player died"));
    EXPECT_TRUE(game.IsOpen<LevelFailedScreen>());
    EXPECT_FALSE(Runner().GetGameObject().ActiveSelf());
}

TEST_F(GameSessionTest, AFailedLevelKeepsItsCoinsAndAReviveRestartsTheSameStage)
{
    const auto stage = EmptyStage(80, 42);
    StartLevel(stage);
    for (int i = 0; i < 7; ++i) {
        Meet(Item<Pickable>(LaneItemType::Coin, 1.0F));
    }
    // The handler for the end of the death animation is called directly, so the level fails
    // without a harmful contact or a wait. The seven coins move from the level's count to the
    // player's total.
    Runner().OnPlayerDieAnimationEnd();
    EXPECT_EQ(game.Model().Coins(), 7);
    EXPECT_EQ(game.Model().CurrentStageCoins(), 0);
    EXPECT_EQ(game.Manager().CurrentStageScore(), 0);
    EXPECT_FALSE(game.Manager().IsRunning());
    game.Frame();
    EXPECT_TRUE(game.IsOpen<LevelFailedScreen>());

    // RestartGame is called without the Restart helper, so the values below are read before
    // another frame runs. The score had been cleared to 0 and is worked out again from the same
    // stage: 80 columns at 10 points make 800.
    game.Manager().RestartGame();
    EXPECT_EQ(game.Manager().LastStage(), stage);
    EXPECT_EQ(game.Manager().CurrentStageCoins(), 0);
    EXPECT_EQ(game.Manager().CurrentStageScore(), 800) << "fixed anew";
    EXPECT_TRUE(Runner().GetGameObject().ActiveSelf());
}

TEST_F(GameSessionTest, TheFinishLineRaisesTheLevelAndOpensTheSuccessScreenWithTheResults)
{
    // The session's stage: coins in columns 6 to 8 of the runner's row, the finish line in column 12.
    game.Press(game.Popups().Get<MainScreen>().PlayButton);
    // Four seconds cover the closing of the main screen and the whole run to the finish line.
    game.RunFor(4.0F);
    ASSERT_TRUE(game.IsOpen<LevelSuccessScreen>()) << "the runner reached the finish line";
    EXPECT_EQ(game.Model().CurrentLevel(), 1);
    EXPECT_FALSE(game.Manager().IsRunning());
    EXPECT_FALSE(Runner().GetGameObject().ActiveSelf());
    auto& screen = game.Popups().Get<LevelSuccessScreen>();
    // The score is twelve columns at 10 points, and the three coins are those of columns 6, 7 and
    // 8, met by the runner on its way.
    EXPECT_EQ(screen.CurrentStageScore(), 120);
    EXPECT_EQ(screen.CurrentStageCoins(), 3);
    // A failed level adds its coins to the total at once. A finished one hands them to the success
    // screen, so the total is still 0 here.
    EXPECT_EQ(game.Model().Coins(), 0) << "the success screen credits, not the finish line";
    EXPECT_TRUE(game.log.Contains("Finisher. End game"));
    EXPECT_TRUE(game.log.Contains("game finish score: 120"));
    EXPECT_TRUE(game.log.Contains("game finish coins: 3"));
    EXPECT_THAT(game.log.Messages(Engine::LogType::Exception), IsEmpty());
}

TEST_F(GameSessionTest, TheRunnersControlsAreInViewOnlyWhileALevelRunsWithNoScreenOverIt)
{
    const auto* visibility = game.world.FindObjectOfType<RunControlsVisibility>();
    ASSERT_NE(visibility, nullptr);
    const Engine::CanvasGroup& controls = *visibility->Group;
    EXPECT_EQ(controls.Alpha(), 0.0F) << "the main screen";

    game.Press(game.Popups().Get<MainScreen>().PlayButton);
    // A tenth of a second falls inside the fade of the main screen, when the level has started but
    // a screen still lies over it. The half second that follows takes the test past the fade.
    game.RunFor(0.1F);
    EXPECT_EQ(controls.Alpha(), 0.0F) << "while the main screen fades out";
    game.RunFor(0.5F);
    EXPECT_EQ(controls.Alpha(), 1.0F) << "the run";
    EXPECT_TRUE(game.world.FindObjectOfType<OnScreenMovementControl>()->IsActiveAndEnabled());

    game.PressKey(Engine::KeyCode::Escape);
    game.RunFor(0.5F);
    EXPECT_EQ(controls.Alpha(), 1.0F) << "a paused run keeps them";
    game.PressKey(Engine::KeyCode::Escape);

    // The half second in pause brought the runner no nearer to the finish, so the run gets its
    // full four seconds again.
    game.RunFor(4.0F);
    ASSERT_TRUE(game.IsOpen<LevelSuccessScreen>());
    EXPECT_EQ(controls.Alpha(), 0.0F) << "the success screen";
}

// 120 columns at 2147483647 points each do not fit into 32 bits; wrapped round, the product would
// be -120. The score has to stop at the largest value instead.
TEST_F(GameSessionTest, AStageWorthMoreThanAScoreCanHoldIsWorthTheMost)
{
    const std::string richGame =
        R"([{"velocity":8,"scorePerColumn":2147483647,"hitPoints":3,"defaultSkinCode":"nigiri"}])";
    // Only the game table is replaced. The stage and skin tables are the session's usual ones.
    Testing::GameSceneFixture rich({{"game", richGame}, {"stage", Testing::SessionTables().at("stage")},
        {"skin", Testing::SessionTables().at("skin")}});
    rich.Start();
    rich.Manager().StartGame(EmptyStage(120));
    EXPECT_EQ(rich.Manager().CurrentStageScore(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(GameSessionTest, ALevelWithoutAStageForItDoesNotStart)
{
    Testing::GameSceneFixture levelled({{"game", Testing::SessionTables().at("game")},
        {"stage",
            R"([{"id":1,"minLevel":0,"maxLevel":0,"columnJoin":";F"},{"columnJoin":""},{"columnJoin":""},)"
            R"({"columnJoin":""},{"columnJoin":""}])"},
        {"skin", Testing::SessionTables().at("skin")}});
    levelled.Start();
    // The table has one stage, for level 0 alone. StartGame without an argument looks for a stage
    // by the model's level, which is now 1, so it finds none and must leave the manager not
    // running.
    levelled.Model().IncLevel();
    levelled.Manager().StartGame();
    EXPECT_FALSE(levelled.Manager().IsRunning());
    EXPECT_TRUE(levelled.log.Contains("No stage for level 1: the level cannot start"));
}

TEST_F(GameSessionTest, EscPausesARunAndResumesIt)
{
    auto& behaviour = *game.world.FindObjectOfType<GameManagerBehaviour>();
    game.Press(game.Popups().Get<MainScreen>().PlayButton);
    game.RunFor(0.5F);
    game.PressKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(behaviour.IsPaused());
    EXPECT_TRUE(behaviour.PausePanel->ActiveSelf());
    // Both values are compared exactly after a second of paused frames: the shift would reveal any
    // movement of the runner, the fixed time any physics step.
    const float shift = Runner().SystemShift();
    const double fixedTime = game.world.GetTime().FixedTime();
    game.RunFor(1.0F);
    EXPECT_EQ(Runner().SystemShift(), shift) << "the run stands still";
    EXPECT_EQ(game.world.GetTime().FixedTime(), fixedTime) << "no physics step, so no contact";

    game.PressKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(behaviour.IsPaused());
    EXPECT_FALSE(behaviour.PausePanel->ActiveSelf());
    // The shift moves on with a frame, so one must pass after the pause is lifted before it can be
    // larger.
    game.Frame();
    EXPECT_GT(Runner().SystemShift(), shift);

    // The run is paused a second time to try the other way out, the button on the pause panel.
    game.PressKey(Engine::KeyCode::Escape);
    game.Press(behaviour.ResumeButton);
    EXPECT_FALSE(behaviour.IsPaused()) << "a click resumes";
}

TEST_F(GameSessionTest, LosingTheFocusPausesARunUntilItComesBack)
{
    auto& behaviour = *game.world.FindObjectOfType<GameManagerBehaviour>();
    game.world.SendApplicationFocus(false);
    EXPECT_FALSE(behaviour.IsPaused()) << "no run, nothing to pause";
    game.world.SendApplicationFocus(true);

    StartLevel();
    game.world.SendApplicationFocus(false);
    EXPECT_TRUE(behaviour.IsPaused());
    EXPECT_EQ(game.world.GetTime().TimeScale(), 0.0F);
    game.world.SendApplicationFocus(true);
    EXPECT_FALSE(behaviour.IsPaused());
    EXPECT_EQ(game.world.GetTime().TimeScale(), 1.0F);

    // This pause is made before the focus is lost. Regaining the focus may lift only a pause that
    // losing it caused, so this one has to stay.
    behaviour.Pause();
    game.world.SendApplicationFocus(false);
    game.world.SendApplicationFocus(true);
    EXPECT_TRUE(behaviour.IsPaused()) << "the player's own pause outlasts the focus";
}

// The window as the game opens it (SDL's dummy driver stands in for the display): its focus is what
// pauses the run, the advertisements and the music.
TEST_F(GameSessionTest, AWindowOutOfFocusPausesTheRunTheAdvertisementsAndTheMusic)
{
    Engine::Screen windowScreen{1, 1};
    Engine::Window window(windowScreen, Engine::WindowOptions{});
    window.AttachWorld(game.world);
    // The event carries the id of this very window, as SDL would send it, and goes straight to
    // HandleEvent without passing through SDL's queue.
    const auto focus = [&window](SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window.Handle());
        event.window.event = static_cast<Uint8>(id);
        window.HandleEvent(event);
    };
    auto& behaviour = *game.world.FindObjectOfType<GameManagerBehaviour>();
    const Engine::AudioSource* music =
        game.world.FindObjectOfType<Game::Behaviour::MusicManagerBehaviour>(true)->AudioSource();
    ASSERT_NE(music, nullptr);
    // Music is switched on first, so that a mute seen below comes from the lost focus.
    game.Context().MusicManager().SetEnabled(true);

    StartLevel();
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(behaviour.IsPaused());
    EXPECT_TRUE(music->Mute());
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(behaviour.IsPaused());
    EXPECT_FALSE(music->Mute());

    // An advertisement over a screen (the failed screen's revive) stands still while the window is away.
    game.RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    bool rewarded = false;
    game.Context().AdManager().ShowRewardedVideo(
        "DefaultRewardedVideo", [&rewarded] { rewarded = true; }, [](const std::string&) {});
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    // The wait is a second longer than the whole video, yet no reward may come while the focus is
    // away. The same wait after the focus returns must bring it, which shows that the
    // advertisement was held and not dropped.
    game.RunFor(Engine::LocalAdNetwork::RewardedVideoSeconds + 1.0F);
    EXPECT_FALSE(rewarded);
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    game.RunFor(Engine::LocalAdNetwork::RewardedVideoSeconds + 1.0F);
    EXPECT_TRUE(rewarded);
    // The world belongs to the fixture and outlives this local window, so the two are parted
    // before the window is destroyed.
    window.DetachWorld();
}

// A finger tap in the middle of a button, as the player gives it.
void Tap(Testing::GameSceneFixture& game, const Engine::Ref<Engine::Button>& button)
{
    // A failed ASSERT here leaves Tap alone; the calling test goes on.
    ASSERT_TRUE(button);
    const auto corners = dynamic_cast<const Engine::RectTransform&>(button->GetTransform()).GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the button.
    const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2.0F, (corners[0].y + corners[2].y) / 2.0F};
    game.input.InjectFingerDown(1, centre);
    // A frame runs between touch and release, so the game sees them as two separate steps, as with
    // a real finger.
    game.Frame();
    game.input.InjectFingerUp(1, centre);
    game.Frame();
}

// The header's shop button lies over the jump area, and so does the shop's close button.
TEST(GameSessionWithTheShop, TheHeadersShopHoldsTheRunWithoutAJumpAndTheRunGoesOnWhenItCloses)
{
    // The shop shows the packaged skins.
    auto tables = Testing::SessionTables();
    tables["skin"] = Engine::Storage::ReadAllText(std::string(ZAREZORA_SOURCE_DIR) + "/assets/Resources/skin.json");
    Testing::GameSceneFixture game(tables);
    game.Start();
    // This test has no fixture class, so the two lookups are repeated here as lambdas that search
    // the world at each call.
    const auto Runner = [&game]() -> Player& { return *game.world.FindObjectOfType<Player>(true); };
    const auto Moves = [&game]() -> MoveBehaviour& { return *game.world.FindObjectOfType<MoveBehaviour>(true); };
    auto& behaviour = *game.world.FindObjectOfType<GameManagerBehaviour>();
    // A level long enough for everything below.
    game.Manager().StartGame(EmptyStage(200));
    game.Popups().Get<MainScreen>().OnClosePopup();
    game.RunFor(0.5F);
    EXPECT_FALSE(behaviour.IsPaused()) << "the main screen closing as the level starts holds nothing";

    Tap(game, behaviour.TopMenu->Shop);
    ASSERT_TRUE(game.IsOpen<ShopScreen>());
    EXPECT_TRUE(behaviour.IsPaused());
    EXPECT_FALSE(behaviour.PausePanel->ActiveSelf()) << "the shop itself says that the run waits";
    EXPECT_FALSE(Moves().IsJumping()) << "the tap was the button's";
    const float shift = Runner().SystemShift();
    game.RunFor(1.0F);
    EXPECT_EQ(Runner().SystemShift(), shift) << "the run stands still behind the shop";
    auto& shop = game.Popups().Get<ShopScreen>();
    // The run is held at this point, so a fade that followed the game's own time would not have
    // got to full alpha.
    EXPECT_EQ(shop.GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0F)
        << "the shop has opened on the real clock";

    Tap(game, shop.CloseButton);
    EXPECT_TRUE(shop.IsClosing());
    game.Frame();
    EXPECT_FALSE(behaviour.IsPaused()) << "the run goes on as the shop closes";
    // The runner has to move in each of the sixty frames, so a hold that returned briefly while
    // the shop fades out would be caught, as would a jump that starts late.
    for (int frame = 0; frame < 60; ++frame) {
        const float before = Runner().SystemShift();
        game.Frame();
        ASSERT_NE(Runner().SystemShift(), before) << "frame " << frame;
        ASSERT_FALSE(Moves().IsJumping()) << "the close button's tap was no jump either";
    }

    Tap(game, behaviour.TopMenu->Shop);
    // With the shop open, the key goes to the shop and does not pause the run as it would with no
    // screen open.
    game.PressKey(Engine::KeyCode::Escape);
    EXPECT_TRUE(shop.IsClosing()) << "Back closes the shop";
    EXPECT_FALSE(behaviour.IsPaused());
    game.RunFor(1.0F);
    EXPECT_EQ(shop.GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0F) << "its close has played";

    // The player's own pause covers the header: a tap there resumes, and is no jump either.
    game.PressKey(Engine::KeyCode::Escape);
    ASSERT_TRUE(behaviour.IsPaused());
    Tap(game, behaviour.TopMenu->Shop);
    EXPECT_FALSE(game.IsOpen<ShopScreen>());
    EXPECT_FALSE(behaviour.IsPaused());
    for (int frame = 0; frame < 10; ++frame) {
        game.Frame();
        ASSERT_FALSE(Moves().IsJumping());
    }
}

TEST_F(GameSessionTest, EscWithAScreenOpenBelongsToTheScreen)
{
    game.PressKey(Engine::KeyCode::Escape);
    auto& behaviour = *game.world.FindObjectOfType<GameManagerBehaviour>();
    EXPECT_FALSE(behaviour.IsPaused());
    EXPECT_TRUE(game.IsOpen<MainScreen>()) << "Back leaves the main screen where it is";
}

TEST_F(GameSessionTest, TheMainScreenShownFrameAfterFrameAsksNothingOfTheHeap)
{
    // Between levels the game waits on the main screen, whose level list and the screen check of the
    // game's own behaviour run every frame.
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    ASSERT_TRUE(game.IsOpen<MainScreen>());
    // A second passes before counting starts, so that what the first frames allocate is left out.
    // The two seconds after it must then add nothing at all.
    game.RunFor(1.0F);
    const std::uint64_t before = Testing::AllocationCount();
    game.RunFor(2.0F);
    EXPECT_EQ(Testing::AllocationCount() - before, 0U);
    EXPECT_TRUE(game.IsOpen<MainScreen>());
}

TEST(GameSessionWithoutScene, NoLevelStartsOrEndsWithoutTheScenesComponent)
{
    Testing::GameSceneFixture game;
    // The services are initialised but the scene is not started, so the manager has no scene
    // component to work with. The three calls must then change nothing: the stage given to
    // StartGame is not even kept as the last one, which leaves RestartGame with nothing to start.
    game.Context().PostStartInitialization();
    game.Manager().StartGame(EmptyStage(10));
    game.Manager().EndGameFailed();
    game.Manager().RestartGame();
    EXPECT_FALSE(game.Manager().IsRunning());
    EXPECT_EQ(game.Manager().LastStage(), nullptr);
    EXPECT_EQ(game.Model().Coins(), 0);
}

} // namespace
