/*
 * Checks the geometric shapes against small cases that can be worked out by hand, with most
 * attention on borders and degenerate input. Rect leaves its upper edges out, while Bounds counts
 * its faces, so the two must not be assumed to agree on touching shapes. Plane and Ray are tested
 * together: a ray keeps a unit direction, which is what makes the raycast result a true distance.
 * Several tests change one object step by step, so their later expectations depend on the earlier
 * calls.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

#include "engine/math/MathTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;
using MathTest::IsNear;

TEST(Rect, EdgesCentreAndSize)
{
    // The arguments are x, y, width and height, so the far edges are 10 + 30 = 40 and 20 + 40 =
    // 60.
    Rect r(10.0F, 20.0F, 30.0F, 40.0F);
    EXPECT_EQ(r.XMin(), 10.0F);
    EXPECT_EQ(r.XMax(), 40.0F);
    EXPECT_EQ(r.YMin(), 20.0F);
    EXPECT_EQ(r.YMax(), 60.0F);
    EXPECT_EQ(r.Center(), Vector2(25.0F, 40.0F));
    EXPECT_EQ(r.Size(), Vector2(30.0F, 40.0F));
    EXPECT_EQ(r.Position(), Vector2(10.0F, 20.0F));
    EXPECT_EQ(Rect::MinMaxRect(10.0F, 20.0F, 40.0F, 60.0F), r);

    // Moving one edge keeps the opposite one.
    r.SetXMin(0.0F);
    // The left edge went from 10 to 0 with the right edge held at 40, so the width had to grow
    // from 30 to 40.
    EXPECT_EQ(r.XMax(), 40.0F);
    EXPECT_EQ(r.width, 40.0F);
    r.SetYMax(100.0F);
    EXPECT_EQ(r.YMin(), 20.0F);
    // Moving the centre keeps the size. After the two edge changes it is 40 by 80, so a centre at
    // the origin puts the minimum at (-20, -40).
    r.SetCenter(Vector2::zero);
    EXPECT_EQ(r.Min(), Vector2(-20.0F, -40.0F));
    EXPECT_EQ(r.Size(), Vector2(40.0F, 80.0F));
}

TEST(Rect, ContainsIncludesLowerEdgesOnly)
{
    const Rect r(0.0F, 0.0F, 10.0F, 5.0F);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // A point on the lower edge is inside and one on the upper edge is outside, so rectangles laid
    // side by side never both claim a point on their common edge.
    const std::vector<Case> cases{
        {{5.0F, 2.0F}, true},
        {{0.0F, 0.0F}, true},
        {{10.0F, 2.0F}, false},
        {{5.0F, 5.0F}, false},
        {{-0.01F, 2.0F}, false},
        {{9.99F, 4.99F}, true},
        {{5.0F, -1.0F}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << fmt::format("{}", c.point);
    }

    // Negative sizes make this span x from 10 down to 0 and y from 5 down to 0. No x is both at
    // least 10 and below 0, so the plain test finds nothing; passing true orders the edges first.
    const Rect inverted(10.0F, 5.0F, -10.0F, -5.0F);
    EXPECT_FALSE(inverted.Contains(Vector2(5.0F, 2.0F)));
    EXPECT_TRUE(inverted.Contains(Vector2(5.0F, 2.0F), true));
}

TEST(Rect, OverlapsNeedsSharedArea)
{
    const Rect r(0.0F, 0.0F, 10.0F, 10.0F);
    EXPECT_TRUE(r.Overlaps(Rect(5.0F, 5.0F, 10.0F, 10.0F)));
    EXPECT_TRUE(r.Overlaps(Rect(2.0F, 2.0F, 1.0F, 1.0F)));
    // The two rectangles meet only along x = 10, which is not an overlap.
    EXPECT_FALSE(r.Overlaps(Rect(10.0F, 0.0F, 5.0F, 5.0F)));
    EXPECT_FALSE(r.Overlaps(Rect(0.0F, 11.0F, 5.0F, 5.0F)));
    // With its negative size this covers 5 to 15 on both axes, yet it overlaps only when inverted
    // rectangles are allowed by the extra argument.
    EXPECT_FALSE(r.Overlaps(Rect(15.0F, 15.0F, -10.0F, -10.0F)));
    EXPECT_TRUE(r.Overlaps(Rect(15.0F, 15.0F, -10.0F, -10.0F), true));
}

TEST(Ray, KeepsItsDirectionAtUnitLength)
{
    // The direction is given with length 5 and normalised, so GetPoint(3) moves 3 units and not
    // 15.
    Ray ray(Vector3(1.0F, 0.0F, 0.0F), Vector3(0.0F, 0.0F, 5.0F));
    EXPECT_EQ(ray.Direction(), Vector3::forward);
    EXPECT_EQ(ray.GetPoint(3.0F), Vector3(1.0F, 0.0F, 3.0F));
    ray.SetDirection(Vector3(0.0F, -2.0F, 0.0F));
    EXPECT_EQ(ray.Direction(), Vector3::down);
}

TEST(Plane, BuiltFromNormalAndPointOrThreePoints)
{
    // The normal is normalised from length 2, and the distance is minus the dot product of normal
    // and point: -(1 * 1) = -1. The signed distance of a point is then dot(normal, point) +
    // distance, so height 4 gives 4 - 1 = 3.
    const Plane floor(Vector3(0.0F, 2.0F, 0.0F), Vector3(5.0F, 1.0F, 5.0F));
    EXPECT_EQ(floor.Normal(), Vector3::up);
    EXPECT_FLOAT_EQ(floor.Distance(), -1.0F);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(Vector3(0.0F, 4.0F, 0.0F)), 3.0F);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(Vector3(0.0F, -1.0F, 0.0F)), -2.0F);
    EXPECT_TRUE(floor.GetSide(Vector3(0.0F, 4.0F, 0.0F)));
    EXPECT_FALSE(floor.GetSide(Vector3(0.0F, 0.0F, 0.0F)));
    EXPECT_TRUE(floor.SameSide(Vector3(0.0F, 3.0F, 0.0F), Vector3(9.0F, 2.0F, 9.0F)));
    // The point lies 6 above the plane and is moved back by that much along the normal, from y = 7
    // to y = 1.
    EXPECT_EQ(floor.ClosestPointOnPlane(Vector3(3.0F, 7.0F, -2.0F)), Vector3(3.0F, 1.0F, -2.0F));
    // Flipping negates both normal and distance. The plane stays where it is but its sides swap,
    // so height 4 now gives -4 + 1 = -3.
    EXPECT_EQ(floor.Flipped().Normal(), Vector3::down);
    EXPECT_FLOAT_EQ(floor.Flipped().GetDistanceToPoint(Vector3(0.0F, 4.0F, 0.0F)), -3.0F);

    // Clockwise seen from above in a left-handed frame: the normal points up.
    const Plane throughPoints(Vector3(0.0F, 1.0F, 0.0F), Vector3(0.0F, 1.0F, 1.0F), Vector3(1.0F, 1.0F, 0.0F));
    EXPECT_EQ(throughPoints.Normal(), Vector3::up);
    EXPECT_FLOAT_EQ(throughPoints.Distance(), -1.0F);
}

TEST(Plane, RaycastHitsInFrontOnly)
{
    const Plane floor(Vector3::up, Vector3::zero);
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // The slanted direction normalises to (0, -0.6, 0.8), so falling from height 3 takes 3 / 0.6 =
    // 5 units. A plane can be hit from either side. A parallel ray reports 0 even when it lies in
    // the plane, while a plane behind the ray reports a miss with a negative distance.
    const std::vector<Case> cases{
        {"straight down", Ray(Vector3(0.0F, 5.0F, 0.0F), Vector3::down), true, 5.0F},
        {"slanted", Ray(Vector3(0.0F, 3.0F, 0.0F), Vector3(0.0F, -3.0F, 4.0F)), true, 5.0F},
        {"from below", Ray(Vector3(0.0F, -2.0F, 0.0F), Vector3::up), true, 2.0F},
        {"parallel", Ray(Vector3(0.0F, 5.0F, 0.0F), Vector3::forward), false, 0.0F},
        {"parallel in plane", Ray(Vector3::zero, Vector3::right), false, 0.0F},
        {"plane behind", Ray(Vector3(0.0F, 5.0F, 0.0F), Vector3::up), false, -5.0F},
    };
    for (const auto& c : cases) {
        // The odd starting value proves that enter is written on a miss too, so only the return
        // value tells a hit from a miss.
        float enter = 123.0F;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-5F) << c.name;
        if (c.hit) {
            EXPECT_NEAR(floor.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0F, 1e-5F) << c.name;
        }
    }
}

TEST(Bounds, ExtentsAreHalfTheSize)
{
    // The constructor takes the centre and the full size, while the stored extents are half of it;
    // mixing them up doubles or halves the box.
    Bounds box(Vector3(1.0F, 2.0F, 3.0F), Vector3(2.0F, 4.0F, 6.0F));
    EXPECT_EQ(box.extents, Vector3(1.0F, 2.0F, 3.0F));
    EXPECT_EQ(box.Size(), Vector3(2.0F, 4.0F, 6.0F));
    EXPECT_EQ(box.Min(), Vector3(0.0F, 0.0F, 0.0F));
    EXPECT_EQ(box.Max(), Vector3(2.0F, 4.0F, 6.0F));
    box.SetMinMax(Vector3(-1.0F, -1.0F, -1.0F), Vector3(1.0F, 3.0F, 1.0F));
    EXPECT_EQ(box.center, Vector3(0.0F, 1.0F, 0.0F));
    // The amount is added to the whole size, 1 on each side here, so (2, 4, 2) becomes (4, 6, 4).
    box.Expand(2.0F);
    EXPECT_EQ(box.Size(), Vector3(4.0F, 6.0F, 4.0F));
}

TEST(Bounds, ContainsAndIntersectsCountFaces)
{
    const Bounds box(Vector3::zero, Vector3(2.0F, 2.0F, 2.0F));
    EXPECT_TRUE(box.Contains(Vector3::zero));
    // This is a corner of the box, which spans -1 to 1 on each axis.
    EXPECT_TRUE(box.Contains(Vector3(1.0F, 1.0F, 1.0F)));
    EXPECT_FALSE(box.Contains(Vector3(1.01F, 0.0F, 0.0F)));
    EXPECT_FALSE(box.Contains(Vector3(0.0F, 0.0F, -1.5F)));
    // The boxes share only the face at x = 1, and that is enough to intersect.
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(2.0F, 0.0F, 0.0F), Vector3(2.0F, 2.0F, 2.0F))));
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(0.5F, 0.5F, 0.5F), Vector3(0.1F, 0.1F, 0.1F))));
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(0.0F, 3.5F, 0.0F), Vector3(2.0F, 2.0F, 2.0F))));
    // Each axis is clamped separately: 5 becomes 1, -5 becomes -1, and 0.5 is already in range.
    EXPECT_EQ(box.ClosestPoint(Vector3(5.0F, 0.5F, -5.0F)), Vector3(1.0F, 0.5F, -1.0F));
}

TEST(Bounds, EncapsulateGrowsJustEnough)
{
    // A box of zero size still counts as the point at its centre, so the origin stays enclosed as
    // the box grows.
    Bounds box(Vector3::zero, Vector3::zero);
    box.Encapsulate(Vector3(2.0F, -1.0F, 0.0F));
    EXPECT_EQ(box.Min(), Vector3(0.0F, -1.0F, 0.0F));
    EXPECT_EQ(box.Max(), Vector3(2.0F, 0.0F, 0.0F));
    // This point is already inside, so the box must not change.
    box.Encapsulate(Vector3(1.0F, -0.5F, 0.0F));
    EXPECT_EQ(box.Max(), Vector3(2.0F, 0.0F, 0.0F));
    // The added box spans (-1, -1, 4) to (1, 1, 6). The result takes the smaller minimum and the
    // larger maximum per axis, so x still reaches 2 from the first point.
    box.Encapsulate(Bounds(Vector3(0.0F, 0.0F, 5.0F), Vector3(2.0F, 2.0F, 2.0F)));
    EXPECT_EQ(box.Min(), Vector3(-1.0F, -1.0F, 0.0F));
    EXPECT_EQ(box.Max(), Vector3(2.0F, 1.0F, 6.0F));
}

} // namespace
