/*
 * Fixes the numeric conventions of the scalar helpers: how ties round, how values wrap, where
 * interpolation clamps, and what happens at zero, NaN and out-of-range input. Most of the helpers
 * are pure functions, so a table of inputs and results is enough to test them. SmoothDamp is the
 * exception, as it needs its velocity handed from one call to the next and is therefore run as a
 * sequence of frames.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using namespace Engine;

TEST(Mathf, RoundToIntSendsHalvesToTheEvenNeighbour)
{
    struct Case {
        float value;
        int expected;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, where rounding away from zero
    // would give 3 for the first. The last row is a true tie, because a float near a million can
    // still hold the half.
    const std::vector<Case> cases{
        {2.5F, 2},
        {3.5F, 4},
        {-2.5F, -2},
        {-3.5F, -4},
        {0.5F, 0},
        {1.5F, 2},
        {-0.5F, 0},
        {2.4F, 2},
        {2.6F, 3},
        {-2.6F, -3},
        {-2.4F, -2},
        {0.0F, 0},
        {7.0F, 7},
        {1e6F + 0.5F, 1000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        // The float version must follow the same tie rule. For -0.5 a negative zero would also
        // pass, since it compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

TEST(Mathf, FloorAndCeilToIntFollowTheNumberLine)
{
    // Out of the int range they saturate rather than overflow.
    EXPECT_EQ(Mathf::FloorToInt(1e20F), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-1e20F), std::numeric_limits<int>::min());
    // NaN has no nearest integer and converting it directly is undefined in C++, so the result is
    // fixed at 0.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // Floor goes towards minus infinity, where a plain cast would cut -0.5 to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5F), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.9F), 1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5F), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.1F), 2);
}

TEST(Mathf, RepeatWrapsIntoTheLengthFromBothSides)
{
    struct Case {
        float t;
        float length;
        float expected;
    };
    // The result lies from 0 up to but not including the length, so 3 wraps to 0. For -4.5 the
    // floor of -4.5 / 3 is -2, and -4.5 + 6 = 1.5; std::fmod would keep the sign and give -1.5.
    const std::vector<Case> cases{
        {0.0F, 3.0F, 0.0F},
        {1.0F, 3.0F, 1.0F},
        {3.0F, 3.0F, 0.0F},
        {4.5F, 3.0F, 1.5F},
        {-1.0F, 3.0F, 2.0F},
        {-3.0F, 3.0F, 0.0F},
        {-4.5F, 3.0F, 1.5F},
        {370.0F, 360.0F, 10.0F},
        {-10.0F, 360.0F, 350.0F},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-5F) << c.t << " " << c.length;
    }
}

TEST(Mathf, PingPongRisesAndFallsWithPeriodTwiceTheLength)
{
    // One full cycle takes 0.7, so 0.5 is on the way down at 0.7 - 0.5 = 0.2. Negative times
    // mirror positive ones, and 7.05 is ten cycles plus 0.05.
    struct Case {
        float t;
        float expected;
    };
    // Length 0.35, the tint flash's pulse.
    const std::vector<Case> cases{
        {0.0F, 0.0F},
        {0.1F, 0.1F},
        {0.35F, 0.35F},
        {0.5F, 0.2F},
        {0.7F, 0.0F},
        {0.8F, 0.1F},
        {-0.1F, 0.1F},
        {-0.35F, 0.35F},
        {-0.5F, 0.2F},
        {-0.7F, 0.0F},
        {7.05F, 0.05F},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::PingPong(c.t, 0.35F), c.expected, 1e-5F) << c.t;
    }
}

TEST(Mathf, InterpolationClampsUnlessUnclamped)
{
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0F, 20.0F, 0.25F), 12.5F);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0F, 20.0F, 2.0F), 20.0F);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0F, 20.0F, -1.0F), 10.0F);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0F, 20.0F, 2.0F), 30.0F);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0F, 20.0F, 15.0F), 0.5F);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0F, 20.0F, 30.0F), 1.0F);
    // A reversed range works as well: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0F, 10.0F, 12.0F), 0.8F);
    // Equal ends would divide zero by zero, so the result is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0F, 5.0F, 5.0F), 0.0F);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5F), 1.0F);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0F, 10.0F, 0.5F), 5.0F);
    // The weight is t * t * (3 - 2t), here 0.0625 * 2.5 = 0.15625, scaled by the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0F, 10.0F, 0.25F), 1.5625F);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0F, 10.0F, 3.0F), 10.0F);
}

TEST(Mathf, AnglesTakeTheShortWayRound)
{
    struct Case {
        float current;
        float target;
        float delta;
    };
    // The raw difference is wrapped into the half turn either side of zero, so 10 - 350 = -340
    // becomes 20. An exact half turn comes out as +180, also when the target is 540.
    const std::vector<Case> cases{
        {0.0F, 90.0F, 90.0F},
        {350.0F, 10.0F, 20.0F},
        {10.0F, 350.0F, -20.0F},
        {0.0F, 180.0F, 180.0F},
        {0.0F, 540.0F, 180.0F},
        {-720.0F, 45.0F, 45.0F},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4F) << c.current << " -> " << c.target;
    }
    // The result is not wrapped back into one turn: 350 plus half of 20 is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0F, 10.0F, 0.5F), 360.0F, 1e-4F);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0F, 10.0F, 5.0F), 355.0F, 1e-4F);
}

TEST(Mathf, MoveTowardsStopsAtTheTarget)
{
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0F, 10.0F, 3.0F), 3.0F);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0F, -10.0F, 3.0F), -3.0F);
    // Only 1 is left to go, so a step of 3 ends on the target and does not pass it.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0F, 10.0F, 3.0F), 10.0F);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershooting)
{
    float position = 0.0F;
    // This must live outside the loop, because each call continues from the speed the previous one
    // left; resetting it would restart the motion every frame.
    float velocity = 0.0F;
    float previous = position;
    for (int frame = 0; frame < 200; ++frame) {
        position = Mathf::SmoothDamp(position, 10.0F, velocity, 0.3F, Mathf::Infinity, 1.0F / 60.0F);
        // These two checks run every frame and stop at the first failure: the value may neither
        // pass the target nor move back. The 200 frames last about 3.3 seconds, some eleven times
        // the smoothing time, which is ample to settle.
        ASSERT_LE(position, 10.0F);
        ASSERT_GE(position, previous);
        previous = position;
    }
    EXPECT_NEAR(position, 10.0F, 1e-3F);

    // A speed cap limits each step.
    float capped = 0.0F;
    float cappedVelocity = 0.0F;
    capped = Mathf::SmoothDamp(capped, 100.0F, cappedVelocity, 0.1F, 5.0F, 0.1F);
    // At most 5 units per second for 0.1 seconds allows 0.5, however far the target is; the small
    // extra absorbs float rounding.
    EXPECT_LE(capped, 5.0F * 0.1F + 1e-4F);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude)
{
    EXPECT_TRUE(Mathf::Approximately(1.0F, 1.0F + 1e-7F));
    EXPECT_FALSE(Mathf::Approximately(1.0F, 1.001F));
    // A gap of 0.5 counts as equal at a million, being a relative difference of 5e-7, while 0.001
    // next to 1 does not. Near zero the tolerance shrinks, so 0 and 1e-6 stay different.
    EXPECT_TRUE(Mathf::Approximately(1e6F, 1e6F + 0.5F));
    EXPECT_TRUE(Mathf::Approximately(0.0F, 0.0F));
    EXPECT_FALSE(Mathf::Approximately(0.0F, 1e-6F));
}

TEST(Mathf, SignAndPowersOfTwo)
{
    // Zero counts as positive, so the result can be used as a factor without wiping out the value.
    EXPECT_EQ(Mathf::Sign(0.0F), 1.0F);
    EXPECT_EQ(Mathf::Sign(-0.1F), -1.0F);
    for (int value : {1, 2, 4, 1024, 1 << 30}) {
        EXPECT_TRUE(Mathf::IsPowerOfTwo(value)) << value;
    }
    // Zero needs its own check, because the usual bit test value & (value - 1) also yields 0 for
    // it.
    for (int value : {0, -2, 3, 6, 1023}) {
        EXPECT_FALSE(Mathf::IsPowerOfTwo(value)) << value;
    }
}

} // namespace
