/*
 * Checks the screen's size, safe area, density and resize event, and how a World finds the screen
 * registered with it. Unusable sizes and densities are replaced rather than refused. A world
 * refers to a screen it does not own, so a screen that is destroyed has to vanish from the worlds
 * that hold it.
 */
#include "engine/render/Screen.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Engine;

TEST(Screen, SafeAreaIsTheWholeScreenUntilOneIsSet)
{
    Screen screen(640, 480, 160.0F);
    EXPECT_EQ(screen.SafeArea(), Rect(0.0F, 0.0F, 640.0F, 480.0F));
    screen.SetSafeArea(Rect(0.0F, 40.0F, 640.0F, 400.0F));
    EXPECT_EQ(screen.SafeArea(), Rect(0.0F, 40.0F, 640.0F, 400.0F));
    screen.ClearSafeArea();
    // Resized after clearing, to show that the default area follows the current size and is not
    // the 640 × 480 of the start.
    screen.SetSize(100, 50);
    EXPECT_EQ(screen.SafeArea(), Rect(0.0F, 0.0F, 100.0F, 50.0F));
    EXPECT_FLOAT_EQ(screen.Dpi(), 160.0F);
}

TEST(Screen, RaisesResizedOnlyForRealChangesAndNeverGoesBelowOnePixel)
{
    Screen screen(640, 480);
    int raised = 0;
    screen.Resized.Add([&](int, int) { ++raised; });
    screen.SetSize(640, 480);
    EXPECT_EQ(raised, 0);
    // Both sides are raised to 1, and the change of two sides is announced once.
    screen.SetSize(0, -5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(screen.Width(), 1);
    EXPECT_EQ(screen.Height(), 1);
    // A density of zero falls back to the default.
    screen.SetDpi(0.0F);
    EXPECT_FLOAT_EQ(screen.Dpi(), Screen::DefaultDpi);
}

TEST(Screen, IsFoundThroughItsWorldWhileItLives)
{
    World world;
    World other;
    EXPECT_EQ(world.FindService<Screen>(), nullptr);
    {
        Screen first;
        world.SetService(&first);
        EXPECT_EQ(world.FindService<Screen>(), &first);
        EXPECT_EQ(other.FindService<Screen>(), nullptr);

        auto second = std::make_unique<Screen>();
        world.SetService(second.get()); // replaces the first
        // The first screen now serves the other world, so destroying the second must empty only
        // the slot that points to it.
        other.SetService(&first);
        EXPECT_EQ(world.FindService<Screen>(), second.get());
        second.reset();
        EXPECT_EQ(world.FindService<Screen>(), nullptr) << "a screen that goes leaves its slot";
        EXPECT_EQ(other.FindService<Screen>(), &first) << "and no other";
    }
    // The first screen was destroyed at the end of the block above, which emptied this slot as
    // well.
    EXPECT_EQ(other.FindService<Screen>(), nullptr);
}

} // namespace
