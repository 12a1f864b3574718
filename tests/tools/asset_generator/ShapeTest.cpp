/*
 * Checks shapes that act as signed distance functions: calling a Shape with a point gives a
 * negative value inside, zero on the edge and a positive value outside. Tables of points cover
 * primitives and their combinations, first by exact distance and then by side alone. Further tests
 * cover what is built on top: affine transforms and their inverse, tiling along x, the bounds that
 * limit drawing, and the refusal of impossible parameters.
 */
#include "asset_generator/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tools::AssetGenerator;

// One probe of a shape, where the sign of expected tells the side and its size the distance to the
// edge.
struct DistanceCase {
    std::string what;
    Shape shape;
    Vec2 point;
    float expected;
};

TEST(ShapeTest, PrimitivesGiveExactDistancesInsideOnAndOutside)
{
    // Box takes half sizes: (7, 6) lies 3 beyond the half width 4 and 4 beyond the half height 2,
    // so its distance is 5. Rounding by 2 leaves an inner corner at (2, 2), and (4, 4) is sqrt(8)
    // from it, less the radius. A radius of 9 on a half height of 1 is cut to 1. A ring of radius
    // 10 and width 2 reaches 1 to either side, hence -1 on the band and 9 at the centre.
    const std::vector<DistanceCase> cases{
        {"circle centre", Circle({0, 0}, 5), {0, 0}, -5.0f},
        {"circle edge", Circle({1, 1}, 5), {6, 1}, 0.0f},
        {"circle outside", Circle({0, 0}, 5), {0, 8}, 3.0f},
        {"box inside nearest side", Box({0, 0}, {4, 2}), {1, 0}, -2.0f},
        {"box outside corner", Box({0, 0}, {4, 2}), {7, 6}, 5.0f},
        {"rounded box corner is round", Box({0, 0}, {4, 4}, 2), {4, 4}, std::sqrt(8.0f) - 2.0f},
        {"rounded box flat side", Box({0, 0}, {4, 4}, 2), {6, 0}, 2.0f},
        {"corner radius is clamped", Box({0, 0}, {4, 1}, 9), {0, 0}, -1.0f},
        {"capsule middle", Capsule({0, 0}, {10, 0}, 2), {5, 5}, 3.0f},
        {"capsule beyond its end", Capsule({0, 0}, {10, 0}, 2), {13, 4}, 3.0f},
        {"degenerate capsule is a circle", Capsule({3, 3}, {3, 3}, 1), {3, 6}, 2.0f},
        {"triangle inside", Triangle({0, 0}, {10, 0}, {0, 10}), {1, 1}, -1.0f},
        {"triangle outside hypotenuse", Triangle({0, 0}, {10, 0}, {0, 10}), {10, 10}, std::sqrt(50.0f)},
        // An L shape: the notch is outside although it is inside the bounding box.
        {"concave polygon notch", Polygon({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}), {7, 7}, 3.0f},
        {"concave polygon arm", Polygon({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}), {2, 8}, -2.0f},
        {"ring band", Ring({0, 0}, 10, 2), {10, 0}, -1.0f},
        {"ring hole", Ring({0, 0}, 10, 2), {0, 0}, 9.0f},
        {"ellipse on its long axis", Ellipse({0, 0}, {10, 4}), {10, 0}, 0.0f},
        {"ellipse on its short axis", Ellipse({0, 0}, {10, 4}), {0, -4}, 0.0f},
        {"half plane", HalfPlane({0, 5}, {0, 1}), {3, 8}, 3.0f},
        // Angles grow clockwise on screen (y down): 0 is right, pi/2 is down.
        {"arc inside its span", Arc({0, 0}, 10, 0, Pi / 2, 2), {0, 10}, -1.0f},
        {"arc outside its span measures to the nearer end", Arc({0, 0}, 10, 0, Pi / 2, 2), {0, -10},
            std::sqrt(200.0f) - 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.shape(c.point), c.expected, 1e-3f) << c.what;
    }
}

