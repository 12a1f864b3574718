/*
 * Checks how a camera turns world points into pixels and back, using a 2:1 screen and a 90 degree
 * view so that the expected pixels can be worked out by hand. The camera finds its screen as a
 * service of the world, so the fixture binds the screen before it makes the camera. The remaining
 * tests cover picking rays, the choice of the main camera and the limits put on settings.
 */
#include "RenderTestScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;
using namespace Engine::Testing;

constexpr float Tolerance = 1e-3F;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = Tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The screen is declared before the world and so is destroyed after it. The camera belongs to its
// game object; the pointer is valid as long as that object lives.
class CameraTest : public ::testing::Test {
protected:
    Screen screen{800, 400};
    World world;
    Camera* camera = nullptr;

    void SetUp() override
    {
        world.SetService(&screen);
        GameObject& object = world.CreateGameObject("Camera");
        camera = &object.AddComponent<Camera>();
        camera->SetFieldOfView(90.0F); // at distance d the view is 2d high and 4d wide on this 2:1 screen
    }
};

struct ProjectionCase {
    Vector3 world;
    Vector3 screen;
};

TEST_F(CameraTest, ProjectsPointsToPixelsFromTheLowerLeft)
{
    // The third number of a screen point is the depth in world units, not a pixel, and the way
    // back needs it. In the last case the view at depth 10 is 40 wide, so 5 units to the right are
    // 5 / 40 * 800 = 100 pixels from the centre at 400.
    const ProjectionCase cases[] = {
        {Vector3(0.0F, 0.0F, 5.0F), Vector3(400.0F, 200.0F, 5.0F)}, // straight ahead: the centre
        {Vector3(10.0F, 5.0F, 5.0F), Vector3(800.0F, 400.0F, 5.0F)}, // upper-right corner
        {Vector3(-10.0F, -5.0F, 5.0F), Vector3(0.0F, 0.0F, 5.0F)}, // lower-left corner
        {Vector3(5.0F, 0.0F, 10.0F), Vector3(500.0F, 200.0F, 10.0F)}, // farther is closer to the centre
    };
    for (const auto& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    // Viewport points run from 0 to 1 across the screen, with the same depth as third number.
    ExpectNear(camera->WorldToViewportPoint(Vector3(10.0F, 5.0F, 5.0F)), Vector3(1.0F, 1.0F, 5.0F));
}

TEST_F(CameraTest, FollowsItsTransformAndIgnoresItsScale)
{
    Transform& transform = camera->GetTransform();
    transform.SetPosition(Vector3(3.0F, 2.0F, 1.0F));
    transform.SetEulerAngles(Vector3(0.0F, 90.0F, 0.0F)); // now looking along +x
    transform.SetLocalScale(Vector3(4.0F, 4.0F, 4.0F));
    // The point is 5 ahead of the camera at x = 3. If the scale of 4 counted, the depth would not
    // come out as 5.
    ExpectNear(camera->WorldToScreenPoint(Vector3(8.0F, 2.0F, 1.0F)), Vector3(400.0F, 200.0F, 5.0F));
    // Looking along +x, the world's -z lies to the right.
    EXPECT_GT(camera->WorldToScreenPoint(Vector3(8.0F, 2.0F, 0.0F)).x, 400.0F);
}

TEST_F(CameraTest, RaysLeaveFromTheNearPlaneThroughThePixel)
{
    camera->GetTransform().SetPosition(Vector3(0.0F, 3.0F, -4.0F));
    camera->GetTransform().SetEulerAngles(Vector3(30.0F, 0.0F, 0.0F));
    for (const Vector2 pixel : {Vector2(400.0F, 200.0F), Vector2(10.0F, 390.0F), Vector2(799.0F, 0.0F)}) {
        const Ray ray = camera->ScreenPointToRay(pixel);
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.Origin()).z, camera->NearClipPlane(), Tolerance);
        // Any point along the ray must project back to the pixel it was made from; 7 units is an
        // arbitrary distance. The tolerance is wider here because it is in pixels.
        const Vector3 along = camera->WorldToScreenPoint(ray.GetPoint(7.0F));
        EXPECT_NEAR(along.x, pixel.x, 0.01F);
        EXPECT_NEAR(along.y, pixel.y, 0.01F);
    }
    ExpectNear(camera->ScreenPointToRay(Vector2(400.0F, 200.0F)).Direction(), camera->GetTransform().Forward());
}

TEST_F(CameraTest, TakesItsSizeFromTheBoundScreen)
{
    EXPECT_EQ(camera->PixelWidth(), 800);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0F);
    // The camera isn't told of the new size, so it has to read the screen at each use: half of 300
    // is 150.
    screen.SetSize(300, 600);
    EXPECT_NEAR(camera->WorldToScreenPoint(Vector3(0.0F, 0.0F, 5.0F)).x, 150.0F, Tolerance);
    world.SetService<Screen>(nullptr);
    EXPECT_EQ(camera->PixelWidth(), Screen::DefaultWidth);
    EXPECT_EQ(camera->PixelHeight(), Screen::DefaultHeight);
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCamera)
{
    // The fixture's own camera has no main tag, so it doesn't count.
    EXPECT_EQ(Camera::Main(world), nullptr);
    GameObject& tagged = world.CreateGameObject("Tagged");
    tagged.SetTag(Camera::MainCameraTag);
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &main);
    // The tagged object still exists, but a disabled camera is passed over.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(CameraTest, KeepsItsSettingsInRange)
{
    camera->SetFieldOfView(500.0F);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 179.0F);
    camera->SetNearClipPlane(-1.0F);
    EXPECT_GT(camera->NearClipPlane(), 0.0F);
    // The far plane is pushed beyond the near one, so the depth range can't become empty or turn
    // round.
    camera->SetFarClipPlane(0.0F);
    EXPECT_GT(camera->FarClipPlane(), camera->NearClipPlane());
}

} // namespace
