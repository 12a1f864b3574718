/*
 * Checks the statistics overlay as a component in a stepped world: its measured figures and text,
 * its modes, its pass in Graphics and its keys. Most tests count draw calls on a null back end;
 * the last one draws with the software renderer and looks at pixels.
 */
#include "RenderTestScene.h"

#include "engine/input/Input.h"
#include "engine/services/StatisticsOverlay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Engine::Testing;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class StatisticsOverlayTest : public ::testing::Test {
protected:
    Screen screen{320, 240};
    Input input;
    World world;
    Graphics graphics{world, screen, std::make_unique<NullRenderBackend>(320, 240)};
    // Owned by the world through its game object; SetUp fills it before a test body runs.
    StatisticsOverlay* overlay = nullptr;

    void SetUp() override
    {
        input.Attach(world);
        overlay = &world.CreateGameObject("Stats").AddComponent<StatisticsOverlay>();
    }
    NullRenderBackend& Null() { return static_cast<NullRenderBackend&>(graphics.Backend()); }
};

TEST_F(StatisticsOverlayTest, CyclesThroughItsThreeDisplays)
{
    EXPECT_EQ(overlay->Mode(), StatisticsMode::FramesPerSecond);
    overlay->ToggleModes();
    EXPECT_EQ(overlay->Mode(), StatisticsMode::FrameTime);
    overlay->ToggleModes();
    EXPECT_EQ(overlay->Mode(), StatisticsMode::DrawCount);
    overlay->ToggleModes();
    EXPECT_EQ(overlay->Mode(), StatisticsMode::FramesPerSecond);
}

TEST_F(StatisticsOverlayTest, MeasuresRealFramesAndTheLastFramesDraws)
{
    AddFrontCamera(world);
    AddSprite(world, "one", MakeSolidSprite(Color32(255, 0, 0, 255)), Vector3());
    world.GetTimeSettings().SetTimeScale(0.0F); // paused game time does not slow the count
    // Steps of 0.025 s give 1 / 0.025 = 40 frames per second and 25 ms per frame. The overlay has
    // not been made visible here, so measuring does not depend on showing it.
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(0.025F);
    }
    EXPECT_NEAR(overlay->FramesPerSecond(), 40.0, 0.01);
    EXPECT_NEAR(overlay->FrameMilliseconds(), 25.0, 0.01);
    EXPECT_EQ(overlay->Text(), "FPS: 40.0");
    overlay->SetMode(StatisticsMode::FrameTime);
    EXPECT_EQ(overlay->Text(), "Frame: 25.0 ms");
    overlay->SetMode(StatisticsMode::DrawCount);
    // The single sprite accounts for the one draw, and its quad for the two triangles.
    EXPECT_EQ(overlay->Text(), "Draws: 1  Triangles: 2");
}

TEST_F(StatisticsOverlayTest, DrawsAsAnOverlayPassOnlyWhileVisibleAndEnabled)
{
    EXPECT_THAT(graphics.PassNames(), Contains("StatisticsOverlay"));
    world.Step(0.02F);
    EXPECT_TRUE(Null().DrawCalls().empty());

    // There is no camera in this world, so both draw calls counted next come from the overlay's
    // pass.
    overlay->ToggleActive();
    world.Step(0.02F);
    // The panel and its text.
    EXPECT_EQ(Null().DrawCalls().size(), 2U);

    // Hiding leaves the pass registered but drawing nothing, whereas disabling the component takes
    // it out of Graphics until it is enabled again.
    overlay->SetEnabled(false);
    EXPECT_THAT(graphics.PassNames(), Not(Contains("StatisticsOverlay")));
    world.Step(0.02F);
    EXPECT_TRUE(Null().DrawCalls().empty());
    overlay->SetEnabled(true);
    EXPECT_THAT(graphics.PassNames(), Contains("StatisticsOverlay"));
}

TEST_F(StatisticsOverlayTest, KeysToggleAndCycle)
{
    world.Step(0.02F); // Start runs before the first Update
    input.InjectKeyDown(KeyCode::F3);
    world.Step(0.02F);
    EXPECT_TRUE(overlay->IsVisible());
    // F3 is released in the same step that presses F4. The overlay must stay visible, so neither
    // the release nor F4 may toggle it, and one press moves the mode on by one.
    input.InjectKeyUp(KeyCode::F3);
    input.InjectKeyDown(KeyCode::F4);
    world.Step(0.02F);
    EXPECT_EQ(overlay->Mode(), StatisticsMode::FrameTime);
    EXPECT_TRUE(overlay->IsVisible());
}

TEST_F(StatisticsOverlayTest, ShowsItsTextInTheUpperLeftCorner)
{
    // Uses its own screen, world and graphics because the fixture's null back end has no pixels to
    // read.
    Screen pixelsScreen(200, 100);
    World pixelsWorld;
    Graphics pixels(pixelsWorld, pixelsScreen, SdlRenderBackend::CreateSoftware(200, 100));
    auto& shown = pixelsWorld.CreateGameObject("Stats").AddComponent<StatisticsOverlay>();
    shown.SetVisible(true);
    pixelsWorld.Step(0.02F);
    const auto image = pixels.Backend().ReadPixels();
    ASSERT_TRUE(image.has_value());
    // Some text pixels are bright inside the panel; the far corner is still the background.
    int bright = 0;
    // Scans 92 × 22 pixels and asks for just over 20 bright ones, so the check does not depend on
    // the exact shape of the letters.
    for (int y = 8; y < 30; ++y) {
        for (int x = 8; x < 100; ++x) {
            bright += image->At(x, y).r > 180 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 20);
    EXPECT_LT(image->At(190, 90).r, 10);
}

} // namespace
