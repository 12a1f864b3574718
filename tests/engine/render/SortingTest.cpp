/*
 * Checks which renderers the world renderer draws, in what order and as how many triangles. Tests
 * build objects in a World, step it, which also draws a frame through Graphics into a
 * NullRenderBackend, and then compare the drawn names, the frame's statistics or the recorded draw
 * calls. The sorting rules come first, then what is skipped, how the order follows changes between
 * frames, and heap use. Two further tables compare triangle counts with the clipper's own result
 * and check that changes to sorting groups show at once.
 */
#include "RenderTestScene.h"

#include "engine/math/Mathf.h"
#include "engine/render/GeometryClipping.h"
#include "engine/render/SortingGroup.h"
#include "support/AllocationCount.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

namespace {

using namespace Engine;
using namespace Engine::Testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class SortingTest : public ::testing::Test {
protected:
    Screen screen{320, 240};
    World world;
    // Built from world and screen, so it must be declared after both: members are constructed in
    // the order of declaration and destroyed in reverse.
    Graphics graphics{world, screen, std::make_unique<NullRenderBackend>(320, 240)};
    std::shared_ptr<Sprite> sprite = MakeSolidSprite(Color32(255, 255, 255, 255));

    void SetUp() override { AddFrontCamera(world); }

    // The unchecked cast relies on the back end type given to graphics above; change one and the
    // other must follow.
    NullRenderBackend& Null() { return static_cast<NullRenderBackend&>(graphics.Backend()); }
    std::vector<std::string> Frame()
    {
        // Stepping the world is what draws, so the names must be read after it. Each call draws
        // one more frame, which matters to tests that compare successive frames.
        world.Step(0.02F);
        return DrawnNames(graphics);
    }
};

struct Placement {
    const char* name;
    int layer;
    int order;
    float z; // the camera looks along +z from -10: larger z is farther
};

struct SortCase {
    const char* description;
    std::vector<Placement> placements;
    std::vector<std::string> expected;
};

class SortingTableTest : public SortingTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTableTest, DrawsInSortingOrder)
{
    // Objects are created in the order of the table row, and that order is the hierarchy order the
    // tie case relies on. With the camera at z = -10, sprites at z 5, 3 and 1 are 15, 13 and 11
    // away and are drawn in that sequence when layer and order are equal.
    for (const Placement& placement : GetParam().placements) {
        auto& renderer = AddSprite(world, placement.name, sprite, Vector3(0.0F, 0.0F, placement.z), placement.order);
        renderer.SetSortingLayer(placement.layer);
    }
    EXPECT_THAT(Frame(), ElementsAreArray(GetParam().expected)) << GetParam().description;
}

// The tests are named by index, since the descriptions hold spaces and commas, which GoogleTest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Cases, SortingTableTest,
    ::testing::Values(SortCase{"order in layer, lowest first, whatever the hierarchy order",
                          {{"c", 0, 3, 0}, {"a", 0, -2, 0}, {"b", 0, 1, 0}}, {"a", "b", "c"}},
        SortCase{"the layer wins over the order", {{"top", 1, -50, 0}, {"bottom", 0, 50, 0}}, {"bottom", "top"}},
        SortCase{"equal order: far to near", {{"near", 0, 0, 1}, {"far", 0, 0, 5}, {"middle", 0, 0, 3}},
            {"far", "middle", "near"}},
        SortCase{"the order wins over the depth", {{"far", 0, 1, 8}, {"near", 0, 0, 1}}, {"near", "far"}},
        SortCase{"full ties keep the hierarchy order", {{"first", 0, 0, 2}, {"second", 0, 0, 2}, {"third", 0, 0, 2}},
            {"first", "second", "third"}}),
    [](const ::testing::TestParamInfo<SortCase>& param) { return "Case" + std::to_string(param.index); });

