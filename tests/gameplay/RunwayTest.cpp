/*
 * Checks the endless track on two levels. A lane builds a strip of quads and places the items of
 * the grid columns that its order covers; a runway holds several lanes and moves the rear one to
 * the front as the run goes on, giving it the next order. Dropped items leave only when a frame
 * ends, so tests that count children step the world first, or count before the step on purpose.
 * The shared fixture supplies the world and the helpers that make lanes and runways, list the live
 * items of a lane and turn an item back into its column.
 */
#include "GameplayFixture.h"

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using GameplayTest::CoinPerColumn;
using GameplayTest::MakeStage;
using GameplayTest::RunwayWorld;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// GoogleTest makes a new fixture object for each test, so no lane or item passes from one test to
// the next.
class LaneTest : public RunwayWorld, public ::testing::Test {};

TEST_F(LaneTest, GenerateBuildsSeparateQuadsFacingUp)
{
    Lane& lane = MakeLane(3, 2.0F, 5.0F);
    lane.Generate(false);
    const Engine::Mesh& mesh = *lane.GetMesh();
    EXPECT_EQ(mesh.Name(), "Lane");
    EXPECT_FLOAT_EQ(lane.LaneWidth(), 6.0F);
    ASSERT_EQ(mesh.VertexCount(), 12U);
    // Skips the first quad. Neighbouring quads repeat their common edge instead of sharing
    // vertices: (4, 0, 0) is both vertex 5 and vertex 8. That lets u be 1 where one quad ends and
    // 0 where the next begins.
    const std::vector<Vector3> secondAndThird(mesh.Vertices().begin() + 4, mesh.Vertices().end());
    EXPECT_THAT(secondAndThird,
        ElementsAre(Vector3(2, 0, 0), Vector3(4, 0, 0), Vector3(2, 0, 5), Vector3(4, 0, 5), Vector3(4, 0, 0),
            Vector3(6, 0, 0), Vector3(4, 0, 5), Vector3(6, 0, 5)));
    // Quad k uses the indexes 4k + {0, 2, 1, 1, 2, 3}. In 4, 6, 5 the edges from vertex 4 are (0,
    // 0, 5) and (2, 0, 0), whose cross product points to +y like the normals; swapping two indexes
    // would turn the face down.
    EXPECT_THAT(mesh.Triangles(), ElementsAre(0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7, 8, 10, 9, 9, 10, 11));
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_THAT(std::vector<Vector2>(mesh.UV().begin() + 4 * k, mesh.UV().begin() + 4 * k + 4),
            ElementsAre(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)))
            << "segment " << k << " shows the whole texture";
    }
    for (const Vector3& normal : mesh.Normals()) {
        EXPECT_EQ(normal, Vector3(0, 1, 0));
    }
}

TEST_F(LaneTest, GenerateRebuildsTheOneMeshInPlace)
{
    Lane& lane = MakeLane(1, 4.0F, 5.0F);
    const auto mesh = lane.GetMesh();
    // The filter holds the very same mesh object, so a rebuild in place reaches what is drawn
    // without the filter being set again.
    ASSERT_EQ(lane.GetGameObject().GetComponent<Engine::MeshFilter>()->GetMesh(), mesh);
    lane.Generate(true);
    lane.SegmentCount = 2;
    lane.Generate(true);
    EXPECT_EQ(lane.GetMesh(), mesh);
    // Two segments give 2 x 4 vertices. Data left from the earlier builds with one segment would
    // raise the count, so a rebuild has to replace it rather than append.
    EXPECT_EQ(mesh->VertexCount(), 8U);
    EXPECT_THAT(mesh->Triangles(), ElementsAre(0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7));
    // Each copy of the template has a mesh of its own.
    Lane& other = MakeLane(1, 4.0F, 5.0F);
    EXPECT_NE(other.GetMesh(), mesh);
}

TEST_F(LaneTest, LongStripsEndExactlyAtTheirLength)
{
    Lane& lane = MakeLane(300, 0.1F, 5.0F);
    lane.Generate(false);
    // A running sum of 0.1 would be off by far more than this after 300 steps.
    EXPECT_EQ(lane.GetMesh()->Vertices().back().x, 0.1F * 300.0F);
}

