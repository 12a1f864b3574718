/*
 * Checks how stage columns become items on a lane, from the text codes of the kinds through
 * placing to pickup and floating. PlacerTest extends the fixture's world with shield and hole
 * generators; its tests mostly hand a column to GenerateItems and then read the lane's child
 * objects, while the random generator is also called directly. Generators are added before the
 * first GenerateItems call, because that call is where a duplicate kind is refused. FloatableTest
 * builds a separate world for each run and compares the heights recorded frame by frame.
 */
#include "GameplayFixture.h"

#include "gameplay/Finisher.h"
#include "gameplay/Floatable.h"
#include "gameplay/Hurtable.h"
#include "gameplay/LaneItemTypeExtensions.h"
#include "gameplay/RandomOneGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using Corvane::Definitions::Coin;
using Corvane::Definitions::FloatingObstacle;
using Corvane::Definitions::Hole;
using Corvane::Definitions::Shield;
using Engine::Vector3;
using GameplayTest::GridObjectList;
using GameplayTest::RunwayWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(LaneItemTypeExtensions, CodesAndKindsMapBothWays)
{
    struct Case {
        const char* code;
        LaneItemType type;
    };
    const std::vector<Case> cases{{"C", LaneItemType::Coin}, {"C1", LaneItemType::FloatingCoin},
        {"H", LaneItemType::Hole}, {"HP", LaneItemType::HP}, {"CM", LaneItemType::CoinMagnet},
        {"W", LaneItemType::Wasabi}, {"S", LaneItemType::Shield}, {"A1", LaneItemType::ObstacleOne},
        {"AF", LaneItemType::FloatingObstacle}, {"F", LaneItemType::FinishLine}};
    for (const Case& c : cases) {
        // Each row is checked in both directions, so two kinds of the table sharing one code would
        // fail here. "C" and "C1" give different kinds, which shows that a code is matched whole
        // and not by its first letter.
        EXPECT_EQ(LaneItemTypeExtensions::FromString(c.code), c.type) << c.code;
        EXPECT_EQ(LaneItemTypeExtensions::ToString(c.type), std::optional<std::string_view>(c.code)) << c.code;
    }
    EXPECT_THROW(static_cast<void>(LaneItemTypeExtensions::FromString("X")), std::out_of_range);
    EXPECT_THROW(static_cast<void>(LaneItemTypeExtensions::FromString("c")), std::out_of_range) << "codes are exact";
    // Unknown input is handled differently in the two directions: an unknown code throws, while a
    // value without a code gives nullopt and leaves the decision to the caller.
    EXPECT_EQ(LaneItemTypeExtensions::ToString(static_cast<LaneItemType>(42)), std::nullopt);
}

// A placer with generators for coins, shields (several looks), holes and floating obstacles.
class PlacerTest : public RunwayWorld, public ::testing::Test {
protected:
    // RunwayWorld is the first base, so the placer already exists here and holds the coin
    // generator as entry 0; shields become entry 1 and holes entry 2. Floating obstacles get no
    // generator, which the out_of_range check below depends on.
    PlacerTest()
    {
        auto& shieldGenerator = placer->GetGameObject().AddComponent<RandomOneGenerator>();
        for (const char* look : {"ShieldA", "ShieldB", "ShieldC"}) {
            Engine::GameObject& templ = world.CreateTemplate(look);
            auto& pickable = templ.AddComponent<Pickable>();
            pickable.Type = LaneItemType::Shield;
            shieldGenerator.Templates.emplace_back(pickable);
        }
        placer->Generators.push_back({LaneItemType::Shield, shieldGenerator});
        auto& holeGenerator = placer->GetGameObject().AddComponent<SingleOneGenerator>();
        Engine::GameObject& hole = world.CreateTemplate("Hole");
        // The hole's Type is not set here, so the tests recognise a hole by its Hurtable
        // component.
        holeGenerator.Template = hole.AddComponent<Hurtable>();
        placer->Generators.push_back({LaneItemType::Hole, holeGenerator});
    }

    // Returns the lane's children in child order, including ones already marked for destruction.
    // The pointers do not keep the objects alive, so ask again after a step that may remove some.
    static std::vector<Engine::GameObject*> Children(const Lane& lane)
    {
        std::vector<Engine::GameObject*> children;
        for (std::size_t i = 0; i < lane.GetGameObject().ChildCount(); ++i) {
            children.push_back(&lane.GetGameObject().Child(i));
        }
        return children;
    }
};

