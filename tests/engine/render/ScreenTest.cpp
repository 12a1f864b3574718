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
    screen.SetSize(0, -5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(screen.Width(), 1);
    EXPECT_EQ(screen.Height(), 1);
    screen.SetDpi(0.0F);
    EXPECT_FLOAT_EQ(screen.Dpi(), Screen::DefaultDpi);
}

TEST(Screen, IsFoundThroughItsWorldWhileBound)
{
    World world;
    World other;
    EXPECT_EQ(Screen::Of(world), nullptr);
    {
        Screen first;
        first.Bind(world);
        EXPECT_EQ(Screen::Of(world), &first);
        EXPECT_EQ(Screen::Of(other), nullptr);

        auto second = std::make_unique<Screen>();
        second->Bind(world); // replaces the first
        EXPECT_EQ(Screen::Of(world), second.get());
        first.Unbind(); // no longer bound: must not unbind the second
        EXPECT_EQ(Screen::Of(world), second.get());
        second.reset();
        EXPECT_EQ(Screen::Of(world), nullptr);
        first.Bind(other);
    }
    EXPECT_EQ(Screen::Of(other), nullptr); // gone with the screen
}

} // namespace