TEST_F(SortingTest, AGroupSortsAsOneUnitAndItsMembersSortInside)
{
    GameObject& group = world.CreateGameObject("Group");
    // Against the outside sprites the whole group counts as 5, between 4 and 6. The members' 100
    // and -100 are compared with each other alone; if they leaked out, "inner low" would come
    // first of all and "inner high" last.
    group.AddComponent<SortingGroup>().SetSortingOrder(5);
    AddSprite(world, "inner high", sprite, Vector3(), 100, &group.GetTransform());
    AddSprite(world, "inner low", sprite, Vector3(), -100, &group.GetTransform());
    AddSprite(world, "outside 6", sprite, Vector3(), 6);
    AddSprite(world, "outside 4", sprite, Vector3(), 4);

    EXPECT_THAT(Frame(), ElementsAre("outside 4", "inner low", "inner high", "outside 6"));
}

TEST_F(SortingTest, NestedGroupsSortInsideTheirParentGroup)
{
    GameObject& outer = world.CreateGameObject("Outer");
    outer.AddComponent<SortingGroup>().SetSortingOrder(1);
    GameObject& inner = outer.CreateChild("Inner");
    inner.AddComponent<SortingGroup>().SetSortingOrder(-1);
    AddSprite(world, "inner member", sprite, Vector3(), 50, &inner.GetTransform());
    AddSprite(world, "outer member", sprite, Vector3(), 0, &outer.GetTransform());
    AddSprite(world, "outside", sprite, Vector3(), 2);

    // Inside Outer, the inner group (order -1) comes before the outer member (0), whatever its own
    // member's order; Outer as a whole (1) comes before the outside sprite (2).
    EXPECT_THAT(Frame(), ElementsAre("inner member", "outer member", "outside"));
}

TEST_F(SortingTest, ADisabledGroupLeavesItsMembersToSortOnTheirOwn)
{
    GameObject& group = world.CreateGameObject("Group");
    auto& sortingGroup = group.AddComponent<SortingGroup>();
    // While the group is enabled its member sorts at 10, after the outside sprite at 5. Once it is
    // disabled the member's own 0 counts, which puts it first.
    sortingGroup.SetSortingOrder(10);
    AddSprite(world, "member", sprite, Vector3(), 0, &group.GetTransform());
    AddSprite(world, "outside", sprite, Vector3(), 5);
    EXPECT_THAT(Frame(), ElementsAre("outside", "member"));

    sortingGroup.SetEnabled(false);
    EXPECT_THAT(Frame(), ElementsAre("member", "outside"));
}

TEST_F(SortingTest, RunnerAndItemsInterleaveByRow)
{
    // The runner's group sorts at 8 - 2 × its row, an item's at 2 × its grid row + 1: an item is drawn
    // just in front of a runner in the same visual row (grid row 4 - runner row) and behind nearer ones.
    const auto addGroup = [&](const std::string& name, int order) {
        GameObject& object = world.CreateGameObject(name);
        object.AddComponent<SortingGroup>().SetSortingOrder(order);
        AddSprite(world, name + " body", sprite, Vector3(), 0, &object.GetTransform());
    };
    const int runnerRow = 2;
    // Row 2 gives the runner 8 - 4 = 4, while the items get 1, 3, 5, 7 and 9. The runner therefore
    // falls between item 1 (3) and item 2 (5), the latter being in its own visual row, 4 - 2.
    // Runner orders are even and item orders odd, so the two never tie.
    addGroup("runner", 8 - 2 * runnerRow);
    for (int gridRow = 0; gridRow < 5; ++gridRow) {
        addGroup("item " + std::to_string(gridRow), 2 * gridRow + 1);
    }
    EXPECT_THAT(Frame(),
        ElementsAre("item 0 body", "item 1 body", "runner body", "item 2 body", "item 3 body", "item 4 body"));
}

