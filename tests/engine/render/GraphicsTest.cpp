/*
 * Checks how the graphics tie themselves to a world: they register as its service, draw a frame
 * when it steps, and unregister when destroyed. A screen the world already has is left in place
 * both times. Either side may be destroyed first.
 */
#include "engine/render/Graphics.h"

#include "engine/core/World.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Engine {
namespace {

TEST(Graphics, IsTheWorldsServiceWhileItLivesAndLeavesNothingBehind)
{
    World world;
    Screen screen(64, 48);
    {
        Graphics graphics(world, screen, std::make_unique<NullRenderBackend>(64, 48));
        EXPECT_EQ(world.FindService<Graphics>(), &graphics);
        EXPECT_EQ(world.FindService<Screen>(), &screen) << "a world without a screen gets the graphics' one";
        // A world takes one graphics at a time, and the failed attempt must leave the first one
        // registered and drawing.
        EXPECT_THROW(Graphics(world, screen, std::make_unique<NullRenderBackend>(64, 48)), std::logic_error);
        world.Step(0.02F);
        EXPECT_EQ(graphics.FramesDrawn(), 1U);
    }
    EXPECT_EQ(world.FindService<Graphics>(), nullptr);
    EXPECT_EQ(world.FindService<Screen>(), nullptr);

    Screen own(32, 32);
    world.SetService(&own);
    {
        Graphics graphics(world, screen, std::make_unique<NullRenderBackend>(64, 48));
        EXPECT_EQ(world.FindService<Screen>(), &own) << "a world's own screen stays";
    }
    EXPECT_EQ(world.FindService<Screen>(), &own);
}

TEST(Graphics, OutlivingItsWorldDrawsNothingMore)
{
    Screen screen(64, 48);
    auto world = std::make_unique<World>();
    Graphics graphics(*world, screen, std::make_unique<NullRenderBackend>(64, 48));
    world->Step(0.02F);
    world.reset();
    // The world is gone, so this must return without using it; the count stays at the one frame
    // drawn by Step.
    graphics.RenderFrame();
    EXPECT_EQ(graphics.FramesDrawn(), 1U);
}

} // namespace
} // namespace Engine
