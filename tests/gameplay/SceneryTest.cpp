/*
 * Checks the components that dress the scene and frame it: a layer that shifts against the camera,
 * a texture offset that wraps, a rotator that turns another object, and a camera that places
 * itself from a focus point and a wanted view size. Most tests set the fields, step a world by
 * 0.02 s a frame and compare the resulting transform or material with hand-worked numbers. Where a
 * component needs its fields or neighbours at waking, its object is kept inactive until they are
 * ready.
 */
#include "gameplay/OffsetScrolling.h"
#include "gameplay/ParallaxBackground.h"
#include "gameplay/RunwayCamera.h"
#include "gameplay/SimpleRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Engine::Vector3;

class ParallaxTest : public ::testing::Test {
protected:
    ParallaxTest()
    {
        Engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
        cameraObject.SetTag(Engine::Camera::MainCameraTag);
        // Away from the origin on each axis, so a layer that took the camera's position for a
        // movement would be shifted and caught.
        cameraObject.GetTransform().SetPosition({-5.0F, 4.0F, 2.0F});
        cameraObject.AddComponent<Engine::Camera>();
        camera = &cameraObject.GetTransform();
        Engine::GameObject& layerObject = world.CreateGameObject("Hills");
        layerObject.GetTransform().SetPosition({30.0F, 2.0F, 40.0F});
        layerObject.SetActive(false);
        layer = &layerObject.AddComponent<ParallaxBackground>();
        layerObject.SetActive(true);
    }

    [[nodiscard]] Vector3 Layer() const { return layer->GetTransform().Position(); }

    Engine::World world;
    Engine::Transform* camera = nullptr;
    ParallaxBackground* layer = nullptr;
};

TEST_F(ParallaxTest, TheLayerMovesAgainstTheCameraByItsFactor)
{
    struct Case {
        const char* name;
        float distanceX;
        float distanceY;
        float smoothing;
        Vector3 cameraMove;
        Vector3 layerMove;
    };
    // The wanted shift is minus the factor times the camera's move, and a frame applies smoothing
    // x 0.02 of it, at most all. In the first case 0.5 x 10 = 5 is wanted and a fiftieth applied,
    // giving -0.1. In the second 100 x 0.02 = 2 is held to 1, so the whole 0.25 x 4 = 1 is applied
    // and not twice that.
    const std::vector<Case> cases{
        {"x, smoothed to a fiftieth", 0.5F, 0.0F, 1.0F, {10, 0, 0}, {-0.1F, 0, 0}},
        {"y, followed at once", 0.0F, 0.25F, 100.0F, {0, 4, 0}, {0, -1.0F, 0}},
        {"both axes switched off", 0.0F, 0.0F, 100.0F, {3, 3, 0}, {0, 0, 0}},
        {"depth is never followed", 0.5F, 0.5F, 100.0F, {0, 0, 7}, {0, 0, 0}},
    };
    world.Step(0.02F);
    for (const Case& c : cases) {
        layer->distanceX = c.distanceX;
        layer->distanceY = c.distanceY;
        layer->smoothingX = c.smoothing;
        layer->smoothingY = c.smoothing;
        const Vector3 before = Layer();
        camera->SetPosition(camera->Position() + c.cameraMove);
        world.Step(0.02F);
        const Vector3 moved = Layer() - before;
        EXPECT_NEAR(moved.x, c.layerMove.x, 1e-4F) << c.name;
        EXPECT_NEAR(moved.y, c.layerMove.y, 1e-4F) << c.name;
        EXPECT_NEAR(moved.z, c.layerMove.z, 1e-4F) << c.name;
        // The camera rests in this frame. In the first case 4.9 of the wanted shift was left out;
        // carrying it over would move the layer by about 0.098 more, far outside the tolerance.
        world.Step(0.02F);
        EXPECT_NEAR((Layer() - before - moved).x, 0.0F, 1e-4F)
            << c.name << ": what was not applied is not carried over";
    }
}

TEST_F(ParallaxTest, AStillCameraAwayFromTheOriginLeavesTheLayerWhereItIs)
{
    layer->distanceX = 0.5F;
    layer->distanceY = 0.5F;
    layer->smoothingX = 100.0F;
    layer->smoothingY = 100.0F;
    // The first of these frames is the one at risk: measured from the origin, the resting camera
    // at (-5, 4) would count as a move and shift the layer by 2.5 and -2.
    for (int i = 0; i < 5; ++i) {
        world.Step(0.02F);
    }
    EXPECT_EQ(Layer(), Vector3(30.0F, 2.0F, 40.0F));
}

TEST(OffsetScrolling, OffsetWrapsWithinOneTextureWidthBothWays)
{
    OffsetScrolling scrolling;
    struct Case {
        float speed;
        double seconds;
        float offset;
    };
    // The offset is the fractional part of speed x seconds, counted upwards for negative speeds
    // too: -0.25 gives 0.75, and a whole turn gives 0 rather than 1. The last case is a long run,
    // 0.25 x 100000.5 = 25000.125, which leaves 0.125.
    for (const Case& c : {Case{0.25F, 2.0, 0.5F}, Case{0.25F, 4.0, 0.0F}, Case{0.25F, 5.0, 0.25F},
             Case{-0.25F, 1.0, 0.75F}, Case{-0.25F, 4.0, 0.0F}, Case{0.25F, 100000.5, 0.125F}}) {
        scrolling.ScrollSpeed = c.speed;
        const float offset = scrolling.OffsetAt(c.seconds);
        EXPECT_NEAR(offset, c.offset, 1e-4F) << c.speed << " at " << c.seconds;
        EXPECT_GE(offset, 0.0F);
        EXPECT_LT(offset, 1.0F);
    }
}