// The depth a renderer sorts by is taken without building its box, so it must still be the box's centre
// wherever the renderer is turned, stretched, mirrored or cut.
TEST_F(SortingTest, SortCentreIsTheCentreOfTheWorldBounds)
{
    // The parent is moved, turned and scaled unevenly, so an error in any part of the transform
    // shows in the children's centres. The comparison can hold because an affine map takes the
    // centre of a local box to the centre of the world box around its mapped corners.
    GameObject& parent = world.CreateGameObject("parent");
    parent.GetTransform().SetPosition(Vector3(3.0F, -1.0F, 4.0F));
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(20.0F, 35.0F, -50.0F));
    parent.GetTransform().SetLocalScale(Vector3(2.0F, 0.5F, 3.0F));
    // A picture cut from an atlas with its pivot near a corner, and lane meshes that do not start at
    // their origin.
    auto texture = Texture2D::Solid(64, 64, Color32(255, 255, 255, 255), "atlas");
    // The pivot lies 0.4 of the width and 0.3 of the height away from the middle, so a sort depth
    // taken from the object's position alone would not match the bounds.
    const auto corner = Sprite::Create(texture, Rect(8.0F, 16.0F, 40.0F, 24.0F), Vector2(0.1F, 0.8F), 32.0F);
    auto& plain = AddSprite(world, "plain", sprite, Vector3(1.0F, 2.0F, 3.0F));
    auto& pivoted = AddSprite(world, "pivoted", corner, Vector3(-2.0F, 0.0F, 1.0F), 0, &parent.GetTransform());
    auto& flipped = AddSprite(world, "flipped", corner, Vector3(0.5F, 1.0F, 0.0F), 0, &parent.GetTransform());
    flipped.SetFlipX(true);
    flipped.SetFlipY(true);
    // A renderer without a sprite, like the one without a mesh below, draws nothing, yet both ways
    // of finding its centre must still agree.
    auto& empty = AddSprite(world, "empty", nullptr, Vector3(0.0F, 5.0F, 0.0F), 0, &parent.GetTransform());
    GameObject& lane = parent.CreateChild("lane");
    lane.GetTransform().SetLocalPosition(Vector3(1.0F, 0.0F, -2.0F));
    lane.AddComponent<MeshFilter>().SetMesh(MakeLaneMesh(3, 2.0F, 5.0F));
    auto& mesh = lane.AddComponent<MeshRenderer>();
    GameObject& bare = parent.CreateChild("no mesh");
    bare.GetTransform().SetLocalPosition(Vector3(0.0F, 2.0F, 1.0F));
    auto& meshless = bare.AddComponent<MeshRenderer>();

    const std::vector<const Renderer*> renderers{&plain, &pivoted, &flipped, &empty, &mesh, &meshless};
    for (const Renderer* renderer : renderers) {
        const Vector3 expected = renderer->WorldBounds().center;
        const Vector3 centre = renderer->SortCenter();
        const std::string& name = renderer->GetGameObject().Name();
        EXPECT_NEAR(centre.x, expected.x, 1e-4F) << name;
        EXPECT_NEAR(centre.y, expected.y, 1e-4F) << name;
        EXPECT_NEAR(centre.z, expected.z, 1e-4F) << name;
    }
}

TEST_F(SortingTest, SkipsWhatIsOffDisabledCulledOrWithoutSomethingToDraw)
{
    // Every other sprite here has one reason of its own to be left out, so a name that turns up
    // wrongly points to the check that failed.
    AddSprite(world, "drawn", sprite, Vector3());
    AddSprite(world, "disabled", sprite, Vector3()).SetEnabled(false);
    AddSprite(world, "inactive", sprite, Vector3()).GetGameObject().SetActive(false);
    AddSprite(world, "no sprite", nullptr, Vector3());
    // The camera stands at z = -10 and looks along +z, so z = -20 is behind it.
    AddSprite(world, "behind the camera", sprite, Vector3(0.0F, 0.0F, -20.0F));
    AddSprite(world, "beside the view", sprite, Vector3(500.0F, 0.0F, 0.0F));
    auto& layered = AddSprite(world, "layer 3", sprite, Vector3());
    layered.GetGameObject().SetLayer(3);
    // Clears bit 3 alone and leaves the other layers visible; the camera would otherwise draw
    // "layer 3" too.
    Camera::Main(world)->SetCullingMask(~(1U << 3U));

    EXPECT_THAT(Frame(), ElementsAre("drawn"));
    // The names could be right while a skipped renderer still sent an empty draw call, so the
    // calls are counted as well.
    EXPECT_EQ(Null().DrawCalls().size(), 1U);
}