TEST_F(PlacerTest, ItemsSitAtTheCentreOfTheirCellAboveTheTemplateOffset)
{
    Lane& lane = MakeLane(3, 2.0F, 5.0F);
    lane.SetOrderId(2);
    GridObjectList column;
    for (std::int32_t row = 0; row < 5; ++row) {
        column.push_back(std::make_shared<Coin>(row, 7));
    }
    placer->GenerateItems(lane, column, 2.0F, 5);
    const auto children = Children(lane);
    ASSERT_EQ(children.size(), 5U);
    // Five rows over a height of 5 make cells 1 high, and row 0 is the one with the largest z: 5 -
    // 0 - 0.5 = 4.5, down to 0.5 for row 4.
    const std::vector<float> expectedZ{4.5F, 3.5F, 2.5F, 1.5F, 0.5F};
    for (std::size_t row = 0; row < 5; ++row) {
        const Engine::GameObject& item = *children[row];
        // Column 7 at distance 2 on the lane of order 2 (6 long): 14 - 12.
        EXPECT_THAT(item.GetTransform().LocalPosition(), Vector3(2.0F, CoinLift, expectedZ[row])) << "row " << row;
        // The orders are odd, 1 for row 0 up to 9 for row 4, so items nearer the viewer draw in
        // front and the even numbers between them stay free. The runner uses even orders from 0 to
        // 8.
        EXPECT_EQ(item.GetComponent<Engine::SortingGroup>()->SortingOrder(), 2 * static_cast<int>(row) + 1);
        // Each item must know the generator that made it; entry 0 is the coin generator added by
        // the fixture.
        EXPECT_EQ(item.GetComponent<Pickable>()->Pool.Get(), placer->Generators[0].LaneItemGenerator.Get());
    }
    placer->GenerateItems(lane, {}, 2.0F, 5);
    EXPECT_EQ(Children(lane).size(), 5U) << "an empty column places nothing";
}

TEST_F(PlacerTest, EachKindComesFromItsOwnGenerator)
{
    Lane& lane = MakeLane(3, 2.0F, 5.0F);
    // Children appear in the order of the column's list, so the indices below follow hole, shield,
    // coin.
    placer->GenerateItems(lane,
        GridObjectList{std::make_shared<Hole>(1, 0), std::make_shared<Shield>(2, 1), std::make_shared<Coin>(3, 2)},
        2.0F, 5);
    const auto children = Children(lane);
    ASSERT_EQ(children.size(), 3U);
    EXPECT_NE(children[0]->GetComponent<Hurtable>(), nullptr);
    EXPECT_EQ(children[1]->GetComponent<Pickable>()->Type, LaneItemType::Shield);
    EXPECT_EQ(children[2]->GetComponent<Pickable>()->Type, LaneItemType::Coin);
    EXPECT_THROW(placer->GenerateItems(lane, GridObjectList{std::make_shared<FloatingObstacle>(0, 0)}, 2.0F, 5),
        std::out_of_range)
        << "a kind without a generator";
}

TEST_F(PlacerTest, ADuplicateKindIsRefusedOnFirstUse)
{
    // Adding the second coin entry does not throw by itself. The list is checked when
    // GenerateItems runs, even with an empty column.
    placer->Generators.push_back(placer->Generators.front());
    Lane& lane = MakeLane(3, 2.0F, 5.0F);
    try {
        placer->GenerateItems(lane, {}, 2.0F, 5);
        FAIL() << "two generators for coins";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("Coin"));
    }
}