TEST_F(LaneTest, PlaceLaneItemsCoversTheColumnsOfItsOrder)
{
    struct Case {
        const char* name;
        std::int32_t segments;
        float segmentWidth;
        float columnDistance;
        std::int32_t order;
        std::vector<std::int32_t> columns;
    };
    // With 2.5 columns per lane, order 1 spans x from 5 to 10 and takes the columns at 6, 8 and
    // 10; order 2 starts at 10, so column 5 belongs to both. With whole columns the first is order
    // x 3, which makes order 4 start at 12 and order 40 at 120, far past the 30 columns of the
    // stage.
    const std::vector<Case> cases{
        {"whole columns, order 0", 3, 2.0F, 2.0F, 0, {0, 1, 2}},
        {"whole columns, order 1", 3, 2.0F, 2.0F, 1, {3, 4, 5}},
        {"whole columns, order 4", 3, 2.0F, 2.0F, 4, {12, 13, 14}},
        {"2.5 columns per lane, order 1", 5, 1.0F, 2.0F, 1, {3, 4, 5}},
        {"2.5 columns per lane, order 2 shares column 5", 5, 1.0F, 2.0F, 2, {5, 6, 7}},
        {"beyond the grid", 3, 2.0F, 2.0F, 40, {}},
    };
    const auto stage = CoinPerColumn(30);
    for (const Case& c : cases) {
        Lane& lane = MakeLane(c.segments, c.segmentWidth, 5.0F);
        lane.SetOrderId(c.order);
        lane.PlaceLaneItems(*stage, c.order, c.columnDistance);
        std::vector<std::int32_t> columns;
        for (const Pickable* item : LiveItems(lane)) {
            columns.push_back(ColumnOf(*item, lane, c.columnDistance));
        }
        EXPECT_THAT(columns, ElementsAreArray(c.columns)) << c.name;
    }
}

TEST_F(LaneTest, GenerateDropsThePreviousItemsAtTheEndOfTheFrame)
{
    const auto stage = CoinPerColumn(10);
    Lane& lane = MakeLane(3, 2.0F, 5.0F);
    lane.PlaceLaneItems(*stage, 0, 2.0F);
    world.Step(0.02F);
    ASSERT_EQ(lane.GetGameObject().ChildCount(), 3U);
    // Rebuilding comes before placing, because it is the rebuild that condemns the items already
    // there: the three of order 0 go at the end of the frame, while the three placed afterwards
    // stay.
    lane.Generate(true);
    lane.SetOrderId(1);
    lane.PlaceLaneItems(*stage, 1, 2.0F);
    EXPECT_EQ(lane.GetGameObject().ChildCount(), 6U) << "the old items go only when the frame ends";
    world.Step(0.02F);
    ASSERT_EQ(LiveItems(lane).size(), 3U);
    EXPECT_EQ(lane.GetGameObject().ChildCount(), 3U);
    EXPECT_EQ(ColumnOf(*LiveItems(lane).front(), lane, 2.0F), 3);
}

TEST_F(LaneTest, SetUpFaultsAreRefusedWithTheirFix)
{
    const auto stage = CoinPerColumn(3);
    Lane& lane = MakeLane(3, 2.0F, 5.0F);
    EXPECT_THROW(lane.PlaceLaneItems(*stage, 0, 0.0F), std::invalid_argument);
    lane.SegmentCount = 0;
    EXPECT_THROW(lane.Generate(false), std::invalid_argument);
    lane.ItemGenerator = nullptr;
    // EXPECT_THROW cannot look at the message, hence the try block. SegmentCount is still 0 here
    // and std::invalid_argument is itself a std::logic_error, so only the text proves that the
    // missing placer was the fault reported.
    try {
        lane.PlaceLaneItems(*stage, 0, 2.0F);
        FAIL() << "a lane without a placer cannot place";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("ItemGenerator"));
    }
}

class RunwayTest : public RunwayWorld, public ::testing::Test {
protected:
    // Reads the orders in list order, which runs from the rear lane to the front one, so a correct
    // runway gives consecutive rising numbers.
    static std::vector<std::int32_t> Orders(const Runway& runway)
    {
        std::vector<std::int32_t> orders;
        for (const auto& lane : runway.Lanes()) {
            orders.push_back(lane->OrderId());
        }
        return orders;
    }
    // The starts are local to the runway, so they stay the same when the runway itself is moved.
    static std::vector<float> LaneStarts(const Runway& runway)
    {
        std::vector<float> starts;
        for (const auto& lane : runway.Lanes()) {
            starts.push_back(lane->GetTransform().LocalPosition().x);
        }
        return starts;
    }
};

TEST_F(RunwayTest, LanesAreCopiesNamedByIndex)
{
    Runway& runway = MakeRunway(4, 3, 2.0F, 5.0F);
    ASSERT_EQ(runway.Lanes().size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        const Engine::GameObject& lane = runway.Lanes()[i]->GetGameObject();
        EXPECT_EQ(lane.Name(), "Lane" + std::to_string(i));
        EXPECT_EQ(lane.Parent(), &runway.GetGameObject());
    }
}

