/*
 * Tests the bot's planner on hand-built scenes, without a game world. Helpers make a runner and
 * item triggers with their scores, and a table of layouts pairs each scene with the row and jump
 * that Decide must answer. Two further tests cover a runner already in the air and the scores
 * ScorePlan gives to single plans. The boxes are copies of the game's sizes, so they have to
 * follow when those change.
 */
#include "bot/RunPlanner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Bot::Box;
using Bot::RunDecision;
using Bot::RunnerState;
using Bot::RunPlanner;
using Bot::SeenItem;

// The runner as the game scene makes it: standing at x 0 in row 2 of five rows one apart, at the first
// level's speed and jump.
RunnerState Runner(std::int32_t row = 2)
{
    // Fields not set here keep the defaults of RunnerState. Row 2 gives z 2.5 and a box from 2.25
    // to 2.75, while an item in row 1 ends at 1.8, so a runner in the middle of its row touches
    // nothing in the next one.
    RunnerState runner;
    const float z = 0.5F + static_cast<float>(row);
    runner.box = {-0.3F, 0.3F, 0.05F, 0.85F, z - 0.25F, z + 0.25F};
    runner.row = row;
    return runner;
}

// Item triggers as the game's templates make them, `ahead` in front of the runner in runner row `row`.
// A floating obstacle's trigger reaches down to 0.98 at the lowest of its bob: 0.13 over the runner's
// head.
enum class Kind { Obstacle, Hole, Coin, FloatingCoin, FloatingObstacle, FloatingObstacleAtItsLowest };

SeenItem Item(Kind kind, float ahead, std::int32_t row)
{
    const float z = 0.5F + static_cast<float>(row);
    // Each box lists its low and high x, y and z, followed by the score for meeting it, which is
    // negative for harm. A hole's trigger tops out at 0.2, above the runner's feet at 0.05, so a
    // runner on the ground meets it and one in the air can clear it.
    switch (kind) {
    case Kind::Obstacle: return {{ahead - 0.4F, ahead + 0.4F, 0.0F, 0.8F, z - 0.3F, z + 0.3F}, -1000.0F};
    case Kind::Hole: return {{ahead - 0.5F, ahead + 0.5F, -0.1F, 0.2F, z - 0.3F, z + 0.3F}, -3000.0F};
    case Kind::Coin: return {{ahead - 0.35F, ahead + 0.35F, 0.15F, 0.85F, z - 0.3F, z + 0.3F}, 10.0F};
    case Kind::FloatingCoin: return {{ahead - 0.35F, ahead + 0.35F, 1.05F, 1.75F, z - 0.3F, z + 0.3F}, 10.0F};
    case Kind::FloatingObstacle: return {{ahead - 0.4F, ahead + 0.4F, 1.1F, 1.9F, z - 0.3F, z + 0.3F}, -1000.0F};
    case Kind::FloatingObstacleAtItsLowest:
        return {{ahead - 0.4F, ahead + 0.4F, 0.98F, 1.78F, z - 0.3F, z + 0.3F}, -1000.0F};
    }
    return {};
}

std::vector<SeenItem> Wall(Kind kind, float ahead)
{
    // Filling all five rows leaves no row to dodge into, so only a jump gets past.
    std::vector<SeenItem> wall;
    for (std::int32_t row = 0; row < 5; ++row) {
        wall.push_back(Item(kind, ahead, row));
    }
    return wall;
}

