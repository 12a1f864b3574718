#include "support/GameSceneFixture.h"

#include "support/AllocationCount.h"

#include "bot/Autoplay.h"
#include "bot/RunwayView.h"

#include "engine/core/World.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/Settings.h"
#include "gameplay/GameManager.h"
#include "gameplay/Runway.h"
#include "screens/LevelFailedScreen.h"
#include "screens/MainScreen.h"
#include "screens/PurchaseResultScreen.h"
#include "services/PaymentManager.h"
#include "services/SimplePayments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Testing::GameSceneFixture;

// The rows of one stage for levels `minLevel` to `maxLevel`: `cells` puts a code into (grid row,
// column) cells, and every row ends in the finish line at `length`. Grid row 4 is the runner's row 0;
// the runner starts in grid row 2.
std::string StageRows(const std::map<std::pair<int, int>, std::string>& cells, int length, int id = 1, int minLevel = 0,
    int maxLevel = 999999)
{
    std::string rows;
    for (int row = 0; row < 5; ++row) {
        std::vector<std::string> columns(static_cast<std::size_t>(length) + 1);
        for (const auto& [place, code] : cells) {
            if (place.first == row) {
                columns.at(static_cast<std::size_t>(place.second)) = code;
            }
        }
        columns.back() = "F";
        std::string join;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            join += (c == 0 ? "" : ";") + columns[c];
        }
        rows += row == 0 ? R"({"id":)" + std::to_string(id) + R"(,"minLevel":)" + std::to_string(minLevel)
                + R"(,"maxLevel":)" + std::to_string(maxLevel) + R"(,"columnJoin":")"
                         : R"(,{"columnJoin":")";
        rows += join + "\"}";
    }
    return rows;
}

// The stage table of one stage for every level.
std::string StageTable(const std::map<std::pair<int, int>, std::string>& cells, int length)
{
    return "[" + StageRows(cells, length) + "]";
}

// Codes across all five rows at each of the columns.
void Wall(std::map<std::pair<int, int>, std::string>& cells, const std::string& code,
    std::initializer_list<int> columns)
{
    for (const int column : columns) {
        for (int row = 0; row < 5; ++row) {
            cells[{row, column}] = code;
        }
    }
}

std::map<std::string, std::string> Tables(const std::string& stages)
{
    auto tables = Testing::SessionTables();
    tables["stage"] = stages;
    return tables;
}

Engine::Settings Ads(Engine::AdNetworkMode mode)
{
    Engine::Settings settings;
    settings.AdNetwork = mode;
    return settings;
}

// The game scene with the bot at the keys.
class AutoplayTest : public ::testing::Test {
protected:
    void Start(const std::string& stages, Engine::Settings settings = {})
    {
        game = std::make_unique<GameSceneFixture>(Tables(stages), std::move(settings));
        game->Start();
        bot = std::make_unique<Bot::Autoplay>(game->world, game->input, false);
    }