// The order is kept from frame to frame where it did not change; every frame must still give exactly its
// own, whether renderers drop out, come back, change places or are destroyed.
TEST_F(SortingTest, EachFramesOrderIsItsOwn)
{
    auto& a = AddSprite(world, "a", sprite, Vector3(), 1);
    auto& b = AddSprite(world, "b", sprite, Vector3(), 2);
    auto& c = AddSprite(world, "c", sprite, Vector3(), 3);
    EXPECT_THAT(Frame(), ElementsAre("a", "b", "c"));
    EXPECT_THAT(Frame(), ElementsAre("a", "b", "c")) << "the same again";
    b.SetEnabled(false);
    EXPECT_THAT(Frame(), ElementsAre("a", "c")) << "one dropped out";
    b.SetEnabled(true);
    // Two changes fall in one frame: b returns at 2 and a moves from 1 to 4, past c at 3. A kept
    // order must be both extended and rearranged.
    a.SetSortingOrder(4);
    EXPECT_THAT(Frame(), ElementsAre("b", "c", "a")) << "back, and another moved to the end";
    world.Destroy(c.GetGameObject());
    // Draws one frame after the destruction without checking it; the expectation applies to the
    // frame that follows.
    Frame();
    EXPECT_THAT(Frame(), ElementsAre("b", "a")) << "one destroyed";
    Camera::Main(world)->GetGameObject().SetActive(false);
    EXPECT_THAT(Frame(), ElementsAre()) << "no camera";
}

// A level makes room for the items it brings (World::Reserve); the frame that first draws them all,
// each in a sorting group, must then ask nothing of the heap for the world renderer's lists.
TEST_F(SortingTest, RoomMadeAheadCoversTheFirstFrameThatDrawsNewRenderers)
{
    if (!::Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    constexpr std::size_t Copies = 40;
    // The back end's own list of draw calls is not the renderer's to size: it is grown beforehand by a
    // crowd of sprites drawn by another renderer.
    World crowd;
    AddFrontCamera(crowd);
    // One more than Copies, to match the level below: its first item plus the 40 copies.
    for (std::size_t i = 0; i < Copies + 1; ++i) {
        AddSprite(crowd, "crowd", sprite, Vector3());
    }
    // Runs the same scene without and with the reservation. The first run must allocate, otherwise
    // a count of zero in the second would prove nothing.
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "room made ahead" : "no room made");
        World level;
        Screen levelScreen{320, 240};
        Graphics levelGraphics{level, levelScreen, std::make_unique<NullRenderBackend>(320, 240)};
        AddFrontCamera(level);
        GameObject& templ = level.CreateTemplate("Item");
        templ.AddComponent<SortingGroup>();
        templ.CreateChild("Picture").AddComponent<SpriteRenderer>().SetSprite(sprite);
        // A temporary renderer draws the crowd into the level's back end, so the list of draw
        // calls there has grown before the measurement while the level's own world renderer has
        // not seen the crowd.
        WorldRenderer().Draw(crowd, levelGraphics.Backend());
        // One copy drawn first, as a level's start draws its first items.
        level.Instantiate(templ);
        level.Step(0.02F);
        if (reserved) {
            // The demand of one copy is added up 40 times, and room for the total is made in a
            // single Reserve before any of the copies exist.
            ObjectStorage::Demand all;
            for (std::size_t i = 0; i < Copies; ++i) {
                all += level.CopyDemand(templ);
            }
            level.Reserve(all);
        }
        for (std::size_t i = 0; i < Copies; ++i) {
            level.Instantiate(templ);
        }
        // Counting starts after the copies are made, so their own allocations stay out of it and
        // just the step that first draws them is measured.
        const std::uint64_t before = ::Testing::AllocationCount();
        level.Step(0.02F);
        const std::uint64_t allocated = ::Testing::AllocationCount() - before;
        // Confirms that the measured frame really drew all 41 items; a frame that skipped some
        // could pass with too few allocations. The template itself is not among them.
        ASSERT_EQ(levelGraphics.GetWorldRenderer().LastDrawOrder().size(), Copies + 1);
        if (reserved) {
            EXPECT_EQ(allocated, 0U);
        } else {
            EXPECT_GT(allocated, 0U) << "the fixture must need the room";
        }
    }
}

