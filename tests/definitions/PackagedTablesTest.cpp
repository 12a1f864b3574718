/*
 * Loads the tables from the assets folder through the real factory and checks their content
 * against the rules of play. The fixture drives the load once per test and hands over the
 * definitions; the tests then examine the catalogue, the shape and running time of the stages, and
 * how hazards grow between the lowest and highest levels. The fake service is there to show that
 * no table had to be requested.
 */
#include "definitions/DefinitionsFactory.h"
#include "definitions/GridObject.h"

#include "definitions/FakeSpreadsheetService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace Corvane::Definitions;

// The runner's tuning in the game's templates: the stage lengths are made for it.
constexpr float StartVelocity = 8.0F;
constexpr float VelocityStep = 0.25F;
constexpr float MaxVelocity = 16.0F;
constexpr float ColumnDistance = 2.0F;

// Distance over velocity, with the velocity rising by level up to its ceiling. Level 32 reaches it
// (8 + 0.25 * 32 = 16), where 240 columns take 240 * 2 / 16 = 30 seconds; at level 0 they take 60.
float SecondsToRun(const Stage& stage, std::int32_t level)
{
    const float velocity = std::clamp(StartVelocity + VelocityStep * static_cast<float>(level), StartVelocity,
        MaxVelocity);
    return static_cast<float>(stage.ColumnCount()) * ColumnDistance / velocity;
}

class PackagedTables : public testing::Test {
protected:
    void SetUp() override
    {
        _factory.CallDrive();
        // A fatal failure in SetUp keeps the test body from running, so an unfinished load never
        // gets as far as the checks on _definitions.
        ASSERT_TRUE(_factory.IsDone());
        ASSERT_TRUE(_service.Requested.empty());
        _definitions = _factory.GetDefinitions();
    }

    Engine::ResourceStore _store{std::filesystem::path(ZAREZORA_SOURCE_DIR) / "assets/Resources"};
    TestSupport::FakeSpreadsheetService _service;
    // Declared after the store and the service because members are initialised in declaration
    // order and the constructor is given both.
    DefinitionsFactory _factory{_store, _service};
    std::shared_ptr<Definitions> _definitions;
};

TEST_F(PackagedTables, GameRowAndCatalogue)
{
    const Game& game = _definitions->GameDefinition();
    EXPECT_EQ(game.HitPoints(), 3);
    const std::set<std::string> shop{"california", "sashimi", "shrimp", "uramaki"};
    EXPECT_FALSE(shop.contains(game.DefaultSkinCode()));
    EXPECT_EQ(game.DefaultSkinCode(), "nigiri");
    ASSERT_TRUE(_definitions->IsSkin(game.DefaultSkinCode()));
    EXPECT_EQ(_definitions->GetSkin(game.DefaultSkinCode()).Conins(), 0);

    std::vector<std::string> codes;
    // Starting from 0 makes the first shop price positive, and each later one must be higher than
    // the one before.
    std::int32_t previousPrice = 0;
    for (const auto& [code, skin] : _definitions->Skins()) {
        codes.push_back(code);
        if (code != game.DefaultSkinCode()) {
            EXPECT_GT(skin->Conins(), previousPrice) << code;
            previousPrice = skin->Conins();
        }
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"nigiri", "california", "sashimi", "shrimp", "uramaki"}));
}

TEST_F(PackagedTables, StagesEndAtTheirFinishLineAndServeEveryLevelInThirtyToNinetySeconds)
{
    ASSERT_GE(_definitions->Stages().size(), 30U);
    std::set<std::string_view> usedCodes;
    for (const auto& stage : _definitions->Stages()) {
        std::int32_t lastColumn = 0;
        for (const auto& object : stage->GridObjects()) {
            usedCodes.insert(object->TypeConst());
            lastColumn = std::max(lastColumn, object->SpawnColumn());
        }
        EXPECT_GT(stage->GridLength(), 0) << stage->Id();
        // A column blocked in every row could not be passed.
        for (std::int32_t column = 0; column < stage->GridLength(); ++column) {
            std::size_t blocked = 0;
            for (const auto& object : stage->ObjectsInColumn(column)) {
                const auto code = object->TypeConst();
                // Each test adds 0 or 1, so the hazards of one column are counted over its rows;
                // four may be blocked, five may not.
                blocked += code == GridObject::TYPE_OBSTACLE_ONE || code == GridObject::TYPE_FLOATING_OBSTACLE
                    || code == GridObject::TYPE_HOLE;
            }
            EXPECT_LT(blocked, 5U) << "stage " << stage->Id() << " column " << column;
        }
        EXPECT_EQ(stage->GridLength(), lastColumn) << "stage " << stage->Id() << " has cells after its finish line";
        // gridLength is the index of the finish column itself, which is why the loop above stops
        // before it and the five closing objects are looked up there.
        const auto finish = stage->GetObjectForColumn(stage->GridLength());
        EXPECT_EQ(finish.size(), 5U) << "stage " << stage->Id() << " should close every row";
        // The velocity no longer changes from level 32 on, so capping a wide range at level 200
        // still tests the highest speed.
        for (const std::int32_t level : {stage->MinLevel(), std::min(stage->MaxLevel(), 200)}) {
            const float seconds = SecondsToRun(*stage, level);
            EXPECT_GE(seconds, 30.0F) << "stage " << stage->Id() << " level " << level;
            EXPECT_LE(seconds, 90.0F) << "stage " << stage->Id() << " level " << level;
        }
    }
    EXPECT_EQ(usedCodes.size(), GridObject::AllTypes.size());

    // Bands of rising difficulty: no level without a stage, and a stage open to every higher level.
    for (std::int32_t level = 0; level <= 2000; ++level) {
        EXPECT_FALSE(_definitions->GetAvailableStagesForLevel(level).empty()) << level;
    }
    EXPECT_FALSE(_definitions->GetAvailableStagesForLevel(999999).empty());
    EXPECT_FALSE(_definitions->GetAvailableStagesForLevel(5000000).empty());
}

// Obstacles and holes get denser as the bands rise.
TEST_F(PackagedTables, HazardsGrowDenserWithTheLevel)
{
    auto hazardsPerColumn = [](const Stage& stage) {
        std::size_t hazards = 0;
        for (const auto& object : stage.GridObjects()) {
            const auto code = object->TypeConst();
            hazards += code == GridObject::TYPE_OBSTACLE_ONE || code == GridObject::TYPE_FLOATING_OBSTACLE
                || code == GridObject::TYPE_HOLE;
        }
        return static_cast<double>(hazards) / stage.ColumnCount();
    };
    const auto easiest = _definitions->GetAvailableStagesForLevel(0);
    const auto hardest = _definitions->GetAvailableStagesForLevel(999999);
    double easy = 0;
    double hard = 0;
    for (const auto& stage : easiest) {
        // Each stage adds its share of the mean, so no division is left for after the loop and an
        // empty list divides nothing.
        easy += hazardsPerColumn(*stage) / static_cast<double>(easiest.size());
    }
    for (const auto& stage : hardest) {
        hard += hazardsPerColumn(*stage) / static_cast<double>(hardest.size());
    }
    EXPECT_GT(hard, 2 * easy);
}

} // namespace
