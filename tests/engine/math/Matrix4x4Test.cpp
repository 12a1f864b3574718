/*
 * Checks the 4x4 matrix against values worked out by hand and against the quaternion and vector
 * operations it must agree with. The tests fix the conventions the numbers depend on: elements lie
 * column by column, a product applies its right-hand factor first, and the projection looks down
 * negative z. Results that pass through trigonometry or inversion are compared within a tolerance,
 * simple ones with plain equality. The tests share no state, so their order does not matter.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/MathTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;
using MathTest::IsNear;

// The flat index runs down a column first, so i % 4 is the row and i / 4 the column: element 13 is
// reported as "1,3". EXPECT_NEAR does not stop the test, so one call lists every element that is
// off.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i % 4 << "," << i / 4;
    }
}

TEST(Matrix4x4, StoresColumnByColumn)
{
    Matrix4x4 m = Matrix4x4::identity;
    m(0, 3) = 5.0F; // row 0, column 3: the x translation
    // Column 3 begins at flat index 3 * 4 + 0 = 12.
    EXPECT_EQ(m[12], 5.0F);
    EXPECT_EQ(m.GetColumn(3), Vector4(5.0F, 0.0F, 0.0F, 1.0F));
    EXPECT_EQ(m.GetRow(0), Vector4(1.0F, 0.0F, 0.0F, 5.0F));
    m.SetRow(1, Vector4(1.0F, 2.0F, 3.0F, 4.0F));
    EXPECT_EQ(m(1, 2), 3.0F);
    // Row 1 of column 2 is flat index 2 * 4 + 1 = 9, so writing a row touches every fourth
    // element.
    EXPECT_EQ(m[9], 3.0F);
    EXPECT_EQ(Matrix4x4::Translate(Vector3(1.0F, 2.0F, 3.0F)).GetPosition(), Vector3(1.0F, 2.0F, 3.0F));
}

TEST(Matrix4x4, ElementAccessOutsideTheMatrixThrows)
{
    Matrix4x4 m = Matrix4x4::identity;
    const Matrix4x4& constant = m;
    // Row and column have to be checked separately: (4, 0) would give flat index 4, which is a
    // valid element of another column.
    EXPECT_THROW((void)m(4, 0), std::out_of_range);
    EXPECT_THROW((void)m(0, -1), std::out_of_range);
    EXPECT_THROW((void)constant(0, 4), std::out_of_range);
    EXPECT_THROW((void)m[16], std::out_of_range);
    EXPECT_THROW((void)constant.GetColumn(4), std::out_of_range);
    EXPECT_THROW(m.SetRow(-1, Vector4::zero), std::out_of_range);
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates)
{
    const Vector3 position(1.0F, 2.0F, 3.0F);
    const Quaternion rotation = Quaternion::Euler(0.0F, 90.0F, 0.0F);
    const Vector3 scale(2.0F, 3.0F, 4.0F);
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);

    // forward * 4 (scale), turned to right (rotation), moved (translation).
    EXPECT_THAT(trs.MultiplyPoint3x4(Vector3::forward), IsNear(Vector3(5.0F, 2.0F, 3.0F), 1e-5F));
    // The bottom row of this matrix is 0, 0, 0, 1, so w stays 1 and the general form has to agree
    // with the 3x4 one.
    EXPECT_THAT(trs.MultiplyPoint(Vector3::forward), IsNear(Vector3(5.0F, 2.0F, 3.0F), 1e-5F));
    // A direction is scaled and turned but not moved, so the position (1, 2, 3) is missing from
    // the result.
    EXPECT_THAT(trs.MultiplyVector(Vector3::forward), IsNear(Vector3(4.0F, 0.0F, 0.0F), 1e-5F));
    ExpectMatrixNear(trs, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale),
        1e-6F);

    const Vector3 p(0.3F, -1.0F, 2.0F);
    // The expected value avoids the matrix: p scales to (0.6, -3, 8), turns to (8, -3, -0.6) and
    // moves to (9, -1, 2.4).
    EXPECT_THAT(trs.MultiplyPoint3x4(p), IsNear(position + rotation * Vector3::Scale(scale, p), 1e-5F));
}

TEST(Matrix4x4, InverseRoundTrips)
{
    // The third case mirrors x and so has a negative determinant; the last has a bottom row other
    // than 0, 0, 0, 1, which a shortcut for affine matrices would get wrong.
    const std::vector<Matrix4x4> cases{
        Matrix4x4::identity,
        Matrix4x4::TRS(Vector3(1.0F, 2.0F, 3.0F), Quaternion::Euler(30.0F, 60.0F, 90.0F), Vector3(2.0F, 0.5F, 1.5F)),
        Matrix4x4::TRS(Vector3(-5.0F, 0.0F, 9.0F), Quaternion::Euler(0.0F, 180.0F, 0.0F), Vector3(-1.0F, 1.0F, 1.0F)),
        Matrix4x4::Perspective(60.0F, 16.0F / 9.0F, 0.3F, 1000.0F),
    };
    for (const auto& m : cases) {
        const Matrix4x4 inverse = m.Inverse();
        ExpectMatrixNear(m * inverse, Matrix4x4::identity, 1e-4F);
        ExpectMatrixNear(inverse * m, Matrix4x4::identity, 1e-4F);
    }

    const Matrix4x4 trs = cases[1];
    const Vector3 p(4.0F, -2.0F, 7.0F);
    EXPECT_THAT(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), IsNear(p, 1e-4F));
    // Rotation and translation leave the determinant alone, so it is the product of the three
    // scales, 1.5.
    EXPECT_NEAR(trs.Determinant(), 2.0F * 0.5F * 1.5F, 1e-5F);
}

TEST(Matrix4x4, SingularMatrixInvertsToZero)
{
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1.0F, 0.0F, 1.0F));
    EXPECT_EQ(flat.Determinant(), 0.0F);
    // With no inverse to give, the result is the zero matrix instead of infinities or NaN from a
    // division by zero.
    EXPECT_EQ(flat.Inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToClipSpace)
{
    const float nearPlane = 1.0F;
    const float farPlane = 101.0F;
    const Matrix4x4 projection = Matrix4x4::Perspective(90.0F, 2.0F, nearPlane, farPlane);

    struct Case {
        Vector3 view;
        Vector3 ndc;
    };
    // Depth is not linear in distance. At distance 10 the formula gives 102 / 100 - 202 / 1000 =
    // 0.818, already close to the far end of the -1..1 range.
    const std::vector<Case> cases{
        {{0.0F, 0.0F, -nearPlane}, {0.0F, 0.0F, -1.0F}},
        {{0.0F, 0.0F, -farPlane}, {0.0F, 0.0F, 1.0F}},
        // At distance 10 a 90 degree field of view spans -10..10 vertically and -20..20 across.
        {{20.0F, 10.0F, -10.0F},
            {1.0F, 1.0F,
                (farPlane + nearPlane) / (farPlane - nearPlane)
                    - 2.0F * farPlane * nearPlane / ((farPlane - nearPlane) * 10.0F)}},
        {{-10.0F, -5.0F, -10.0F},
            {-0.5F, -0.5F,
                (farPlane + nearPlane) / (farPlane - nearPlane)
                    - 2.0F * farPlane * nearPlane / ((farPlane - nearPlane) * 10.0F)}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(projection.MultiplyPoint(c.view), IsNear(c.ndc, 1e-4F)) << fmt::format("{}", c.view);
    }
    const Vector4 clip = projection * Vector4(0.0F, 0.0F, -10.0F, 1.0F);
    // Clip w is the negated view z, here 10, and dividing by it makes distant points shrink.
    EXPECT_FLOAT_EQ(clip.w, 10.0F);
}

TEST(Matrix4x4, LookAtPlacesTheObjectFacingTheTarget)
{
    const Vector3 from(0.0F, 5.0F, -10.0F);
    const Vector3 to(0.0F, 5.0F, 0.0F);
    const Matrix4x4 m = Matrix4x4::LookAt(from, Vector3(10.0F, 5.0F, -10.0F), Vector3::up);
    // The matrix takes object space to world space, so the object's origin lands on the from
    // point.
    EXPECT_THAT(m.MultiplyPoint3x4(Vector3::zero), IsNear(from, 1e-5F));
    EXPECT_THAT(m.MultiplyVector(Vector3::forward), IsNear(Vector3::right, 1e-5F));
    // The two points are 10 apart, so ten units forward must end exactly on the target.
    EXPECT_THAT(Matrix4x4::LookAt(from, to, Vector3::up).MultiplyPoint3x4(Vector3::forward * 10.0F), IsNear(to, 1e-4F));
}

TEST(Matrix4x4, TransposeAndIdentity)
{
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(1.0F, 2.0F, 3.0F), Quaternion::Euler(10.0F, 20.0F, 30.0F), Vector3::one);
    EXPECT_EQ(m.Transpose().Transpose(), m);
    EXPECT_EQ(m.Transpose()(3, 0), m(0, 3));
    EXPECT_TRUE(Matrix4x4::identity.IsIdentity());
    EXPECT_FALSE(m.IsIdentity());
    EXPECT_EQ(Matrix4x4::identity * m, m);
}

} // namespace