TEST_F(RunwayTest, FirstLaneLaysOutEveryLaneFromOrderZero)
{
    Runway& runway = MakeRunway(4, 3, 2.0F, 5.0F);
    runway.GetTransform().SetLocalPosition({-5.5F, 0.0F, 0.0F});
    const auto stage = CoinPerColumn(40);
    Lane& first = runway.SetupFirstLane(*stage, 2.0F);
    // The first lane is the one at index 1: lane i starts at (i - 1) x 6, so index 0 lies behind
    // the origin at -6 and index 1 begins at 0.
    EXPECT_EQ(&first, runway.Lanes()[1].Get());
    EXPECT_EQ(runway.NextOrderId(), 4);
    EXPECT_THAT(Orders(runway), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(LaneStarts(runway), ElementsAre(-6.0F, 0.0F, 6.0F, 12.0F));
    // The -5.5 set above stands for a runway left part of the way through a run; laying out a
    // level has to bring it back to the origin.
    EXPECT_EQ(runway.GetTransform().LocalPosition(), Vector3(0, 0, 0));
    for (const auto& lane : runway.Lanes()) {
        EXPECT_EQ(LiveItems(*lane).size(), 3U) << "every lane, the first ones too, gets its columns";
        EXPECT_EQ(lane->GetTransform().LocalScale(), Vector3(1, 1, 1));
    }
}

TEST_F(RunwayTest, RecyclingMovesTheRearLaneToTheFrontWithRisingOrders)
{
    Runway& runway = MakeRunway(4, 3, 2.0F, 5.0F);
    const auto stage = CoinPerColumn(40);
    runway.SetupFirstLane(*stage, 2.0F);
    Lane* rear = runway.Lanes()[0].Get();
    Lane& next = runway.SetupNextLane(*stage, 2.0F);
    EXPECT_EQ(runway.Lanes().back().Get(), rear) << "the rear lane is recycled to the front";
    EXPECT_EQ(&next, runway.Lanes()[1].Get());
    EXPECT_THAT(Orders(runway), ElementsAre(1, 2, 3, 4));
    runway.SetupNextLane(*stage, 2.0F);
    runway.SetupNextLane(*stage, 2.0F);
    // Three recycles in all turn orders 0 to 3 into 3 to 6. The starts checked next are those of
    // the first layout, because each lane moves down one slot and the recycled one takes the last.
    EXPECT_THAT(Orders(runway), ElementsAre(3, 4, 5, 6));
    EXPECT_THAT(LaneStarts(runway), ElementsAre(-6.0F, 0.0F, 6.0F, 12.0F));
    EXPECT_EQ(runway.NextOrderId(), 7);
}

TEST_F(RunwayTest, TheWorldStaysInPlaceAcrossARecycle)
{
    // The runner moves the runway back by one lane length, then recycles: what lay ahead must not jump.
    Runway& runway = MakeRunway(4, 3, 2.0F, 5.0F);
    const auto stage = CoinPerColumn(40);
    runway.SetupFirstLane(*stage, 2.0F);
    for (int recycle = 0; recycle < 6; ++recycle) {
        // At -6 the lane of index 2, whose local start is 6, begins at world x 0. The recycle
        // makes it index 1 with local start 0 and must put the runway back at 0 in the same call,
        // or the lane would jump by a whole length.
        runway.GetTransform().SetLocalPosition({-6.0F, 0.0F, 0.0F});
        const Lane& ahead = *runway.Lanes()[2];
        const float aheadX = ahead.GetTransform().Position().x;
        runway.SetupNextLane(*stage, 2.0F);
        EXPECT_EQ(runway.Lanes()[1].Get(), &ahead);
        EXPECT_FLOAT_EQ(ahead.GetTransform().Position().x, aheadX) << "recycle " << recycle;
        world.Step(0.02F);
        // Column c lies at c x distance - (recycles + 1) x lane length in runway space, on any lane.
        for (const auto& lane : runway.Lanes()) {
            for (const Pickable* item : LiveItems(*lane)) {
                const std::int32_t column = ColumnOf(*item, *lane, 2.0F);
                const float x = runway.GetTransform().InverseTransformPoint(item->GetTransform().Position()).x;
                // The loop index is one less than the recycles done, hence the + 2. After the
                // first recycle column 3 opens the rear lane of order 1, at 2 x 3 - 6 x 2 = -6,
                // which is that lane's start.
                EXPECT_NEAR(x, 2.0F * static_cast<float>(column) - 6.0F * static_cast<float>(recycle + 2), 1e-4F)
                    << "column " << column << " after recycle " << recycle;
            }
        }
    }
}

TEST_F(RunwayTest, ANewLevelRelaysFromOrderZeroAndDropsTheOldItems)
{
    Runway& runway = MakeRunway(3, 3, 2.0F, 5.0F);
    const auto first = CoinPerColumn(40);
    runway.SetupFirstLane(*first, 2.0F);
    for (int i = 0; i < 5; ++i) {
        runway.SetupNextLane(*first, 2.0F);
    }
    world.Step(0.02F);
    // A stage with no objects adds no items, so any child still there after the frame ends would
    // be left from the first level.
    const auto empty = MakeStage({}, 40);
    runway.SetupFirstLane(*empty, 2.0F);
    world.Step(0.02F);
    EXPECT_THAT(Orders(runway), ElementsAre(0, 1, 2));
    for (const auto& lane : runway.Lanes()) {
        EXPECT_EQ(lane->GetGameObject().ChildCount(), 0U);
    }
}

// How many items the dense lanes of a stage hold. The storage is the thread's: each case runs in a
// process of its own, so no case finds the room another left.
struct DenseLanes {
    const char* what;
    std::size_t itemsPerLane;
};

class RunwayRoomTest : public RunwayWorld, public ::testing::TestWithParam<DenseLanes> {};

TEST_P(RunwayRoomTest, ALevelsStartMakesRoomForTheMostItemsItsStageHasAliveAtOnce)
{
    // The most items at once come halfway: room made only as the first lanes fill would run out there,
    // and each copy past it would ask the heap in the middle of the run.
    const std::size_t perLane = GetParam().itemsPerLane;
    ASSERT_LE(perLane, 15U) << "three columns of five rows";
    GameplayTest::GridObjectList objects;
    // Lanes of three columns; those of orders 8 to 11 are dense.
    for (std::int32_t column = 0; column < 60; ++column) {
        // Four dense orders against three lanes matter: the lane of order 8 is recycled to order
        // 11, so it holds one full load waiting to go and another just placed.
        const bool dense = column >= 24 && column < 36;
        // Splits perLane over three columns with the remainder in the first ones: 7 gives 9/3, 8/3
        // and 7/3 in whole numbers, so 3 + 2 + 2, and 15 gives 5 in each.
        const std::size_t inColumn = dense ? (perLane + 2 - static_cast<std::size_t>(column % 3)) / 3 : 1;
        for (std::size_t row = 0; row < inColumn; ++row) {
            objects.push_back(std::make_shared<Corvane::Definitions::Coin>(static_cast<std::int32_t>(row), column));
        }
    }
    const auto stage = MakeStage(std::move(objects), 60);
    Runway& runway = MakeRunway(3, 3, 2.0F, 5.0F);
    runway.SetupFirstLane(*stage, 2.0F);
    world.Step(0.02F);
    // Taken after the layout and one frame, so heap requests made by the level's start do not
    // count and any made later in the run do.
    const std::size_t before = Engine::ObjectStorage::HeapRequests();
    std::size_t most = 0;
    // The grid's 60 columns end with order 19. Going on until the next order is 22 carries the
    // lanes through the dense part and out past the end of the stage.
    while (runway.NextOrderId() < 22) {
        runway.SetupNextLane(*stage, 2.0F);
        for (const auto& lane : runway.Lanes()) {
            // Counted before the step, while the recycled lane still has its old items as
            // children; after it the peak would be missed.
            most = std::max(most, lane->GetGameObject().ChildCount());
        }
        world.Step(0.02F);
    }
    EXPECT_GE(most, 2 * perLane) << "a dense lane held its old items and its new ones at once";
    EXPECT_EQ(Engine::ObjectStorage::HeapRequests(), before);
}

// The lanes' lists of items come from the same storage. A lane of (block - 24) / 16 items has a list
// that takes a block of the size an item's object does, which must not eat into the items' room.
INSTANTIATE_TEST_SUITE_P(Stages, RunwayRoomTest,
    ::testing::Values(DenseLanes{"FiveRowsFull", 15},
        DenseLanes{"ListsTheSizeOfAnObject",
            ((sizeof(Engine::GameObject) + Engine::ObjectStorage::Granule - 1) / Engine::ObjectStorage::Granule
                    * Engine::ObjectStorage::Granule
                - 24)
                / 16}),
    [](const ::testing::TestParamInfo<DenseLanes>& param) { return std::string(param.param.what); });

TEST_F(RunwayTest, TooFewLanesOrNoTemplateAreRefused)
{
    // Has to exist before the bare object gets its Runway: that object is active, so the component
    // wakes as it is added and logs its complaint then.
    Engine::LogCapture capture;
    Runway& single = MakeRunway(1, 3, 2.0F, 5.0F);
    const auto stage = CoinPerColumn(3);
    EXPECT_THROW(static_cast<void>(single.SetupFirstLane(*stage, 2.0F)), std::logic_error);
    EXPECT_THROW(static_cast<void>(single.SetupNextLane(*stage, 2.0F)), std::logic_error);

    Engine::GameObject& object = world.CreateGameObject("Bare");
    object.AddComponent<Runway>();
    EXPECT_TRUE(capture.Contains("LaneTemplate")) << "waking without a template says what to set";
}

} // namespace
