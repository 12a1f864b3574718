/*
 * Tests the geometry helpers: where two 2D lines cross, a point turned about an axis in space, a
 * point held against a set of planes, and the centre of the screen. Results that go through
 * rounding are compared with a tolerance, while values that must be left untouched or be identical
 * are compared exactly.
 */
#include "gestures/MathUtils.h"

#include "GestureWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvane {
namespace {

using InputGestures::Testing::GestureWorld;

TEST(MathUtils, LineLineIntersectionTreatsRaysAsFullLines)
{
    struct Case {
        const char* name;
        Ray2D line0;
        Ray2D line1;
        Engine::Vector2 intersection;
        float parameterOnRay0;
        float parameterOnRay1;
    };
    // In the first case the lines meet at (5, 0), which is 5 along the first ray and 3 along the
    // second from (5, -3). For the diagonals the distance from (0, 0) to (5, 5) is 5 * sqrt(2),
    // about 7.071. A crossing behind an origin gives a negative parameter: from (10, 10) back to
    // (0, 10) is -10.
    const std::vector<Case> cases = {
        {"perpendicular, both ahead", {{0, 0}, {1, 0}}, {{5, -3}, {0, 1}}, {5, 0}, 5.0F, 3.0F},
        {"directions are made unit length, so parameters are distances", {{0, 0}, {10, 0}}, {{5, -3}, {0, 7}}, {5, 0},
            5.0F, 3.0F},
        {"diagonals", {{0, 0}, {1, 1}}, {{10, 0}, {-1, 1}}, {5, 5}, 7.0710678F, 7.0710678F},
        {"behind one origin", {{10, 10}, {1, 0}}, {{0, 0}, {0, 1}}, {0, 10}, -10.0F, 10.0F},
    };
    for (const Case& c : cases) {
        Engine::Vector2 intersection;
        float t0 = 0.0F;
        float t1 = 0.0F;
        ASSERT_TRUE(MathUtils::LineLineIntersection2D(c.line0, c.line1, intersection, t0, t1)) << c.name;
        EXPECT_THAT(intersection, MathTest::IsNear(c.intersection, 1e-4F)) << c.name;
        EXPECT_NEAR(t0, c.parameterOnRay0, 1e-4F) << c.name;
        EXPECT_NEAR(t1, c.parameterOnRay1, 1e-4F) << c.name;
        // Putting t1 back into its own ray must reach the same point, which ties the parameter to
        // the intersection and not just to the table.
        EXPECT_THAT(c.line1.GetPoint(t1), MathTest::IsNear(intersection, 1e-4F)) << c.name;
        Engine::Vector2 shortForm;
        ASSERT_TRUE(MathUtils::LineLineIntersection2D(c.line0, c.line1, shortForm)) << c.name;
        // Compared exactly: the overload without parameters has to give the very same point.
        EXPECT_EQ(shortForm, intersection) << c.name;
    }
}

TEST(MathUtils, ParallelLinesLeaveTheOutputsAlone)
{
    struct Case {
        const char* name;
        Ray2D line0;
        Ray2D line1;
    };
    // The last pair would cross about 5 / 0.00005 = 100000 units away, yet its directions are
    // close enough to count as parallel.
    const std::vector<Case> cases = {
        {"parallel", {{0, 0}, {1, 0}}, {{0, 5}, {1, 0}}},
        {"opposite", {{0, 0}, {1, 0}}, {{0, 5}, {-1, 0}}},
        {"the same line", {{0, 0}, {1, 1}}, {{3, 3}, {1, 1}}},
        {"within the tolerance", {{0, 0}, {1, 0}}, {{0, 5}, {1, 0.00005F}}},
    };
    for (const Case& c : cases) {
        // The -7 values are markers that would reveal a write on the failing path, so a caller can
        // rely on what it put there beforehand.
        Engine::Vector2 intersection(-7, -7);
        float t0 = -7.0F;
        float t1 = -7.0F;
        EXPECT_FALSE(MathUtils::LineLineIntersection2D(c.line0, c.line1, intersection, t0, t1)) << c.name;
        EXPECT_EQ(intersection, Engine::Vector2(-7, -7)) << c.name;
        EXPECT_EQ(t0, -7.0F) << c.name;
        EXPECT_EQ(t1, -7.0F) << c.name;
    }
}

TEST(MathUtils, RotatePointAroundTurnsAboutTheAxisThroughThePivot)
{
    const Engine::Vector3 pivot(3, 1, -2);
    // The engine's rotation sense: a quarter turn about up carries forward into right.
    EXPECT_THAT(MathUtils::RotatePointAround(pivot + Engine::Vector3::forward * 2.0F, pivot, Engine::Vector3::up, 90),
        MathTest::IsNear(pivot + Engine::Vector3::right * 2.0F, 1e-5F));
    EXPECT_THAT(MathUtils::RotatePointAround(pivot, pivot, Engine::Vector3::up, 90), MathTest::IsNear(pivot, 1e-6F));
    // The point lies 1 to the right of the pivot, so a half turn puts it 1 to the left, at x = 2.
    EXPECT_THAT(MathUtils::RotatePointAround({4, 1, -2}, pivot, Engine::Vector3(0, 5, 0), 180),
        MathTest::IsNear(Engine::Vector3(2, 1, -2), 1e-5F))
        << "the axis direction need not be unit length";
}

TEST(MathUtils, TestPlanesPointNeedsThePositiveSideOfEveryPlane)
{
    // The normals point inwards, so the planes stand at x = -1, x = 1 and y = -1, leaving the
    // region open upwards and along z. For (1, 0, 0) the second plane gives -1 + 1 = 0, which is
    // not positive and so counts as outside.
    const std::vector<Engine::Plane> box = {Engine::Plane(Engine::Vector3::right, 1.0F),
        Engine::Plane(Engine::Vector3::left, 1.0F), Engine::Plane(Engine::Vector3::up, 1.0F)};
    struct Case {
        const char* name;
        Engine::Vector3 point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"inside", {0, 0, 0}, true},
        {"outside one plane", {2, 0, 0}, false},
        {"exactly on a plane", {1, 0, 0}, false},
        {"below the floor", {0, -3, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::TestPlanesPoint(box, c.point), c.inside) << c.name;
    }
    EXPECT_TRUE(MathUtils::TestPlanesPoint({}, {100, 100, 100})) << "no planes";
}

TEST(MathUtils, ScreenCentreFollowsTheScreen)
{
    GestureWorld world(720, 1280);
    // The 3D form carries the vertical screen coordinate in z and leaves y at 0.
    EXPECT_EQ(MathUtils::ScreenCenter(world.World()), Engine::Vector3(360, 0, 640));
    EXPECT_EQ(MathUtils::ScreenCenter2D(world.World()), Engine::Vector2(360, 640));
}

} // namespace
} // namespace Corvane
