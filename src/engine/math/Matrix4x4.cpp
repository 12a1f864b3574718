#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count) {
        throw std::out_of_range("Invalid Matrix4x4 index");
    }
}

} // namespace

float& Matrix4x4::operator()(int row, int column)
{
    // Row and column are checked separately, since (4, 0) would map to index 4, a valid slot that
    // belongs to (0, 1).
    CheckIndex(row, 4);
    CheckIndex(column, 4);
    return At(row, column);
}

float Matrix4x4::operator()(int row, int column) const
{
    CheckIndex(row, 4);
    CheckIndex(column, 4);
    return At(row, column);
}

float& Matrix4x4::operator[](int index)
{
    CheckIndex(index, 16);
    return _m[static_cast<std::size_t>(index)];
}

float Matrix4x4::operator[](int index) const
{
    CheckIndex(index, 16);
    return _m[static_cast<std::size_t>(index)];
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    CheckIndex(index, 4);
    return {At(0, index), At(1, index), At(2, index), At(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const
{
    CheckIndex(index, 4);
    return {At(index, 0), At(index, 1), At(index, 2), At(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column)
{
    CheckIndex(index, 4);
    for (int row = 0; row < 4; ++row) {
        At(row, index) = column[row];
    }
}

void Matrix4x4::SetRow(int index, const Vector4& row)
{
    CheckIndex(index, 4);
    for (int column = 0; column < 4; ++column) {
        At(index, column) = row[column];
    }
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) noexcept
{
    const Matrix4x4 r = Rotate(rotation);
    return Matrix4x4(r.GetColumn(0) * scale.x, r.GetColumn(1) * scale.y, r.GetColumn(2) * scale.z,
        Vector4(position, 1.0F));
}

Matrix4x4 Matrix4x4::Translate(const Vector3& translation) noexcept
{
    Matrix4x4 m = identity;
    m.At(0, 3) = translation.x;
    m.At(1, 3) = translation.y;
    m.At(2, 3) = translation.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) noexcept
{
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return Matrix4x4(Vector4(1.0F - 2.0F * (yy + zz), 2.0F * (xy + wz), 2.0F * (xz - wy), 0.0F),
        Vector4(2.0F * (xy - wz), 1.0F - 2.0F * (xx + zz), 2.0F * (yz + wx), 0.0F),
        Vector4(2.0F * (xz + wy), 2.0F * (yz - wx), 1.0F - 2.0F * (xx + yy), 0.0F), Vector4(0.0F, 0.0F, 0.0F, 1.0F));
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) noexcept
{
    Matrix4x4 m = identity;
    m.At(0, 0) = scale.x;
    m.At(1, 1) = scale.y;
    m.At(2, 2) = scale.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) noexcept
{
    // The field of view is vertical: 90 degrees gives 1 / tan(45) = 1, and aspect then divides the
    // x scale alone.
    const float focal = 1.0F / Mathf::Tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5F);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.At(0, 0) = focal / aspect;
    m.At(1, 1) = focal;
    // With zNear 1 and zFar 3 these two elements are -2 and -3: z = -1 gives -1 over w 1, and z =
    // -3 gives 3 over w 3, so depths -1 and 1. The two distances must differ.
    m.At(2, 2) = (zFar + zNear) / depth;
    m.At(2, 3) = 2.0F * zFar * zNear / depth;
    // Puts -z into w for the later divide; element (3, 3) must keep its default zero.
    m.At(3, 2) = -1.0F;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) noexcept
{
    Matrix4x4 m = identity;
    // Each axis is scaled to a width of 2, then centred: left 0 and right 4 give 0.5 and -1, so x
    // = 4 lands on 1. Opposite bounds must differ.
    m.At(0, 0) = 2.0F / (right - left);
    m.At(1, 1) = 2.0F / (top - bottom);
    m.At(2, 2) = -2.0F / (zFar - zNear);
    m.At(0, 3) = -(right + left) / (right - left);
    m.At(1, 3) = -(top + bottom) / (top - bottom);
    m.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) noexcept
{
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

namespace {

// 2x2 sub-determinants of the upper two rows (s) and lower two rows (c); the determinant and every
// cofactor of the inverse are built from them. Element (row, column) is m[column * 4 + row].
struct Minors {
    // Numbers 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in both s and c.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit Minors(const std::array<float, 16>& m) noexcept
        : s0(m[0] * m[5] - m[4] * m[1])
        , s1(m[0] * m[9] - m[8] * m[1])
        , s2(m[0] * m[13] - m[12] * m[1])
        , s3(m[4] * m[9] - m[8] * m[5])
        , s4(m[4] * m[13] - m[12] * m[5])
        , s5(m[8] * m[13] - m[12] * m[9])
        , c0(m[2] * m[7] - m[6] * m[3])
        , c1(m[2] * m[11] - m[10] * m[3])
        , c2(m[2] * m[15] - m[14] * m[3])
        , c3(m[6] * m[11] - m[10] * m[7])
        , c4(m[6] * m[15] - m[14] * m[7])
        , c5(m[10] * m[15] - m[14] * m[11])
    {
    }

    [[nodiscard]] float Determinant() const noexcept
    {
        // Laplace expansion along the top two rows: each upper minor meets the lower minor of the
        // other two columns, such as s0 (columns 0, 1) with c5 (columns 2, 3).
        return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    }
};

} // namespace

float Matrix4x4::Determinant() const noexcept { return Minors(_m).Determinant(); }

Matrix4x4 Matrix4x4::Inverse() const noexcept
{
    const Minors n(_m);
    const float determinant = n.Determinant();
    // The zero test is exact, so a merely small determinant still inverts: a uniform scale of
    // 0.001 gives about 1e-9 and passes. Infinity and NaN fail isfinite.
    if (determinant == 0.0F || !std::isfinite(determinant)) {
        return zero;
    }
    const float inv = 1.0F / determinant;
    const auto a = [this](int row, int column) { return At(row, column); };
    Matrix4x4 result;
    // Cofactors over the determinant, already transposed: result (row, column) leaves out source
    // row `column` and source column `row`. Result columns 0 and 1 use the lower minors c, columns
    // 2 and 3 the upper minors s.
    result.At(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * inv;
    result.At(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * inv;
    result.At(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * inv;
    result.At(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * inv;
    result.At(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * inv;
    result.At(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * inv;
    result.At(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * inv;
    result.At(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * inv;
    result.At(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * inv;
    result.At(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * inv;
    result.At(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * inv;
    result.At(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * inv;
    result.At(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * inv;
    result.At(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * inv;
    result.At(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * inv;
    result.At(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * inv;
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const noexcept
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result.At(column, row) = At(row, column);
        }
    }
    return result;
}

bool Matrix4x4::IsIdentity() const noexcept { return *this == identity; }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const noexcept
{
    // For an affine matrix w is 1 and the divide changes nothing. The point must not map to w = 0,
    // where no finite position exists.
    const Vector4 v = *this * Vector4(point, 1.0F);
    const float inverseW = 1.0F / v.w;
    return {v.x * inverseW, v.y * inverseW, v.z * inverseW};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const noexcept
{
    return {At(0, 0) * vector.x + At(0, 1) * vector.y + At(0, 2) * vector.z,
        At(1, 0) * vector.x + At(1, 1) * vector.y + At(1, 2) * vector.z,
        At(2, 0) * vector.x + At(2, 1) * vector.y + At(2, 2) * vector.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0F;
            for (int k = 0; k < 4; ++k) {
                // Sums go to a separate matrix, so `m = m * n` reads the old elements throughout.
                sum += a.At(row, k) * b.At(k, column);
            }
            result.At(row, column) = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) noexcept
{
    return {m.At(0, 0) * v.x + m.At(0, 1) * v.y + m.At(0, 2) * v.z + m.At(0, 3) * v.w,
        m.At(1, 0) * v.x + m.At(1, 1) * v.y + m.At(1, 2) * v.z + m.At(1, 3) * v.w,
        m.At(2, 0) * v.x + m.At(2, 1) * v.y + m.At(2, 2) * v.z + m.At(2, 3) * v.w,
        m.At(3, 0) * v.x + m.At(3, 1) * v.y + m.At(3, 2) * v.z + m.At(3, 3) * v.w};
}

} // namespace Engine