struct Layout {
    std::string what;
    std::vector<SeenItem> items;
    std::int32_t row;
    bool jump;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of Layout;
// failures then show the case by its description.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.what; }

class RunPlannerDecides : public ::testing::TestWithParam<Layout> {};

TEST_P(RunPlannerDecides, AsAPlayerWould)
{
    // The planner is new for each case, so no earlier decision can influence the answer. Where two
    // rows are equally good the table still expects one: with a lone obstacle in row 2, rows 1 and
    // 3 are both free and the answer must be 1.
    const Layout& layout = GetParam();
    RunPlanner planner;
    const RunDecision decision = planner.Decide(Runner(), layout.items);
    EXPECT_EQ(decision.targetRow, layout.row) << layout.what;
    EXPECT_EQ(decision.jump, layout.jump) << layout.what;
}

// At the first level's speed a jump started now is highest about 3.1 ahead.
INSTANTIATE_TEST_SUITE_P(Layouts, RunPlannerDecides,
    ::testing::Values(Layout{"nothing ahead: stay", {}, 2, false},
        Layout{"an obstacle in the row: change rows rather than jump", {Item(Kind::Obstacle, 3.1F, 2)}, 1, false},
        Layout{"a hole in the row and an obstacle below: go up",
            {Item(Kind::Hole, 3.0F, 2), Item(Kind::Obstacle, 3.0F, 1)}, 3, false},
        Layout{"a wall of obstacles at the top of a jump: jump now", Wall(Kind::Obstacle, 3.1F), 2, true},
        Layout{"a wall of holes at the top of a jump: jump now", Wall(Kind::Hole, 3.1F), 2, true},
        Layout{"a wall still a second away: not yet", Wall(Kind::Obstacle, 8.0F), 2, false},
        Layout{"a wall a little beyond the top of a jump: wait for the middle of the span that clears it",
            Wall(Kind::Obstacle, 4.1F), 2, false},
        Layout{"coins a row up: fetch them", {Item(Kind::Coin, 4.0F, 3), Item(Kind::Coin, 6.0F, 3)}, 3, false},
        Layout{"a floating coin at the top of a jump: jump for it", {Item(Kind::FloatingCoin, 3.1F, 2)}, 2, true},
        Layout{"a floating obstacle overhead: run under it", {Item(Kind::FloatingObstacle, 3.1F, 2)}, 2, false},
        Layout{"a floating obstacle close overhead at the lowest of its bob: still run under it",
            {Item(Kind::FloatingObstacleAtItsLowest, 1.5F, 2)}, 2, false},
        Layout{"a floating coin under a floating obstacle: leave it",
            {Item(Kind::FloatingCoin, 3.1F, 2), Item(Kind::FloatingObstacle, 3.1F, 2)}, 2, false}),
    [](const ::testing::TestParamInfo<Layout>& param) { return "Case" + std::to_string(param.index); });

TEST(RunPlanner, NeverAsksForAJumpWhileOneIsUnderWay)
{
    RunnerState runner = Runner();
    // The box has to rise with the lift, here to between 0.65 and 1.45, or the runner would be in
    // the air by one field and on the ground by another. The same wall makes a standing runner
    // jump.
    runner.jumpElapsed = 0.1F;
    runner.lift = 0.6F;
    runner.box.minY += runner.lift;
    runner.box.maxY += runner.lift;
    RunPlanner planner;
    EXPECT_FALSE(planner.Decide(runner, Wall(Kind::Obstacle, 3.1F)).jump);
}

TEST(RunPlanner, ScoresHarmOnlyWhereTheRunnerMeetsIt)
{
    RunPlanner planner;
    const RunnerState runner = Runner();
    const std::vector<SeenItem> wall = Wall(Kind::Obstacle, 3.1F);
    // The last argument is when to jump: -1 for not at all, 0 for now. One obstacle scores -1000,
    // so anything below -999 means the wall was hit.
    EXPECT_LT(planner.ScorePlan(runner, wall, 2, -1), -999.0F) << "running into the wall";
    EXPECT_EQ(planner.ScorePlan(runner, wall, 2, 0), 0.0F) << "jumping it now";
    EXPECT_LT(planner.ScorePlan(runner, wall, 2, 30), -999.0F) << "jumping half a second late";
    const std::vector<SeenItem> coins{Item(Kind::Coin, 4.0F, 4)};
    EXPECT_EQ(planner.ScorePlan(runner, coins, 4, -1), 10.0F) << "two rows up in time";
    EXPECT_EQ(planner.ScorePlan(runner, coins, 2, -1), 0.0F) << "staying";
    EXPECT_EQ(planner.ScorePlan(runner, coins, 4, 0), 0.0F) << "over the coin in a jump";
}

} // namespace