TEST(OffsetScrolling, EveryObjectOfTheSharedMaterialScrolls)
{
    Engine::World world;
    auto material = std::make_shared<Engine::Material>("Sky");
    for (const char* name : {"Sky0", "Sky1"}) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
        // Only one of the two objects gets the scroller. The offset is read from the shared
        // material itself, which would stay at 0 if the component scrolled a copy of its own.
        if (std::string_view(name) == "Sky0") {
            object.AddComponent<OffsetScrolling>().ScrollSpeed = 0.25F;
        }
    }
    for (int i = 0; i < 100; ++i) {
        world.Step(0.02F);
    }
    EXPECT_NEAR(material->MainTextureOffset().x, 0.5F, 1e-4F);
    EXPECT_EQ(material->MainTextureOffset().y, 0.0F);
}

TEST(SimpleRotator, TurnsItsTargetAtItsRate)
{
    Engine::World world;
    Engine::GameObject& sun = world.CreateGameObject("Sun");
    auto& rotator = world.CreateGameObject("Rotator").AddComponent<SimpleRotator>();
    rotator.Target = sun.GetTransform();
    rotator.Eulers = {0.0F, 0.0F, 90.0F};
    // Fifty frames make one second, so 90 degrees a second turns the right axis from +x to +y. The
    // target is a different object from the one that carries the rotator.
    for (int i = 0; i < 50; ++i) {
        world.Step(0.02F);
    }
    const Vector3 right = sun.GetTransform().Right();
    EXPECT_NEAR(right.x, 0.0F, 1e-4F);
    EXPECT_NEAR(right.y, 1.0F, 1e-4F) << "a quarter turn about z in one second";
    // No expectation follows, as the point is that a frame without a target runs through without
    // failing.
    rotator.Target = nullptr;
    world.Step(0.02F);
}

} // namespace

namespace {

class RunwayCameraTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RunwayCameraTest, TheFocusSitsWhereItWasAskedToOnAnyScreen)
{
    const auto [width, height] = GetParam();
    Engine::World world;
    Engine::Screen screen(width, height);
    world.SetService(&screen);
    Engine::GameObject& object = world.CreateGameObject("Main Camera");
    object.GetTransform().SetEulerAngles({20.0F, 0.0F, 0.0F});
    object.SetActive(false);
    auto& camera = object.AddComponent<Engine::Camera>();
    auto& view = object.AddComponent<RunwayCamera>();
    view.Focus = {3.0F, 0.5F, 2.5F};
    view.MinWidth = 15.0F;
    view.MinHeight = 6.0F;
    view.FocusScreenX = 1.0F / 3.0F;
    view.FocusScreenY = 0.4F;
    object.SetActive(true);
    world.Step(0.02F);
    const Vector3 focus = camera.WorldToViewportPoint(view.Focus);
    // A screen taller than it is wide uses its own horizontal place for the focus, left at its
    // default here; the vertical place is 0.4 on both kinds.
    const float expectedX = width < height ? view.TallFocusScreenX : view.FocusScreenX;
    EXPECT_NEAR(focus.x, expectedX, 1e-3F);
    EXPECT_NEAR(focus.y, 0.4F, 1e-3F);
    // What is in view at the focus: the asked-for size, or as much width as a tall screen allows.
    const float visibleHeight = 2.0F * focus.z * std::tan(camera.FieldOfView() * 0.5F * 3.1415927F / 180.0F);
    const float visibleWidth = visibleHeight * camera.Aspect();
    EXPECT_GE(visibleHeight, 6.0F - 1e-3F);
    // At 1280 x 720 a width of 15 needs a height of about 8.4, so the width decides and the 6 is
    // met as well. At 720 x 1280 it would need about 26.7, so the camera stops at its distance
    // limit and the width falls short.
    if (width >= height) {
        EXPECT_GE(visibleWidth, 15.0F - 1e-3F);
    } else {
        EXPECT_NEAR(visibleHeight, 6.0F * view.MaxDistanceFactor, 1e-2F) << "backed off as far as allowed";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RunwayCameraTest,
    ::testing::Values(std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{1024, 768}, std::pair{720, 1280}));

TEST(RunwayCamera, RisesWithTheFollowedObjectByItsShare)
{
    Engine::World world;
    Engine::GameObject& runner = world.CreateGameObject("Runner");
    Engine::GameObject& object = world.CreateGameObject("Main Camera");
    object.SetActive(false);
    object.AddComponent<Engine::Camera>();
    auto& view = object.AddComponent<RunwayCamera>();
    view.Follow = runner.GetTransform();
    view.FollowY = 0.5F;
    // So high that one frame covers the whole way: 1000 x 0.02 = 20. The camera then rises by 0.5
    // x 2 = 1, measured from its height after the first frame, so where it stands does not matter.
    view.FollowRate = 1000.0F;
    object.SetActive(true);
    world.Step(0.02F);
    const float ground = object.GetTransform().Position().y;
    runner.GetTransform().SetPosition({0.0F, 2.0F, 0.0F});
    world.Step(0.02F);
    EXPECT_NEAR(object.GetTransform().Position().y - ground, 1.0F, 1e-4F);
}

} // namespace
