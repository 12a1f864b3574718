/*
 * Runs one set of typed tests over the two, three and four component vectors, then covers what
 * belongs to a single type: the cross product and plane operations, signed angles, conversions and
 * text output. The shared tests build their values through Make, which drops components the type
 * does not have. Their expected results must therefore hold in every dimension, which is why many
 * use only the first two components. Equality between vectors is itself tolerant, so a check on
 * very small values has to read a component directly.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include "engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;

// Builds a vector of any dimension from its first components, the rest zero.
template <typename V>
V Make(float x, float y, float z = 0.0F, float w = 0.0F)
{
    V v;
    const float values[4]{x, y, z, w};
    // The component count comes from the size of the object, so V must hold nothing but floats,
    // and at most four of them, or the loop would run past values.
    for (int i = 0; i < static_cast<int>(sizeof(V) / sizeof(float)); ++i) {
        v[i] = values[i];
    }
    return v;
}

// The fixture is empty; it exists because a typed suite needs a class template to instantiate, and
// tests take the vector type from TypeParam.
template <typename V>
class VectorTest : public testing::Test {
};

using VectorTypes = testing::Types<Vector2, Vector3, Vector4>;
// Has to come before the typed tests, which are then run once for each of the three types.
TYPED_TEST_SUITE(VectorTest, VectorTypes);

TYPED_TEST(VectorTest, ArithmeticIsComponentWise)
{
    using V = TypeParam;
    const V a = Make<V>(1.0F, 2.0F, 3.0F, 4.0F);
    const V b = Make<V>(0.5F, -1.0F, 2.0F, 1.0F);
    const V sum = a + b;
    const V difference = a - b;
    const V scaled = a * 2.0F;
    const V divided = a / 2.0F;
    const V negated = -a;
    const V product = V::Scale(a, b);
    for (int i = 0; i < static_cast<int>(sizeof(V) / sizeof(float)); ++i) {
        EXPECT_FLOAT_EQ(sum[i], a[i] + b[i]);
        EXPECT_FLOAT_EQ(difference[i], a[i] - b[i]);
        EXPECT_FLOAT_EQ(scaled[i], a[i] * 2.0F);
        EXPECT_FLOAT_EQ(divided[i], a[i] / 2.0F);
        EXPECT_FLOAT_EQ(negated[i], -a[i]);
        EXPECT_FLOAT_EQ(product[i], a[i] * b[i]);
    }
    EXPECT_EQ(2.0F * a, a * 2.0F);
    V accumulated = a;
    accumulated += b;
    accumulated -= b;
    accumulated *= 3.0F;
    accumulated /= 3.0F;
    // The four steps cancel out. Tolerant equality absorbs any rounding left by multiplying and
    // dividing by 3.
    EXPECT_EQ(accumulated, a);
}

TYPED_TEST(VectorTest, EqualityToleratesRoundingButNotRealDifferences)
{
    using V = TypeParam;
    const V a = Make<V>(1.0F, 2.0F, 3.0F, 4.0F);
    // The offset is real, about forty float steps at 1.0, so this passes only through the
    // tolerance. Together with the next line it puts the limit between 5e-6 and 2e-5.
    EXPECT_EQ(a, a + Make<V>(5e-6F, 0.0F));
    EXPECT_NE(a, a + Make<V>(2e-5F, 0.0F));
    EXPECT_NE(a, a + Make<V>(0.0F, 0.001F));
}

TYPED_TEST(VectorTest, IndexOutsideTheComponentsThrows)
{
    using V = TypeParam;
    V v = V::one;
    const int count = static_cast<int>(sizeof(V) / sizeof(float));
    // The count is the first index past the end, so 2 must throw for Vector2 although it is valid
    // for Vector3.
    EXPECT_THROW((void)v[count], std::out_of_range);
    EXPECT_THROW((void)v[-1], std::out_of_range);
    EXPECT_EQ(v[count - 1], 1.0F);
}

TYPED_TEST(VectorTest, LengthAndNormalisation)
{
    using V = TypeParam;
    // A 3-4-5 triangle with the other components zero has length 5 in every dimension.
    const V v = Make<V>(3.0F, 4.0F);
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 25.0F);
    EXPECT_FLOAT_EQ(v.Magnitude(), 5.0F);
    EXPECT_EQ(v.Normalized(), Make<V>(0.6F, 0.8F));
    EXPECT_FLOAT_EQ(V::Distance(v, V::zero), 5.0F);
    EXPECT_FLOAT_EQ(V::Dot(v, Make<V>(1.0F, 1.0F)), 7.0F);

    V normalised = v;
    normalised.Normalize();
    EXPECT_FLOAT_EQ(normalised.Magnitude(), 1.0F);

    // Too short to have a direction: zero, not NaN.
    EXPECT_EQ(V::zero.Normalized(), V::zero);
    V tiny = Make<V>(1e-7F, 0.0F);
    tiny.Normalize();
    // Reads the component because comparing vectors would accept 1e-7 as equal to zero, even if
    // Normalize had left it unchanged.
    EXPECT_EQ(tiny[0], 0.0F);
}

TYPED_TEST(VectorTest, LerpClampsAndLerpUnclampedExtrapolates)
{
    using V = TypeParam;
    const V a = Make<V>(0.0F, 10.0F);
    const V b = Make<V>(10.0F, 20.0F);
    EXPECT_EQ(V::Lerp(a, b, 0.25F), Make<V>(2.5F, 12.5F));
    // t is limited to 0..1, so 1.5 gives b; the unclamped form below goes on to 0 + 10 * 1.5 = 15.
    EXPECT_EQ(V::Lerp(a, b, 1.5F), b);
    EXPECT_EQ(V::Lerp(a, b, -1.0F), a);
    EXPECT_EQ(V::LerpUnclamped(a, b, 1.5F), Make<V>(15.0F, 25.0F));
    EXPECT_EQ(V::LerpUnclamped(a, b, -1.0F), Make<V>(-10.0F, 0.0F));
}

TYPED_TEST(VectorTest, MoveTowardsStepsAtMostTheDeltaAndLandsOnTheTarget)
{
    using V = TypeParam;
    const V target = Make<V>(10.0F, 0.0F);
    EXPECT_EQ(V::MoveTowards(V::zero, target, 3.0F), Make<V>(3.0F, 0.0F));
    // Only 1 is left to go, so a step of 3 must stop at 10 and not reach 12.
    EXPECT_EQ(V::MoveTowards(Make<V>(9.0F, 0.0F), target, 3.0F), target);
    // The distance is zero here, so the step has no direction and must not be found by dividing by
    // it.
    EXPECT_EQ(V::MoveTowards(target, target, 3.0F), target);
    // A negative step moves away from the target.
    EXPECT_EQ(V::MoveTowards(V::zero, target, -2.0F), Make<V>(-2.0F, 0.0F));
}

TYPED_TEST(VectorTest, ClampMagnitudeProjectMinMax)
{
    using V = TypeParam;
    // Length 10 is cut to 5 by scaling with 5 / 10, which keeps the direction; the shorter vector
    // below is left as it is.
    EXPECT_EQ(V::ClampMagnitude(Make<V>(6.0F, 8.0F), 5.0F), Make<V>(3.0F, 4.0F));
    EXPECT_EQ(V::ClampMagnitude(Make<V>(0.3F, 0.4F), 5.0F), Make<V>(0.3F, 0.4F));
    // The length of the second vector must not matter: 6 / 4 * (2, 0) = (3, 0).
    EXPECT_EQ(V::Project(Make<V>(3.0F, 4.0F), Make<V>(2.0F, 0.0F)), Make<V>(3.0F, 0.0F));
    EXPECT_EQ(V::Project(Make<V>(3.0F, 4.0F), V::zero), V::zero);
    // Taken component by component, so the result can be a vector that is neither of the inputs.
    EXPECT_EQ(V::Min(Make<V>(1.0F, 5.0F), Make<V>(2.0F, -5.0F)), Make<V>(1.0F, -5.0F));
    EXPECT_EQ(V::Max(Make<V>(1.0F, 5.0F), Make<V>(2.0F, -5.0F)), Make<V>(2.0F, 5.0F));
}

TEST(Vector3, AxesFormALeftHandedFrame)
{
    // The three products fix the cyclic order right, up, forward; swapping the operands of one
    // would flip its sign.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_EQ(-Vector3::forward, Vector3::back);
    EXPECT_EQ(-Vector3::up, Vector3::down);
    EXPECT_EQ(-Vector3::right, Vector3::left);
}

TEST(Vector3, AnglesInDegrees)
{
    struct Case {
        Vector3 from;
        Vector3 to;
        float angle;
        float signedAboutUp;
    };
    // The sign is positive when the cross product of from and to points along the axis. Opposite
    // vectors have a zero cross product and count as +180, and a zero vector gives 0, not NaN.
    const std::vector<Case> cases{
        {Vector3::forward, Vector3::right, 90.0F, 90.0F},
        {Vector3::forward, Vector3::left, 90.0F, -90.0F},
        {Vector3::forward, Vector3(1.0F, 0.0F, 1.0F), 45.0F, 45.0F},
        {Vector3::forward, Vector3::back, 180.0F, 180.0F},
        {Vector3::forward, Vector3::forward * 3.0F, 0.0F, 0.0F},
        {Vector3::zero, Vector3::forward, 0.0F, 0.0F},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 0.02F) << fmt::format("{} {}", c.from, c.to);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 0.02F)
            << fmt::format("{} {}", c.from, c.to);
    }
}

TEST(Vector3, PlaneProjectionAndReflection)
{
    const Vector3 v(3.0F, 4.0F, 5.0F);
    // The normal has length 2, so the projection must allow for its length; otherwise too much of
    // y would be removed.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up * 2.0F), Vector3(3.0F, 0.0F, 5.0F));
    EXPECT_EQ(Vector3::Project(v, Vector3::up) + Vector3::ProjectOnPlane(v, Vector3::up), v);
    // Only the part along the normal changes sign, y from -1 to 1.
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0F, -1.0F, 0.0F), Vector3::up), Vector3(1.0F, 1.0F, 0.0F));
}

TEST(Vector3, ConvertsToAndFromVector2)
{
    const Vector3 fromTwo(Vector2(1.0F, 2.0F));
    EXPECT_EQ(fromTwo, Vector3(1.0F, 2.0F, 0.0F));
    EXPECT_EQ(Vector3(Vector2(1.0F, 2.0F), 7.0F).z, 7.0F);
    EXPECT_EQ(static_cast<Vector2>(Vector3(1.0F, 2.0F, 3.0F)), Vector2(1.0F, 2.0F));
    EXPECT_EQ(Vector3(1.0F, 2.0F, 3.0F).XY(), Vector2(1.0F, 2.0F));
    // w is dropped, not divided by: the result is (1, 2, 3), not (0.25, 0.5, 0.75).
    EXPECT_EQ(static_cast<Vector3>(Vector4(1.0F, 2.0F, 3.0F, 4.0F)), Vector3(1.0F, 2.0F, 3.0F));
    EXPECT_EQ(Vector4(Vector3(1.0F, 2.0F, 3.0F), 1.0F), Vector4(1.0F, 2.0F, 3.0F, 1.0F));
}

TEST(Vector2, SignedAngleIsPositiveCounterClockwise)
{
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0F, 0.01F);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0F, 0.01F);
    // The shorter way to this direction is clockwise, hence -135 and not 225.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2(-1.0F, -1.0F)), -135.0F, 0.01F);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2(-1.0F, -1.0F)), 135.0F, 0.01F);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0F);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
}

TEST(VectorFormat, PrintsTwoDecimalsByDefaultAndHonoursAFloatFormat)
{
    EXPECT_EQ(fmt::format("{}", Vector2(1.0F, -2.5F)), "(1.00, -2.50)");
    EXPECT_EQ(fmt::format("{}", Vector3(1.0F, 2.0F, 3.0F)), "(1.00, 2.00, 3.00)");
    // 0.126 shows rounding, as cutting off the digits would print 0.12.
    EXPECT_EQ(fmt::format("{}", Vector4(0.126F, 0.0F, 0.0F, 1.0F)), "(0.13, 0.00, 0.00, 1.00)");
    EXPECT_EQ(fmt::format("{:.3f}", Vector3(1.0F, 2.0F, 3.0F)), "(1.000, 2.000, 3.000)");
    // The format applies to each component and not to the whole text, and g drops the trailing
    // zeros.
    EXPECT_EQ(fmt::format("at {} and {:g}", Vector2(1.0F, 2.0F), Vector2(0.5F, 4.0F)), "at (1.00, 2.00) and (0.5, 4)");
}

} // namespace