// Only the side is compared, because combined distance functions need not return the true distance
// to the new outline, while their sign still has to be right.
TEST(ShapeTest, CombinationsKeepTheRightSide)
{
    // On the x axis a covers -5 to 5 and b covers 1 to 11, so they overlap from 1 to 5. The points
    // at 3, -2, -3 and 9 below pick the overlap, a alone or b alone.
    const Shape a = Circle({0, 0}, 5);
    const Shape b = Circle({6, 0}, 5);
    struct Case {
        std::string what;
        Shape shape;
        Vec2 point;
        bool inside;
    };
    // The smooth union circles end at 5 and begin at 6, so (5.5, 0) is 0.5 outside both and only
    // the blend can fill it. A quarter turn carries the box centre from (10, 0) to (0, 10) and
    // swaps its half sizes, so it spans y 7 to 13 and holds (0, 12). Mirroring x 2 about 5 gives
    // 8.
    const std::vector<Case> cases{
        {"union holds either", Union(a, b), {9, 0}, true},
        {"union excludes both", Union(a, b), {3, 6}, false},
        {"intersection holds both", Intersect(a, b), {3, 0}, true},
        {"intersection excludes one", Intersect(a, b), {-2, 0}, false},
        {"subtract keeps the rest", Subtract(a, b), {-3, 0}, true},
        {"subtract removes the overlap", Subtract(a, b), {3, 0}, false},
        {"smooth union fills the crease", SmoothUnion(Circle({0, 0}, 5), Circle({11, 0}, 5), 4), {5.5f, 0}, true},
        {"offset grows", Offset(a, 2), {6.5f, 0}, true},
        {"negative offset shrinks", Offset(a, -2), {3.5f, 0}, false},
        {"shell is hollow", Shell(a, 1), {0, 0}, false},
        {"shell holds the edge", Shell(a, 1), {5, 0}, true},
        {"mirror adds the reflection", MirroredX(Circle({2, 0}, 1), 5), {8, 0}, true},
        {"rotation turns the shape", Rotated(Box({10, 0}, {3, 1}), Pi / 2, {0, 0}), {0, 12}, true},
        {"translation moves the shape", Translated(a, {20, 0}), {20, 0}, true},
    };
    for (const auto& c : cases) {
        // A distance of exactly 0 counts as inside.
        EXPECT_EQ(c.shape(c.point) <= 0.0f, c.inside) << c.what;
    }
}

TEST(ShapeTest, SimilarityTransformsKeepDistances)
{
    const Shape box = Box({0, 0}, {4, 2});
    // The scale is the same on both axes, so distances grow by exactly 2 in whatever direction
    // they are measured, and turning and moving leave them alone. An uneven scale would have no
    // such single factor.
    const Affine turn = Affine::Translation({30, 10}) * Affine::Rotation(0.7f) * Affine::Scaling(2, 2);
    const Shape moved = Transformed(box, turn);
    for (Vec2 p : {Vec2{1, 1}, Vec2{7, -3}, Vec2{-2, 5}, Vec2{0, 0}}) {
        // The probe point is carried along with the shape, so it keeps its place relative to the
        // box and its distance just doubles.
        EXPECT_NEAR(moved(turn.Apply(p)), box(p) * 2.0f, 1e-3f);
    }
    const Affine inverse = turn.Inverse();
    const Vec2 back = inverse.Apply(turn.Apply(Vec2{3, -4}));
    EXPECT_NEAR(back.x, 3.0f, 1e-4f);
    EXPECT_NEAR(back.y, -4.0f, 1e-4f);
}

TEST(ShapeTest, RepeatTilesSeamlessly)
{
    // A circle across the seam of a 100-unit tile shows on both sides of it.
    const Shape tiled = RepeatedX(Circle({98, 50}, 5), 100);
    // The circle spans x 93 to 103, so 3 units of it spill into the next tile. At x 1 the nearest
    // centre is the copy at -2, which gives 3 - 5 = -2, and at x 40 that copy is 42 away, which
    // gives 37. The points at -2 and 301 check tiles to the left and further to the right.
    for (Vec2 p : {Vec2{98, 50}, Vec2{1, 50}, Vec2{-2, 50}, Vec2{301, 50}, Vec2{40, 50}}) {
        EXPECT_NEAR(tiled(p), tiled(p + Vec2{100, 0}), 1e-3f);
    }
    EXPECT_LE(tiled({1, 50}), 0.0f);
    EXPECT_GT(tiled({40, 50}), 0.0f);
}

