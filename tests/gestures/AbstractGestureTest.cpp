/*
 * Checks the static helpers that gestures share: conversion between pixels and fractions of the
 * longer screen side, and the lookup of a touch by its id. The conversions read the screen size
 * through the world's input, so the tests build a GestureWorld, except the one that needs a world
 * without an input.
 */
#include "gestures/AbstractGesture.h"

#include "GestureWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Corvane::InputGestures {
namespace {

using namespace Testing;

TEST(AbstractGesture, ScreenFractionsDivideBothAxesByTheLongerSide)
{
    struct Case {
        const char* name;
        int width;
        int height;
        Engine::Vector2 pixels;
        Engine::Vector2 fraction;
    };
    // At 1000 x 500 both axes are divided by 1000, so y = 500 becomes 0.5 and not 1. On a 0 x 0
    // screen the pixels come back unchanged, as if divided by 1.
    const std::vector<Case> cases = {
        {"landscape", 1000, 500, {1000, 500}, {1.0F, 0.5F}},
        {"portrait", 500, 1000, {500, 1000}, {0.5F, 1.0F}},
        {"a minimised window has no zero side to divide by", 0, 0, {3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        GestureWorld world(c.width, c.height);
        EXPECT_EQ(AbstractGesture::PixelsToScreenPercents(world.World(), c.pixels), c.fraction) << c.name;
        EXPECT_FLOAT_EQ(AbstractGesture::PixelsToScreenPercents(world.World(), c.pixels.y), c.fraction.y) << c.name;
        EXPECT_FLOAT_EQ(AbstractGesture::ScreenPercentsToPixels(world.World(), c.fraction.x), c.pixels.x) << c.name;
    }
}

TEST(AbstractGesture, ScreenSizeFollowsTheInputAtTheMomentOfTheCall)
{
    GestureWorld world(1000, 500);
    // The longer side is now 1200, so 0.5 gives 600; a size remembered from construction would
    // give 500.
    world.Input().SetScreenSize(600, 1200);
    EXPECT_FLOAT_EQ(AbstractGesture::ScreenPercentsToPixels(world.World(), 0.5F), 600.0F);
}

TEST(AbstractGesture, ConversionsNeedAWorldWithInput)
{
    const Engine::World world;
    try {
        (void)AbstractGesture::PixelsToScreenPercents(world, 10.0F);
        FAIL() << "expected an error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("attach an Engine::Input"), std::string::npos) << error.what();
    }
}

TEST(AbstractGesture, FindTouchByIdTakesTheFirstMatchInListOrder)
{
    const Touches touches = {Finger(2, 1, 1), Finger(5, 2, 2), Finger(5, 3, 3)};
    EXPECT_EQ(AbstractGesture::FindTouchById(touches, 5), &touches[1]);
    EXPECT_EQ(AbstractGesture::FindTouchById(touches, InputGesturesTouch::InvalidId), nullptr);
    EXPECT_EQ(AbstractGesture::FindTouchById({}, 2), nullptr);
}

} // namespace
} // namespace Corvane::InputGestures