TEST_F(PlacerTest, RandomGeneratorDrawsAmongItsLooks)
{
    auto& generator = *placer->GetGameObject().GetComponent<RandomOneGenerator>();
    Lane& lane = MakeLane(3, 2.0F, 5.0F);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 60; ++i) {
        generator.GenerateItems(lane, {0, 0, 0}, 0);
    }
    for (Engine::GameObject* item : Children(lane)) {
        ++drawn[item->Name()];
    }
    // With even draws, the chance of missing one of three looks in 60 tries is at most 3 *
    // (2/3)^60, about 8e-11, so a failure here is not bad luck.
    EXPECT_EQ(drawn.size(), 3U) << "every look comes up in 60 draws";

    // ShieldA was added first, so it is the one left. The second lane keeps the 60 earlier items
    // out of the check.
    generator.Templates.resize(1);
    Lane& other = MakeLane(1, 1.0F, 1.0F);
    for (int i = 0; i < 10; ++i) {
        generator.GenerateItems(other, {0, 0, 0}, 0);
    }
    for (Engine::GameObject* item : Children(other)) {
        EXPECT_EQ(item->Name(), "ShieldA(Clone)") << "one template is always the one";
    }
    generator.Templates.clear();
    EXPECT_THROW(generator.GenerateItems(lane, {0, 0, 0}, 0), std::logic_error);
    EXPECT_THROW(generator.ReturnToPool(*Children(lane).front()->GetComponent<Pickable>()), std::logic_error);
}

TEST_F(PlacerTest, APickupRemovesTheItemAtTheEndOfTheFrame)
{
    Lane& lane = MakeLane(3, 2.0F, 5.0F);
    placer->GenerateItems(lane, GridObjectList{std::make_shared<Coin>(0, 0)}, 2.0F, 5);
    // The Ref turns false once its object is destroyed, so it can still be tested after the step,
    // where a plain pointer would dangle.
    Engine::Ref<Pickable> coin = *Children(lane).front()->GetComponent<Pickable>();
    coin->OnPickup();
    world.Step(0.02F);
    EXPECT_FALSE(coin);
    EXPECT_TRUE(Children(lane).empty());
}

class FloatableTest : public ::testing::Test {
protected:
    // A floating item on a lane at height 1, stepped for `seconds` at `frameTime`; its height each frame.
    std::vector<float> Heights(float frameTime, float seconds)
    {
        Engine::World world;
        Engine::GameObject& lane = world.CreateGameObject("Lane");
        lane.GetTransform().SetPosition({3.0F, 1.0F, 2.0F});
        Engine::GameObject& item = lane.CreateChild("Item");
        // The item stays inactive until its fields are set, so it wakes with the final height,
        // amplitude and frequency.
        item.SetActive(false);
        auto& floatable = item.AddComponent<Floatable>();
        floatable.Height = 0.5F;
        floatable.Amplitude = 0.2F;
        floatable.Frequency = 1.0F;
        item.SetActive(true);
        std::vector<float> heights;
        for (float t = 0.0F; t < seconds; t += frameTime) {
            world.Step(frameTime);
            heights.push_back(item.GetTransform().Position().y);
        }
        // The start height is the item's own height before floating, 1 from the lane, and must not
        // drift as the item moves. The x of the lane is kept too.
        EXPECT_FLOAT_EQ(floatable.StartY(), 1.0F);
        EXPECT_FLOAT_EQ(item.GetTransform().Position().x, 3.0F);
        return heights;
    }
};

TEST_F(FloatableTest, BobsAroundItsLiftWithTheSameSizeAtAnyFrameRate)
{
    for (const float frameTime : {1.0F / 30.0F, 1.0F / 60.0F, 1.0F / 240.0F}) {
        const auto heights = Heights(frameTime, 4.0F);
        const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        // The middle is 1 + 0.5 = 1.5 and the amplitude 0.2, so the item swings between 1.3 and
        // 1.7. The tolerance covers frames that miss the exact peak.
        EXPECT_NEAR(*high, 1.7F, 0.01F) << "frame time " << frameTime;
        EXPECT_NEAR(*low, 1.3F, 0.01F) << "frame time " << frameTime;
    }
}

TEST_F(FloatableTest, AStalledPhysicsClockHoldsTheItemStill)
{
    // Frames shorter than the fixed step leave the physics clock standing for several frames.
    const auto heights = Heights(0.004F, 0.2F);
    for (std::size_t i = 1; i < heights.size(); ++i) {
        // The bound is the furthest a sine of amplitude 0.2 and angular speed pi climbs in one
        // 0.02 s step, 0.2 * 3.1416 * 0.02 = 0.0126. Such a step spans five frames of 0.004 s.
        EXPECT_LE(std::abs(heights[i] - heights[i - 1]), 0.2F * 3.1415927F * 0.02F + 1e-4F)
            << "frame " << i << " moves no further than the clock did";
    }
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_LE(*high, 1.7F + 1e-4F);
    EXPECT_GE(*low, 1.3F - 1e-4F);
}

} // namespace