TEST_F(SortingTest, CountsDrawCallsTrianglesSpritesAndMeshes)
{
    const std::shared_ptr<Sprite> red = MakeSolidSprite(Color32(255, 0, 0, 255), 100, "red");
    AddSprite(world, "sprite one", sprite, Vector3(), 1);
    AddSprite(world, "sprite two", red, Vector3(), 2);
    GameObject& lane = world.CreateGameObject("lane");
    lane.GetTransform().SetPosition(Vector3(-1.0F, -1.0F, 0.0F));
    lane.GetTransform().SetEulerAngles(Vector3(-90.0F, 0.0F, 0.0F)); // the strip's up side faces the camera
    lane.AddComponent<MeshFilter>().SetMesh(MakeLaneMesh(2, 1.0F, 1.0F));
    // Order 0 puts the lane before the sprites at 1 and 2, which fixes the positions in the list
    // of draw calls checked below.
    lane.AddComponent<MeshRenderer>().SetSortingOrder(0);

    world.Step(0.02F);
    const RenderStats& stats = graphics.LastFrameStats();
    EXPECT_EQ(stats.DrawCalls, 3U);
    EXPECT_EQ(stats.Sprites, 2U);
    EXPECT_EQ(stats.Meshes, 1U);
    // Two triangles per sprite, two per lane segment; seen square-on, nothing needs refining.
    EXPECT_EQ(stats.Triangles, 2U + 2U + 4U);
    // Stops the test before the indexing below could run past the end of the list.
    ASSERT_EQ(Null().DrawCalls().size(), 3U);
    EXPECT_EQ(Null().DrawCalls()[0].TextureId, 0U); // the mesh has no texture
    EXPECT_EQ(Null().DrawCalls()[1].TextureId, sprite->Texture()->Id());
    EXPECT_EQ(Null().DrawCalls()[2].TextureId, red->Texture()->Id());
    EXPECT_EQ(graphics.FramesDrawn(), 1U);
}

TEST_F(SortingTest, CamerasDrawInDepthOrderEachClearingFirst)
{
    // Fetched before the second camera exists, so this is certain to be the fixture's own camera.
    Camera& front = *Camera::Main(world);
    front.SetDepth(1.0F);
    front.SetBackgroundColor(Color::red);
    Camera& second = AddFrontCamera(world, -20.0F);
    // The lower depth draws first, so blue is cleared before red, and red must be the last clear
    // colour. Sorting the cameras by creation would leave blue.
    second.SetDepth(0.0F);
    second.SetBackgroundColor(Color::blue);
    AddSprite(world, "only", sprite, Vector3());

    world.Step(0.02F);
    // Drawn once per camera; the camera drawn last cleared last.
    EXPECT_THAT(DrawnNames(graphics), ElementsAre("only", "only"));
    ASSERT_TRUE(Null().LastClearColor().has_value());
    EXPECT_EQ(*Null().LastClearColor(), Color::red);
}

} // namespace

