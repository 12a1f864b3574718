#pragma once

#include "engine/math/ComponentFormatter.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

// A 3-D vector or point in a left-handed frame: x right, y up, z forward.
struct Vector3 final {
    // Two vectors closer than this compare equal, so values that went through a little arithmetic still
    // match what the code expects.
    static constexpr float EqualityEpsilon = 1e-5F;

    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    constexpr Vector3() noexcept = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0F) noexcept : x(xValue), y(yValue), z(zValue) {}
    // Being explicit, this keeps a 2-D value from silently becoming a 3-D one in a call or an
    // overload choice; the caller has to spell out the conversion and can supply the depth there.
    constexpr explicit Vector3(const Vector2& v, float zValue = 0.0F) noexcept : x(v.x), y(v.y), z(zValue) {}

    // Drops z.
    [[nodiscard]] constexpr explicit operator Vector2() const noexcept { return {x, y}; }
    // Gives the same result as the explicit conversion above, but reads more easily inside an
    // expression.
    [[nodiscard]] constexpr Vector2 XY() const noexcept { return {x, y}; }

    // The unit directions follow the frame named above, so forward is +z and back is -z. They are
    // defined after the class, once the type is complete.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    [[nodiscard]] float& operator[](int index)
    {
        switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3 index");
        }
    }
    // Shares the index check with the writable overload, so both throw for anything outside 0..2;
    // returning by value keeps the const object protected.
    [[nodiscard]] float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    // Prefer this to Magnitude when only comparing lengths: it needs no root, but the other side
    // of the comparison must be squared too.
    [[nodiscard]] constexpr float SqrMagnitude() const noexcept { return x * x + y * y + z * z; }
    [[nodiscard]] float Magnitude() const noexcept { return Mathf::Sqrt(SqrMagnitude()); }
    // A vector too short to have a direction normalises to zero.
    [[nodiscard]] Vector3 Normalized() const noexcept
    {
        const float length = Magnitude();
        // The threshold keeps tiny lengths from magnifying rounding noise into an arbitrary
        // direction. Callers that need a unit vector must therefore allow for a zero result, for
        // example from (1e-6, 0, 0).
        return length > EqualityEpsilon ? Vector3(x / length, y / length, z / length) : Vector3();
    }
    void Normalize() noexcept { *this = Normalized(); }

    [[nodiscard]] static constexpr float Dot(const Vector3& a, const Vector3& b) noexcept
    {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Cross(right, up) is forward.
    [[nodiscard]] static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) noexcept
    {
        // Operand order matters: Cross(up, right) is (0, 0, -1), the negative of Cross(right, up).
        // Parallel inputs give zero, so the result cannot serve as a normal without a check.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static float Distance(const Vector3& a, const Vector3& b) noexcept
    {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude();
    }
    [[nodiscard]] static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) noexcept
    {
        // A component-wise product, not a dot product: (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    [[nodiscard]] static constexpr Vector3 Min(const Vector3& a, const Vector3& b) noexcept
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    [[nodiscard]] static constexpr Vector3 Max(const Vector3& a, const Vector3& b) noexcept
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    [[nodiscard]] static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) noexcept
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    [[nodiscard]] static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) noexcept
    {
        // Limiting t first keeps the result on the segment between a and b; use LerpUnclamped
        // where overshoot is wanted.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    [[nodiscard]] static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
        float maxDistanceDelta) noexcept;
    [[nodiscard]] static Vector3 ClampMagnitude(const Vector3& vector, float maxLength) noexcept;
    [[nodiscard]] static Vector3 Project(const Vector3& vector, const Vector3& onNormal) noexcept;
    [[nodiscard]] static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) noexcept;
    // Expects a unit normal; the length of the normal is not divided out as it is in Project.
    [[nodiscard]] static Vector3 Reflect(const Vector3& direction, const Vector3& normal) noexcept;
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    [[nodiscard]] static float Angle(const Vector3& from, const Vector3& to) noexcept;
    // The angle with the sign of a rotation about `axis` (clockwise seen along the axis, as a
    // left-handed frame turns): SignedAngle(forward, right, up) is +90.
    [[nodiscard]] static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) noexcept;

    constexpr Vector3& operator+=(const Vector3& o) noexcept
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) noexcept
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float scale) noexcept
    {
        x *= scale;
        y *= scale;
        z *= scale;
        return *this;
    }
    constexpr Vector3& operator/=(float divisor) noexcept
    {
        x /= divisor;
        y /= divisor;
        z /= divisor;
        return *this;
    }
};

// As inline constexpr definitions these can live in a header included by many sources and still be
// usable in constant expressions.
inline constexpr Vector3 Vector3::zero{0.0F, 0.0F, 0.0F};
inline constexpr Vector3 Vector3::one{1.0F, 1.0F, 1.0F};
inline constexpr Vector3 Vector3::up{0.0F, 1.0F, 0.0F};
inline constexpr Vector3 Vector3::down{0.0F, -1.0F, 0.0F};
inline constexpr Vector3 Vector3::left{-1.0F, 0.0F, 0.0F};
inline constexpr Vector3 Vector3::right{1.0F, 0.0F, 0.0F};
inline constexpr Vector3 Vector3::forward{0.0F, 0.0F, 1.0F};
inline constexpr Vector3 Vector3::back{0.0F, 0.0F, -1.0F};

[[nodiscard]] constexpr Vector3 operator+(Vector3 a, const Vector3& b) noexcept { return a += b; }
[[nodiscard]] constexpr Vector3 operator-(Vector3 a, const Vector3& b) noexcept { return a -= b; }
[[nodiscard]] constexpr Vector3 operator-(const Vector3& a) noexcept { return {-a.x, -a.y, -a.z}; }
[[nodiscard]] constexpr Vector3 operator*(Vector3 a, float scale) noexcept { return a *= scale; }
// Both operand orders are provided so that expressions such as 2.0F * v compile.
[[nodiscard]] constexpr Vector3 operator*(float scale, Vector3 a) noexcept { return a *= scale; }
[[nodiscard]] constexpr Vector3 operator/(Vector3 a, float divisor) noexcept { return a /= divisor; }
[[nodiscard]] constexpr bool operator==(const Vector3& a, const Vector3& b) noexcept
{
    // Compares the squared distance, so the tolerance is a small sphere around the vector rather
    // than a limit per component. A vector holding NaN does not even equal itself.
    return (a - b).SqrMagnitude() < Vector3::EqualityEpsilon * Vector3::EqualityEpsilon;
}

} // namespace Engine

template <>
struct fmt::formatter<Engine::Vector3> : Engine::Detail::ComponentFormatter<3> {
    constexpr formatter() noexcept : ComponentFormatter("", 2) {}
    template <typename FormatContext>
    auto format(const Engine::Vector3& v, FormatContext& ctx) const
    {
        // The order of this list is the order in which the components reach the formatter.
        return Format({v.x, v.y, v.z}, ctx);
    }
};
