#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>

namespace Engine {

// A 4x4 matrix stored column by column, acting on column vectors: M * v, and A * B applies B first.
// Element (row, column) is at index column * 4 + row.
class Matrix4x4 final {
public:
    // All zeros; use identity for the neutral transform.
    constexpr Matrix4x4() noexcept = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
        const Vector4& column3) noexcept
        : _m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w, column2.x,
            column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w}
    {
    }

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element access; an index outside 0..3 (or 0..15) throws std::out_of_range.
    [[nodiscard]] float& operator()(int row, int column);
    [[nodiscard]] float operator()(int row, int column) const;
    [[nodiscard]] float& operator[](int index);
    [[nodiscard]] float operator[](int index) const;
    [[nodiscard]] Vector4 GetColumn(int index) const;
    [[nodiscard]] Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);

    // Scale first, then rotation, then translation.
    [[nodiscard]] static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation,
        const Vector3& scale) noexcept;
    [[nodiscard]] static Matrix4x4 Translate(const Vector3& translation) noexcept;
    [[nodiscard]] static Matrix4x4 Rotate(const Quaternion& rotation) noexcept;
    [[nodiscard]] static Matrix4x4 Scale(const Vector3& scale) noexcept;
    // Projection from a view space that looks down its negative z axis (the usual convention of
    // projection matrices, which a camera's world-to-view matrix provides by flipping z) to clip space:
    // z = -near lands on depth -1 and z = -far on +1 after the divide by w.
    [[nodiscard]] static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear,
        float zFar) noexcept;
    [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
        float zFar) noexcept;
    // Places an object at `from` with its forward axis towards `to` and its up axis close to `up`: the
    // object-to-world matrix, not a view matrix (invert it for that).
    [[nodiscard]] static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up) noexcept;

    [[nodiscard]] float Determinant() const noexcept;
    // A singular matrix has no inverse and gives the zero matrix, as engines do.
    [[nodiscard]] Matrix4x4 Inverse() const noexcept;
    [[nodiscard]] Matrix4x4 Transpose() const noexcept;
    [[nodiscard]] bool IsIdentity() const noexcept;
    [[nodiscard]] Vector3 GetPosition() const noexcept { return {_m[12], _m[13], _m[14]}; }

    // Full projective transform, dividing by the resulting w.
    [[nodiscard]] Vector3 MultiplyPoint(const Vector3& point) const noexcept;
    // Affine transform (rotation, scale, translation), cheaper; wrong for projections. Here in the
    // header: the drawers call it for every corner of every frame.
    [[nodiscard]] Vector3 MultiplyPoint3x4(const Vector3& point) const noexcept
    {
        return {At(0, 0) * point.x + At(0, 1) * point.y + At(0, 2) * point.z + At(0, 3),
            At(1, 0) * point.x + At(1, 1) * point.y + At(1, 2) * point.z + At(1, 3),
            At(2, 0) * point.x + At(2, 1) * point.y + At(2, 2) * point.z + At(2, 3)};
    }
    // Directions: rotation and scale only, no translation.
    [[nodiscard]] Vector3 MultiplyVector(const Vector3& vector) const noexcept;

    [[nodiscard]] const std::array<float, 16>& Elements() const noexcept { return _m; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept;
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v) noexcept;
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) noexcept { return a._m == b._m; }

private:
    [[nodiscard]] constexpr float At(int row, int column) const noexcept { return _m[column * 4 + row]; }
    [[nodiscard]] constexpr float& At(int row, int column) noexcept { return _m[column * 4 + row]; }

    std::array<float, 16> _m{};
};

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1.0F, 0.0F, 0.0F, 0.0F), Vector4(0.0F, 1.0F, 0.0F, 0.0F),
    Vector4(0.0F, 0.0F, 1.0F, 0.0F), Vector4(0.0F, 0.0F, 0.0F, 1.0F)};
inline constexpr Matrix4x4 Matrix4x4::zero{};

} // namespace Engine
