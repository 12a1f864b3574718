/*
 * Checks quaternion rotation by turning known vectors and comparing where they end up. Rotations
 * are compared through IsSameRotation where the sign or the rounding of the four components must
 * not matter, since q and -q turn vectors alike. Angles are in degrees, Euler angles apply z, then
 * x, then y, and a product applies its right operand first; the tests for reading angles back,
 * looking and interpolating build on those rules. Degenerate input such as zero axes, parallel
 * directions and gimbal lock has its expected answer fixed as well.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/MathTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;
using MathTest::IsNear;
using MathTest::IsSameRotation;

TEST(Quaternion, IdentityLeavesVectorsAlone)
{
    const Vector3 v(1.0F, -2.0F, 3.0F);
    EXPECT_EQ(Quaternion::identity * v, v);
    EXPECT_EQ(Quaternion() * v, v);
    EXPECT_EQ(Quaternion::identity.EulerAngles(), Vector3::zero);
}

TEST(Quaternion, EulerRotatesAboutTheFixedAxesClockwiseSeenAlongThem)
{
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // Taken together the cases fix the sign of the three angles: positive yaw turns forward to the
    // right, positive pitch tips it down, positive roll lifts the right axis up.
    const std::vector<Case> cases{
        {{0.0F, 90.0F, 0.0F}, Vector3::forward, Vector3::right},
        {{0.0F, -90.0F, 0.0F}, Vector3::forward, Vector3::left},
        {{0.0F, 180.0F, 0.0F}, Vector3::forward, Vector3::back},
        {{90.0F, 0.0F, 0.0F}, Vector3::forward, Vector3::down},
        {{90.0F, 0.0F, 0.0F}, Vector3::up, Vector3::forward},
        {{0.0F, 0.0F, 90.0F}, Vector3::right, Vector3::up},
        {{0.0F, 0.0F, 90.0F}, Vector3::up, Vector3::left},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(Quaternion::Euler(c.euler) * c.input, IsNear(c.expected, 1e-5F)) << fmt::format("{}", c.euler);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    const Vector3 angles(30.0F, 50.0F, 70.0F);
    // The rightmost factor acts first, so this product spells out roll, then pitch, then yaw.
    const Quaternion expected = Quaternion::AngleAxis(angles.y, Vector3::up)
        * Quaternion::AngleAxis(angles.x, Vector3::right) * Quaternion::AngleAxis(angles.z, Vector3::forward);
    EXPECT_THAT(Quaternion::Euler(angles), IsSameRotation(expected));

    // Yaw then pitch: forward turned right by 90 and tipped down by 90 points straight down, while the
    // opposite order (not the engine's) would leave it pointing right.
    EXPECT_THAT(Quaternion::Euler(90.0F, 90.0F, 0.0F) * Vector3::forward, IsNear(Vector3::down, 1e-5F));
    // Roll happens first, so the right axis rolled up stays up after the yaw.
    EXPECT_THAT(Quaternion::Euler(0.0F, 90.0F, 90.0F) * Vector3::right, IsNear(Vector3::up, 1e-5F));
}

TEST(Quaternion, EulerAnglesRoundTripInZeroTo360)
{
    // The pitches stay within 0 to 90 or 270 to 360, the range that reads back unchanged, and keep
    // off 90 and 270 themselves, where yaw and roll cannot be told apart.
    const std::vector<Vector3> cases{
        {10.0F, 20.0F, 30.0F},
        {0.0F, 90.0F, 0.0F},
        {0.0F, 270.0F, 0.0F},
        {45.0F, 0.0F, 0.0F},
        {300.0F, 200.0F, 10.0F},
        {80.0F, 359.0F, 1.0F},
        {0.0F, 0.0F, 180.0F},
        {271.0F, 45.0F, 300.0F},
    };
    for (const auto& angles : cases) {
        const Vector3 read = Quaternion::Euler(angles).EulerAngles();
        EXPECT_THAT(read, IsNear(angles, 0.01F)) << fmt::format("{}", angles);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0F);
            // The bound is strict because a tiny negative angle plus 360 rounds to exactly 360 in
            // a float, which has to come back as 0.
            EXPECT_LT(read[i], 360.0F);
        }
    }

    // Negative and over-full turns come back wrapped; other spellings of the same rotation come back as
    // the canonical one, which is still the same rotation.
    EXPECT_THAT(Quaternion::Euler(0.0F, -90.0F, 0.0F).EulerAngles(), IsNear(Vector3(0.0F, 270.0F, 0.0F), 0.01F));
    EXPECT_THAT(Quaternion::Euler(0.0F, 450.0F, 0.0F).EulerAngles(), IsNear(Vector3(0.0F, 90.0F, 0.0F), 0.01F));
    // A pitch of 120 is past straight down, so it reads back as 180 - 120 = 60 with yaw and roll
    // turned by 180. The numbers differ from the input while the rotation is the same.
    const Quaternion flipped = Quaternion::Euler(120.0F, 0.0F, 0.0F);
    EXPECT_THAT(Quaternion::Euler(flipped.EulerAngles()), IsSameRotation(flipped));
    EXPECT_THAT(flipped.EulerAngles(), IsNear(Vector3(60.0F, 180.0F, 180.0F), 0.01F));
}

TEST(Quaternion, EulerAnglesAtGimbalLockStillRebuildTheRotation)
{
    // With pitch at 90 or 270, yaw and roll turn about the same line and only their combination
    // survives: (90, 30, 20) is the same rotation as (90, 10, 0). Only the pitch is therefore
    // compared directly, the rest by rebuilding the rotation.
    for (const Vector3& angles : {Vector3(90.0F, 30.0F, 20.0F), Vector3(270.0F, 10.0F, 50.0F)}) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 read = q.EulerAngles();
        // The sine is almost flat here, so one float rounding step in it moves the angle by about
        // 0.02 degrees; a tighter tolerance would fail on rounding alone.
        EXPECT_NEAR(read.x, angles.x, 0.05F);
        EXPECT_THAT(Quaternion::Euler(read), IsSameRotation(q)) << fmt::format("{}", read);
    }
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst)
{
    const Quaternion yaw = Quaternion::AngleAxis(90.0F, Vector3::up);
    const Quaternion pitch = Quaternion::AngleAxis(90.0F, Vector3::right);
    const Vector3 v = Vector3::forward;
    EXPECT_THAT((yaw * pitch) * v, IsNear(yaw * (pitch * v), 1e-5F));
    // Pitch first tips forward to down, which lies on the yaw axis and so stays put.
    EXPECT_THAT((yaw * pitch) * v, IsNear(Vector3::down, 1e-5F));
    // Yaw first turns forward to right, which is the pitch axis, so the pitch changes nothing. The
    // two orders give different answers, which makes a swapped product visible.
    EXPECT_THAT((pitch * yaw) * v, IsNear(Vector3::right, 1e-5F));
}

TEST(Quaternion, InverseUndoesTheRotation)
{
    const Quaternion q = Quaternion::Euler(10.0F, 200.0F, -35.0F);
    const Vector3 v(1.0F, 2.0F, 3.0F);
    EXPECT_THAT(Quaternion::Inverse(q) * (q * v), IsNear(v, 1e-5F));
    EXPECT_THAT(q * Quaternion::Inverse(q), IsSameRotation(Quaternion::identity));
}

TEST(Quaternion, AngleAxisAndBack)
{
    // The axis has length 2 on purpose: it must be normalised on the way in, and comes back as a
    // unit vector.
    const Quaternion q = Quaternion::AngleAxis(120.0F, Vector3(0.0F, 2.0F, 0.0F));
    float angle = 0.0F;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0F, 1e-3F);
    EXPECT_THAT(axis, IsNear(Vector3::up, 1e-5F));
    // A zero axis has no direction to turn about, so the result is the identity whatever the
    // angle.
    EXPECT_EQ(Quaternion::AngleAxis(45.0F, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpUpright)
{
    const Vector3 direction(1.0F, 0.0F, 1.0F);
    const Quaternion q = Quaternion::LookRotation(direction);
    // The direction is not of unit length, so it is normalised before comparing with the turned
    // unit vector.
    EXPECT_THAT(q * Vector3::forward, IsNear(direction.Normalized(), 1e-5F));
    EXPECT_THAT(q * Vector3::up, IsNear(Vector3::up, 1e-5F));
    EXPECT_THAT(Quaternion::LookRotation(Vector3::right), IsSameRotation(Quaternion::Euler(0.0F, 90.0F, 0.0F)));

    // This up vector is at right angles to forward, so it can be met exactly and fixes the roll at
    // 45 degrees.
    const Quaternion tilted = Quaternion::LookRotation(Vector3::forward, Vector3(1.0F, 1.0F, 0.0F));
    EXPECT_THAT(tilted * Vector3::up, IsNear(Vector3(1.0F, 1.0F, 0.0F).Normalized(), 1e-5F));

    // Degenerate input: a zero forward gives the identity, an up parallel to forward still faces it.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Only the facing is checked, because a parallel up vector leaves the roll about it undecided.
    EXPECT_THAT(Quaternion::LookRotation(Vector3::up) * Vector3::forward, IsNear(Vector3::up, 1e-5F));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther)
{
    // The cases include unequal lengths, directions that already agree, and two opposite pairs,
    // whose cross product is zero and gives no axis to turn about.
    const std::vector<std::pair<Vector3, Vector3>> cases{
        {Vector3::forward, Vector3::right},
        {Vector3(1.0F, 2.0F, 3.0F), Vector3(-3.0F, 0.5F, 1.0F)},
        {Vector3::up, Vector3::up * 5.0F},
        {Vector3::forward, Vector3::back},
        {Vector3::up, Vector3::down},
    };
    for (const auto& [from, to] : cases) {
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_THAT(q * from.Normalized(), IsNear(to.Normalized(), 1e-5F)) << fmt::format("{} -> {}", from, to);
        // Reaching the target is not enough, since extra twist about it would go unnoticed above.
        // The turn must also be no larger than the angle between the directions.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(from, to), 0.05F);
    }
}

TEST(Quaternion, InterpolationFollowsTheShorterArc)
{
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0.0F, 90.0F, 0.0F);
    EXPECT_THAT(Quaternion::Slerp(a, b, 0.5F), IsSameRotation(Quaternion::Euler(0.0F, 45.0F, 0.0F)));
    // Slerp limits t to 1 and stops at b, while the unclamped form carries on to twice the angle,
    // 180.
    EXPECT_THAT(Quaternion::Slerp(a, b, 2.0F), IsSameRotation(b));
    EXPECT_THAT(Quaternion::SlerpUnclamped(a, b, 2.0F), IsSameRotation(Quaternion::Euler(0.0F, 180.0F, 0.0F)));
    // Halfway, the straight blend lies on the same rotation as the arc by symmetry, so both share
    // an expected value here.
    EXPECT_THAT(Quaternion::Lerp(a, b, 0.5F), IsSameRotation(Quaternion::Euler(0.0F, 45.0F, 0.0F)));

    // The same target written with the opposite sign still takes the short way.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    // Without flipping the sign first, the halfway point would lie on the long way round, at a yaw
    // of -135 instead of 45.
    EXPECT_THAT(Quaternion::Slerp(a, negated, 0.5F), IsSameRotation(Quaternion::Euler(0.0F, 45.0F, 0.0F)));
    EXPECT_THAT(Quaternion::Lerp(a, negated, 0.5F), IsSameRotation(Quaternion::Euler(0.0F, 45.0F, 0.0F)));

    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0F, 0.01F);
    EXPECT_NEAR(Quaternion::Angle(a, negated), 90.0F, 0.01F);
    EXPECT_THAT(Quaternion::RotateTowards(a, b, 30.0F), IsSameRotation(Quaternion::Euler(0.0F, 30.0F, 0.0F)));
    // The step of 120 is larger than the 90 left to go, so it ends on the target and does not
    // overshoot.
    EXPECT_THAT(Quaternion::RotateTowards(a, b, 120.0F), IsSameRotation(b));
}

TEST(Quaternion, FormatsFiveDecimals)
{
    EXPECT_EQ(fmt::format("{}", Quaternion::identity), "(0.00000, 0.00000, 0.00000, 1.00000)");
}

} // namespace