namespace {

struct ClipCase {
    const char* description;
    Vector3 position;
    Vector3 euler;
    float scale;
};

// What the clipper alone makes of the two triangles of a sprite that reaches into the view: the triangles the
// world renderer must hand a back end without pixels, whichever way it gets there.
std::size_t ClippedTriangles(const Camera& camera, const SpriteRenderer& renderer, float width, float height)
{
    // Turns the field of view, an angle in degrees from top to bottom, into a scale factor: 60
    // degrees would give 1 / tan(30°) = 1.732. The horizontal factor follows from the shape of the
    // view, here 1.732 × 240 / 320 = 1.299.
    const float focalY = 1.0F / std::tan(camera.FieldOfView() * 0.5F * Mathf::Deg2Rad);
    const float focalX = focalY * height / width;
    // Goes from the sprite's local space straight to the camera's, where the near plane and the
    // guard band are defined.
    const Matrix4x4 toView = camera.WorldToCameraMatrix() * renderer.GetTransform().LocalToWorldMatrix();
    const std::array<Vector3, 4> corners = renderer.LocalCorners();
    Detail::PolygonClipper clipper;
    std::size_t triangles = 0;
    // The two halves of the sprite share the side between corners 1 and 2. They are clipped
    // separately because each can gain or lose a different number of corners.
    for (const std::array<int, 3>& triangle : {std::array<int, 3>{0, 2, 1}, std::array<int, 3>{1, 2, 3}}) {
        Detail::Polygon polygon;
        for (const int corner : triangle) {
            // Texture coordinate and colour are placeholders, as just the number of corners left
            // after clipping is used.
            polygon.push_back(Detail::ClipVertex{toView.MultiplyPoint3x4(corners[static_cast<std::size_t>(corner)]),
                Vector2(), Color::white});
        }
        // The guard band factor of 2 has to agree with the one the world renderer works with, or
        // the counts compared in the table test would drift apart.
        const std::size_t size =
            clipper.ClipNearAndGuardBand(polygon, camera.NearClipPlane(), focalX, focalY, 2.0F).size();
        // A convex polygon with n corners makes a fan of n - 2 triangles, so 5 corners give 3.
        // Fewer than 3 corners means nothing is left, and the check keeps the unsigned subtraction
        // from wrapping around.
        triangles += size >= 3 ? size - 2 : 0;
    }
    return triangles;
}

class ClipTableTest : public SortingTest, public ::testing::WithParamInterface<ClipCase> {};

} // namespace

TEST_P(ClipTableTest, HandsOnWhatTheClipperMakesOfEachTriangle)
{
    const ClipCase& clip = GetParam();
    SpriteRenderer& renderer = AddSprite(world, "sprite", sprite, clip.position);
    renderer.GetTransform().SetEulerAngles(clip.euler);
    renderer.GetTransform().SetLocalScale(Vector3(clip.scale, clip.scale, clip.scale));

    world.Step(0.02F);
    // Computed after the step from the same camera and transform the frame used; the width and
    // height must match the fixture's screen of 320 by 240.
    const std::size_t expected = ClippedTriangles(*Camera::Main(world), renderer, 320.0F, 240.0F);
    EXPECT_EQ(graphics.LastFrameStats().Triangles, expected);
    // Equal counts could agree for the wrong reason, so the cases also state what they should
    // reach. The descriptions are compared as text and must be kept in step with the table. The
    // case outside the view adds nothing to the equality above.
    if (std::string_view(clip.description) == "inside the view") {
        EXPECT_EQ(expected, 2U);
    } else if (std::string_view(clip.description) != "outside the view") {
        EXPECT_GT(expected, 2U); // the case does reach the clipper's cuts
    }
}