// Drawing only visits the bounds of a shape, so a bound that is too small cuts the drawing off.
TEST(ShapeTest, BoundsHoldEveryInsidePoint)
{
    const std::vector<std::pair<std::string, Shape>> shapes{
        {"circle", Circle({10, 12}, 7)},
        {"ellipse", Ellipse({0, 0}, {9, 3})},
        {"rounded box", Box({5, 5}, {6, 3}, 2)},
        {"capsule", Capsule({-5, 2}, {8, -6}, 2.5f)},
        {"star", Star({0, 0}, 10, 4, 5, 0.3f)},
        {"heart", Heart({0, 0}, 20)},
        {"arc", Arc({0, 0}, 10, 0.5f, 4.0f, 3)},
        {"rotated box", Rotated(Box({4, 0}, {8, 2}), 0.9f, {0, 0})},
        {"squashed circle", Transformed(Circle({0, 0}, 6), Affine::About({0, 6}, 0.4f, 1.3f, 0.6f))},
        {"offset triangle", Offset(Triangle({0, 0}, {10, 0}, {5, 8}), 3)},
        {"smooth union", SmoothUnion(Circle({0, 0}, 4), Circle({9, 0}, 4), 3)},
        {"mirror", MirroredX(Circle({-6, 0}, 3), 2)},
    };
    for (const auto& [name, shape] : shapes) {
        // The check runs one way: bounds that are too small fail here, bounds that are larger than
        // needed do not.
        const Bounds box = shape.GetBounds();
        int inside = 0;
        // Steps of 0.25 are exact in binary floating point, so the counters do not drift and the
        // last row and column at 25 are visited. A shape added to the table should fit within -25
        // to 25, since points beyond that are not probed.
        for (float y = -25; y <= 25; y += 0.25f) {
            for (float x = -25; x <= 25; x += 0.25f) {
                if (shape({x, y}) <= 0.0f) {
                    ++inside;
                    // A fatal assertion stops at the first stray point instead of reporting
                    // thousands of them.
                    ASSERT_TRUE(x >= box.minX - 1e-3f && x <= box.maxX + 1e-3f && y >= box.minY - 1e-3f
                        && y <= box.maxY + 1e-3f)
                        << name << " has an inside point outside its bounds at " << x << "," << y;
                }
            }
        }
        // Without this a shape that came out empty would pass, because the bounds are checked at
        // inside points alone.
        EXPECT_GT(inside, 0) << name;
    }
}

TEST(ShapeTest, HeartIsOneSymmetricPiece)
{
    // With y pointing down the lobes lie at negative y and the point at positive y. The notch at
    // (0, -16) must be outside although the centre below it is inside.
    const Shape heart = Heart({0, 0}, 40);
    EXPECT_LT(heart({0, 0}), 0.0f);
    EXPECT_LT(heart({-10, -8}), 0.0f) << "left lobe";
    EXPECT_LT(heart({10, -8}), 0.0f) << "right lobe";
    EXPECT_GT(heart({0, -16}), 0.0f) << "the notch between the lobes";
    EXPECT_LT(heart({0, 14}), 0.0f) << "above the point";
    EXPECT_GT(heart({0, 22}), 0.0f) << "below the point";
    // Points off the axis are compared with their mirror image across x 0, which shows a lopsided
    // outline that the side checks above would let through.
    for (Vec2 p : {Vec2{7, -9}, Vec2{15, 3}, Vec2{3, 17}}) {
        EXPECT_NEAR(heart(p), heart({-p.x, p.y}), 1e-3f);
    }
}

TEST(ShapeTest, RejectsShapesThatCannotExist)
{
    // Two corners enclose no area, a half axis of 0 flattens the ellipse, an empty union has
    // nothing to measure, a tile width of 0 cannot repeat and a zero normal gives no direction.
    // The casts to void discard results on purpose.
    EXPECT_THROW(static_cast<void>(Polygon({{0, 0}, {1, 1}})), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(Ellipse({0, 0}, {0, 3})), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(Star({0, 0}, 3, 1, 1)), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(Union(std::vector<Shape>{})), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(RepeatedX(Circle({0, 0}, 1), 0)), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(HalfPlane({0, 0}, {0, 0})), std::invalid_argument);
}

} // namespace