    // Frames with the bot until `done` holds; false when it never did within `seconds`.
    bool PlayUntil(const std::function<bool()>& done, float seconds)
    {
        const int frames = static_cast<int>(seconds / GameSceneFixture::FrameTime);
        for (int i = 0; i < frames; ++i) {
            bot->BeforeFrame();
            game->Frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }
    bool PlayUntilLogged(const std::string& line, float seconds)
    {
        return PlayUntil([&] { return game->log.Contains(line); }, seconds);
    }

    std::unique_ptr<GameSceneFixture> game;
    std::unique_ptr<Bot::Autoplay> bot;
};

TEST_F(AutoplayTest, PlaysFromTheMainScreenThroughALevelUnhurt)
{
    std::map<std::pair<int, int>, std::string> cells;
    cells[{2, 16}] = "A1"; // in the runner's row: dodged
    cells[{1, 24}] = "H";
    cells[{3, 24}] = "H";
    Wall(cells, "H", {32}); // jumped
    Wall(cells, "A1", {44}); // jumped
    for (int column = 52; column < 57; ++column) {
        cells[{0, column}] = "C"; // fetched from the far row
    }
    cells[{2, 64}] = "C1";
    cells[{2, 66}] = "AF"; // run under
    Start(StageTable(cells, 72));

    ASSERT_TRUE(PlayUntilLogged("Finisher. End game", 30.0F)) << "the bot pressed Play and reached the finish";
    EXPECT_TRUE(game->log.Contains("OnPlayButtonClicked"));
    EXPECT_FALSE(game->log.Contains("Hurtable with damage 1 and type ObstacleOne"));
    EXPECT_FALSE(game->log.Contains("Hurtable with damage 0 and type Hole"));
    EXPECT_FALSE(game->log.Contains("Hurtable with damage 1 and type FloatingObstacle"));
    EXPECT_EQ(game->Model().CurrentHealthPoints(), 3);
    EXPECT_GE(game->Model().CurrentStageCoins(), 5) << "the coins of the far row";

    ASSERT_TRUE(PlayUntil([&] { return game->Model().CurrentLevel() == 1 && game->Manager().IsRunning(); }, 10.0F))
        << "the success screen was left for the next level";
    EXPECT_GT(game->Model().Coins(), 0) << "continue credited the coins";
}

TEST_F(AutoplayTest, RunsUnderFloatingObstaclesWhereverTheirBobIs)
{
    // Walls longer than a jump whose one gap is a tunnel of floating obstacles in the runner's row. The
    // floating obstacles bob together on the physics clock, and the tunnels are so far apart that the
    // runner meets them at every height of the bob. At the lowest the room over the runner's head is
    // less than a jump's timing needs, but a runner on the ground still passes under.
    std::map<std::pair<int, int>, std::string> cells;
    for (int start = 16; start < 150; start += 19) {
        for (int column = start; column < start + 10; ++column) {
            Wall(cells, "A1", {column});
            cells[{2, column}] = "AF";
        }
    }
    Start(StageTable(cells, 160));
    // At the top speed, where the jump is shortest and a row change comes late.
    while (game->Model().CurrentLevel() < 40) {
        game->Model().IncLevel();
    }

    ASSERT_TRUE(PlayUntilLogged("Finisher. End game", 40.0F)) << "the runner is unhurt, so nothing holds it up";
    EXPECT_FALSE(game->log.Contains("Hurtable with damage 1 and type FloatingObstacle"));
    EXPECT_FALSE(game->log.Contains("Hurtable with damage 1 and type ObstacleOne"));
}

// A stage that cannot be passed: obstacles in every row for longer than any jump.
std::string DeadlyStage()
{
    std::map<std::pair<int, int>, std::string> cells;
    Wall(cells, "A1", {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
    return StageTable(cells, 60);
}

TEST_F(AutoplayTest, OnTheFailedScreenRevivesWithCoinsFirstThenByAdvertisementElseLetsTheTimeRunOut)
{
    struct Case {
        const char* what;
        std::int32_t coins;
        Engine::AdNetworkMode ads;
        const char* outcome;
        const char* press;
    };
    for (const Case& c : {Case{"coins enough", 100, Engine::AdNetworkMode::Normal, "Game continue",
                              "Autoplay presses Revive With Coins"},
             Case{"no coins, an advertisement", 0, Engine::AdNetworkMode::Normal, "OnVideoRewardClaimed",
                 "Autoplay presses Revive With Video"},
             Case{"neither", 0, Engine::AdNetworkMode::FailLoad, "Game end", nullptr}}) {
        game.reset();
        Start(DeadlyStage(), Ads(c.ads));
        game->Model().AddCoins(c.coins);
        ASSERT_TRUE(PlayUntilLogged("player died", 30.0F)) << c.what;
        ASSERT_TRUE(PlayUntilLogged(c.outcome, 20.0F)) << c.what;
        if (c.press != nullptr) {
            EXPECT_TRUE(game->log.Contains(c.press)) << c.what;
            EXPECT_FALSE(game->log.Contains("Game end")) << c.what;
            EXPECT_TRUE(PlayUntilLogged("Game continue", 2.0F)) << c.what;
        } else {
            EXPECT_FALSE(game->log.Contains("Game continue")) << c.what;
            EXPECT_TRUE(PlayUntil([&] { return game->Manager().IsRunning(); }, 10.0F))
                << c.what << ": back on the main screen, the bot plays again";
        }
    }
}

TEST_F(AutoplayTest, ClosesAnAdvertisementOnlyOnceItsCloseButtonWorks)
{
    Start(DeadlyStage());
    ASSERT_TRUE(PlayUntilLogged("Autoplay presses Revive With Video", 40.0F));
    const auto& ads = game->presentation->AdNetwork();
    ASSERT_TRUE(PlayUntil([&] { return ads.Showing() != Engine::LocalAdNetwork::Show::None; }, 1.0F));
    EXPECT_TRUE(PlayUntil([&] { return ads.Showing() == Engine::LocalAdNetwork::Show::None; }, 10.0F));
    EXPECT_TRUE(game->log.Contains("Autoplay presses Close Advertisement"));
    EXPECT_FALSE(game->log.Contains("Game end")) << "the countdown waits behind the advertisement";
}

TEST_F(AutoplayTest, ConfirmsTheStoresPanel)
{
    Start(DeadlyStage());
    game->RunFor(1.0F);
    ASSERT_TRUE(game->Context().PaymentManager().Payments().Buy("coin_01"));
    const std::int32_t before = game->Model().Coins();
    EXPECT_TRUE(PlayUntil([&] { return game->Model().Coins() > before; }, 5.0F));
    EXPECT_TRUE(game->log.Contains("Autoplay presses Confirm Purchase"));
}

TEST_F(AutoplayTest, LeavesAScreenItDoesNotPlayWithBackAndPlaysOn)
{
    Start(DeadlyStage());
    game->Popups().Open<PurchaseCompleteScreen>();
    game->Frame();
    ASSERT_TRUE(game->IsOpen<PurchaseCompleteScreen>());
    EXPECT_TRUE(PlayUntil([&] { return !game->IsOpen<PurchaseCompleteScreen>(); }, 3.0F));
    EXPECT_TRUE(game->log.Contains("Autoplay presses Back"));
    EXPECT_TRUE(PlayUntilLogged("OnPlayButtonClicked", 3.0F)) << "the main screen under it";
}

TEST_F(AutoplayTest, TheViewOfAJumpFollowsTheRunnersArcFromThePress)
{
    Start(DeadlyStage());
    game->Press(game->Popups().Get<MainScreen>().PlayButton);
    game->RunFor(1.0F);
    Bot::RunwayView view;
    Bot::RunnerState runner;
    std::vector<Bot::SeenItem> items;
    game->input.InjectKeyDown(Engine::KeyCode::Space);
    game->Frame();
    game->input.InjectKeyUp(Engine::KeyCode::Space);
    view.JumpPressed(game->world.GetTime().FixedTime());
    // The arc's first steps leave the runner on the ground, where its height alone cannot say how far
    // into the jump it is.
    int frames = 0;
    for (; frames < 60; ++frames) {
        game->Frame();
        ASSERT_TRUE(view.Read(game->world, runner, items));
        if (runner.jumpElapsed < 0.0F) {
            break;
        }
        // The last step taken was one step before the next.
        const float into = runner.jumpElapsed - runner.physicsStep;
        const float expected = into < 0.0F ? 0.0F : runner.jumpHeight * std::sin(into / runner.jumpTime * 3.1415927F);
        EXPECT_NEAR(runner.lift, expected, 0.01F) << "frame " << frames << ", " << runner.jumpElapsed << " s in";
    }
    EXPECT_NEAR(static_cast<float>(frames) * GameSceneFixture::FrameTime, runner.jumpTime, 0.05F)
        << "the view sees the jump for as long as it lasts";
}

TEST_F(AutoplayTest, TheViewOfAFloatingItemCoversItsBob)
{
    // The bob is 0.12 either way of the middle: a floating obstacle's trigger (0.8 high, its middle at
    // 1.5) may be anywhere from 0.98 to 2.02 when the runner meets it, and a floating coin's (0.7 high,
    // its middle at 1.4) is surely between 1.17 and 1.63.
    std::map<std::pair<int, int>, std::string> cells;
    cells[{2, 14}] = "AF";
    cells[{0, 14}] = "C1";
    Start(StageTable(cells, 40));
    game->Press(game->Popups().Get<MainScreen>().PlayButton);
    game->RunFor(0.5F);
    Bot::RunwayView view;
    Bot::RunnerState runner;
    std::vector<Bot::SeenItem> items;
    // Most of a bob, which lasts 1.67 s, while the items come up to the runner.
    for (int frame = 0; frame < 80; ++frame) {
        game->Frame();
        ASSERT_TRUE(view.Read(game->world, runner, items)) << "frame " << frame;
        ASSERT_EQ(items.size(), 2U) << "frame " << frame;
        for (const Bot::SeenItem& item : items) {
            EXPECT_NEAR(item.box.minY, item.Harmful() ? 0.98F : 1.17F, 0.001F) << "frame " << frame;
            EXPECT_NEAR(item.box.maxY, item.Harmful() ? 2.02F : 1.63F, 0.001F) << "frame " << frame;
        }
    }
}

TEST_F(AutoplayTest, ReadingTheRunAndChoosingAllocateNothingInASteadyRun)
{
    // Frame costs are measured with the bot playing, so its own work must not add allocations to them.
    // (What the input queue does with its presses is the input's own business.)
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    std::map<std::pair<int, int>, std::string> cells;
    for (int column = 14; column < 120; column += 6) {
        cells[{column % 5, column}] = "A1";
        cells[{(column + 2) % 5, column}] = "C";
        cells[{(column + 4) % 5, column + 3}] = "H";
    }
    Start(StageTable(cells, 130));
    ASSERT_TRUE(PlayUntilLogged("OnPlayButtonClicked", 5.0F));
    Bot::RunwayView view;
    Bot::RunPlanner planner;
    Bot::RunnerState runner;
    std::vector<Bot::SeenItem> items;
    items.reserve(256);
    // Finding the runner walks the scene once.
    ASSERT_TRUE(view.Read(game->world, runner, items));
    std::uint64_t allocations = 0;
    int busyFrames = 0;
    for (int frame = 0; frame < 900; ++frame) {
        const std::uint64_t before = Testing::AllocationCount();
        if (view.Read(game->world, runner, items)) {
            (void)planner.Decide(runner, items);
        }
        allocations += Testing::AllocationCount() - before;
        busyFrames += items.empty() ? 0 : 1;
        bot->BeforeFrame();
        game->Frame();
    }
    EXPECT_FALSE(game->log.Contains("Finisher. End game")) << "the frames counted were all of the run";
    EXPECT_GT(busyFrames, 600) << "items lay ahead";
    EXPECT_EQ(allocations, 0U);
}

// Holes to dodge and jump, obstacles of random looks, gems, health and coins to take, over many lanes;
// `pickups` more coins and gems between them.
std::map<std::pair<int, int>, std::string> RunOfEverything(int pickups)
{
    std::map<std::pair<int, int>, std::string> cells;
    for (int column = 16; column < 230; column += 7) {
        cells[{column % 5, column}] = column % 3 == 0 ? "A1" : "H";
        cells[{(column + 2) % 5, column + 3}] = "W";
        cells[{(column + 3) % 5, column + 2}] = "C";
        if (column % 5 == 0) {
            cells[{(column + 4) % 5, column + 5}] = "HP";
        }
        for (int extra = 0; extra < pickups; ++extra) {
            cells[{(column + 1 + extra) % 5, column + 4 + extra % 2}] = extra % 2 == 0 ? "C" : "W";
        }
    }
    Wall(cells, "H", {100, 180});
    return cells;
}

TEST_F(AutoplayTest, EveryLevelFromTheFirstAsksNothingOfTheHeapThroughRecyclesAndPickups)
{
    // Lane items are copies of templates that pickups and recycling destroy again; the engine keeps
    // the memory that destroyed objects leave, and a level's start makes room, in the world and in what
    // draws it, for the most items its stage can have alive at once. So after its first second a level,
    // with everything a frame does around it (the bot, input, physics, logging, the screens' handlers),
    // asks nothing of the heap: the first of a run, the same level again, and a level with more items
    // alive at once than any before.
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    struct Case {
        const char* what;
        int pickupsFirst;
        int pickupsLater;
    };
    const auto running = [this] { return game->Manager().IsRunning(); };
    // Plays the running level to its end, counting from its first second on, as the game benchmark
    // does: its start lays out all lanes.
    const auto countLevel = [&](const std::string& what, std::int32_t clearedLevel, int pickups) {
        SCOPED_TRACE(what);
        constexpr int SettleFrames = 60;
        const auto* runway = game->world.FindObjectOfType<Runway>();
        ASSERT_NE(runway, nullptr);
        game->log.SetRecording(false);
        std::uint64_t allocations = 0;
        int counted = 0;
        std::int32_t firstOrder = 0;
        std::int32_t gemsAtFirst = 0;
        std::int32_t coinsAtFirst = 0;
        std::int32_t coinsAtLast = 0;
        for (int frame = 0; frame < 20000 && running(); ++frame) {
            if (frame == SettleFrames) {
                firstOrder = runway->NextOrderId();
                gemsAtFirst = game->Model().GetPlayer().Gems();
                coinsAtFirst = game->Model().CurrentStageCoins();
            }
            const std::uint64_t before = Testing::AllocationCount();
            bot->BeforeFrame();
            game->Frame();
            const std::uint64_t allocated = Testing::AllocationCount() - before;
            // The frame that ends the level opens the next screen: no longer the running game.
            if (frame >= SettleFrames && running()) {
                allocations += allocated;
                ++counted;
                coinsAtLast = game->Model().CurrentStageCoins();
            }
        }
        game->log.SetRecording(true);
        EXPECT_EQ(game->Model().CurrentLevel(), clearedLevel) << "the counted play cleared the level";
        EXPECT_GT(counted, 1000);
        EXPECT_GT(runway->NextOrderId() - firstOrder, 5) << "lanes were recycled";
        if (pickups > 0) {
            EXPECT_GT(game->Model().GetPlayer().Gems() - gemsAtFirst, 10) << "gems were picked up";
            EXPECT_GT(coinsAtLast - coinsAtFirst, 10) << "coins were picked up";
        }
        EXPECT_EQ(allocations, 0U) << "over " << counted << " frames";
    };
    for (const Case& c : {Case{"the same level again", 4, 4}, Case{"a level with more items at once", 0, 4}}) {
        game.reset();
        Start("[" + StageRows(RunOfEverything(c.pickupsFirst), 240, 1, 0, 0) + ","
            + StageRows(RunOfEverything(c.pickupsLater), 240, 2, 1, 999999) + "]");
        ASSERT_TRUE(PlayUntil(running, 10.0F)) << c.what;
        countLevel(std::string(c.what) + ": the first level", 1, c.pickupsFirst);
        ASSERT_TRUE(PlayUntil(running, 30.0F)) << c.what << ": the next level starts";
        countLevel(std::string(c.what) + ": the next level", 2, c.pickupsLater);
    }
}

TEST_F(AutoplayTest, PressesNothingOnceStopped)
{
    Start(DeadlyStage());
    bot->Stop("the player took over");
    EXPECT_FALSE(bot->Active());
    EXPECT_FALSE(PlayUntilLogged("OnPlayButtonClicked", 3.0F));
    EXPECT_TRUE(game->Popups().Get<MainScreen>().IsActiveAndEnabled());
}

} // namespace