// For the near plane case the sprite stands at the camera's own depth, z = -10, and is turned 90
// degrees about x to lie flat. At scale 4 it reaches both in front of the camera and behind it,
// one unit below the line of sight.
INSTANTIATE_TEST_SUITE_P(Clipping, ClipTableTest,
    ::testing::Values(ClipCase{"inside the view", Vector3(), Vector3(), 1.0F},
        ClipCase{"across the guard band", Vector3(), Vector3(), 60.0F},
        ClipCase{"across one side of the guard band", Vector3(12.0F, 0.0F, 0.0F), Vector3(), 16.0F},
        ClipCase{"across the near plane", Vector3(0.0F, -1.0F, -10.0F), Vector3(90.0F, 0.0F, 0.0F), 4.0F},
        ClipCase{"outside the view", Vector3(500.0F, 0.0F, 0.0F), Vector3(), 1.0F}),
    [](const ::testing::TestParamInfo<ClipCase>& param) {
        // Spaces become underscores to make a valid GoogleTest name. The descriptions must stay
        // distinct, since test names within a suite may not repeat.
        std::string name = param.param.description;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

namespace {

// A grouped member between two free sprites; each change touches what the renderer keeps of which
// groups lie above which renderer, and must show in the very next frame.
struct GroupScene {
    // These pointers are borrowed from the world, which owns the objects, and serve for a single
    // change between two frames.
    GameObject* group;
    SpriteRenderer* member;
    SpriteRenderer* six;
};

struct GroupChange {
    const char* description;
    // Receives the fixture's sprite as well, for a change that has to create a new renderer.
    std::function<void(World&, const GroupScene&, const std::shared_ptr<Sprite>&)> change;
    std::vector<std::string> expected;
};

class GroupChangeTest : public SortingTest, public ::testing::WithParamInterface<GroupChange> {};

} // namespace

TEST_P(GroupChangeTest, ShowsInTheNextFrame)
{
    GameObject& group = world.CreateGameObject("Group");
    group.AddComponent<SortingGroup>().SetSortingOrder(5);
    const GroupScene scene{&group, &AddSprite(world, "member", sprite, Vector3(), 100, &group.GetTransform()),
        &AddSprite(world, "six", sprite, Vector3(), 6)};
    AddSprite(world, "four", sprite, Vector3(), 4);
    // This frame is part of the setup: it makes the renderer record the groups, so that the change
    // has something outdated to correct. The member's own 100 is hidden behind the group's 5 here,
    // which places it before six.
    ASSERT_THAT(Frame(), ElementsAre("four", "member", "six"));

    GetParam().change(world, scene, sprite);
    EXPECT_THAT(Frame(), ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupChangeTest,
    ::testing::Values(GroupChange{"group destroyed",
                          [](World& world, const GroupScene& scene, const std::shared_ptr<Sprite>&) {
                              // Destroys the component alone; the object and its child remain. The
                              // member then sorts by its own 100 and moves behind six.
                              world.Destroy(*scene.group->GetComponent<SortingGroup>());
                          },
                          {"four", "six", "member"}},
        GroupChange{"group disabled",
            [](World&, const GroupScene& scene, const std::shared_ptr<Sprite>&) {
                scene.group->GetComponent<SortingGroup>()->SetEnabled(false);
            },
            {"four", "six", "member"}},
        GroupChange{"member moved out",
            [](World&, const GroupScene& scene, const std::shared_ptr<Sprite>&) {
                // Without a parent the member is no longer under the group, so its 100 counts
                // against the free sprites although the group still exists.
                scene.member->GetTransform().SetParent(nullptr);
            },
            {"four", "six", "member"}},
        GroupChange{"free sprite moved in",
            [](World&, const GroupScene& scene, const std::shared_ptr<Sprite>&) {
                // Now both sprites are in the group at 5, where 6 comes before 100. The names end
                // up as in the cases above, but through sorting inside the group.
                scene.six->GetTransform().SetParent(&scene.group->GetTransform());
            },
            {"four", "six", "member"}},
        GroupChange{"group added to a drawn object",
            [](World&, const GroupScene& scene, const std::shared_ptr<Sprite>&) {
                // The new group has one member, and its 3 replaces the sprite's own 6 in the outer
                // comparison, which moves it ahead of four.
                scene.six->GetGameObject().AddComponent<SortingGroup>().SetSortingOrder(3);
            },
            {"six", "four", "member"}},
        GroupChange{"member added",
            [](World& world, const GroupScene& scene, const std::shared_ptr<Sprite>& sprite) {
                // The new sprite's 200 places it after the member's 100 inside the group, yet
                // still before six, because the group as a whole counts as 5.
                AddSprite(world, "new member", sprite, Vector3(), 200, &scene.group->GetTransform());
            },
            {"four", "member", "new member", "six"}}),
    [](const ::testing::TestParamInfo<GroupChange>& param) {
        std::string name = param.param.description;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
