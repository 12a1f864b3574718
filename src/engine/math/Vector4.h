#pragma once

#include "engine/math/ComponentFormatter.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

// A 4-D vector: homogeneous points, matrix columns, shader parameters.
struct Vector4 final {
    // Two vectors closer than this compare equal, so values that went through a little arithmetic still
    // match what the code expects.
    static constexpr float EqualityEpsilon = 1e-5F;

    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 0.0F;

    constexpr Vector4() noexcept = default;
    // Omitted components become 0. In homogeneous use that makes the value a direction, which a
    // translation does not move; a point needs wValue = 1.
    constexpr Vector4(float xValue, float yValue, float zValue = 0.0F, float wValue = 0.0F) noexcept
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }
    // The explicit keyword makes the caller decide about w here, since a 3-D value alone does not
    // say whether it is a point or a direction.
    constexpr explicit Vector4(const Vector3& v, float wValue = 0.0F) noexcept : x(v.x), y(v.y), z(v.z), w(wValue) {}
    // Takes z before w, so a 2-D point in homogeneous form needs both extra arguments, for example
    // (v, 0, 1).
    constexpr explicit Vector4(const Vector2& v, float zValue = 0.0F, float wValue = 0.0F) noexcept
        : x(v.x), y(v.y), z(zValue), w(wValue)
    {
    }

    // Drop w (and z).
    [[nodiscard]] constexpr explicit operator Vector3() const noexcept { return {x, y, z}; }
    [[nodiscard]] constexpr explicit operator Vector2() const noexcept { return {x, y}; }
    // Drops w without a perspective divide: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3). Divide by
    // w beforehand if the projected point is wanted.
    [[nodiscard]] constexpr Vector3 XYZ() const noexcept { return {x, y, z}; }

    static const Vector4 zero;
    static const Vector4 one;

    // Index order is x, y, z, w. The returned reference points into this object and must not
    // outlive it.
    [[nodiscard]] float& operator[](int index)
    {
        switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Vector4 index");
        }
    }
    // Goes through the writable overload for its range check, then returns a copy of the
    // component.
    [[nodiscard]] float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    [[nodiscard]] constexpr float SqrMagnitude() const noexcept { return x * x + y * y + z * z + w * w; }
    [[nodiscard]] float Magnitude() const noexcept { return Mathf::Sqrt(SqrMagnitude()); }
    // A vector too short to have a direction normalises to zero.
    [[nodiscard]] Vector4 Normalized() const noexcept
    {
        const float length = Magnitude();
        // Scales to unit length over four components, which is not the same as making w equal 1:
        // (1, 1, 1, 1) has length 2 and gives 0.5 in each.
        return length > EqualityEpsilon ? Vector4(x / length, y / length, z / length, w / length) : Vector4();
    }
    void Normalize() noexcept { *this = Normalized(); }

    [[nodiscard]] static constexpr float Dot(const Vector4& a, const Vector4& b) noexcept
    {
        // Includes the w product, so with two points whose w is 1 the result is one more than
        // their 3-D dot product.
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    [[nodiscard]] static float Distance(const Vector4& a, const Vector4& b) noexcept
    {
        // Differences in w count too; for positions both arguments should carry the same w, or the
        // distance comes out too large.
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Magnitude();
    }
    [[nodiscard]] static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) noexcept
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    [[nodiscard]] static constexpr Vector4 Min(const Vector4& a, const Vector4& b) noexcept
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    [[nodiscard]] static constexpr Vector4 Max(const Vector4& a, const Vector4& b) noexcept
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    [[nodiscard]] static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) noexcept
    {
        // Blends w linearly as well, so a value halfway between a direction (w 0) and a point (w
        // 1) has w 0.5.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    [[nodiscard]] static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) noexcept
    {
        // A factor below 0 or above 1 is limited here, unlike in LerpUnclamped.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    [[nodiscard]] static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
        float maxDistanceDelta) noexcept;
    [[nodiscard]] static Vector4 ClampMagnitude(const Vector4& vector, float maxLength) noexcept;
    [[nodiscard]] static Vector4 Project(const Vector4& vector, const Vector4& onNormal) noexcept;

    constexpr Vector4& operator+=(const Vector4& o) noexcept
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) noexcept
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) noexcept
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float d) noexcept
    {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }
};

// zero and one set w too, so zero is not the homogeneous origin, which would have w = 1.
inline constexpr Vector4 Vector4::zero{0.0F, 0.0F, 0.0F, 0.0F};
inline constexpr Vector4 Vector4::one{1.0F, 1.0F, 1.0F, 1.0F};

[[nodiscard]] constexpr Vector4 operator+(Vector4 a, const Vector4& b) noexcept { return a += b; }
[[nodiscard]] constexpr Vector4 operator-(Vector4 a, const Vector4& b) noexcept { return a -= b; }
[[nodiscard]] constexpr Vector4 operator-(const Vector4& a) noexcept { return {-a.x, -a.y, -a.z, -a.w}; }
[[nodiscard]] constexpr Vector4 operator*(Vector4 a, float scale) noexcept { return a *= scale; }
[[nodiscard]] constexpr Vector4 operator*(float scale, Vector4 a) noexcept { return a *= scale; }
[[nodiscard]] constexpr Vector4 operator/(Vector4 a, float divisor) noexcept { return a /= divisor; }
[[nodiscard]] constexpr bool operator==(const Vector4& a, const Vector4& b) noexcept
{
    // The squared tolerance matches the squared distance, and w takes part: vectors that differ
    // only in w are unequal once the gap reaches the tolerance.
    return (a - b).SqrMagnitude() < Vector4::EqualityEpsilon * Vector4::EqualityEpsilon;
}

} // namespace Engine

template <>
struct fmt::formatter<Engine::Vector4> : Engine::Detail::ComponentFormatter<4> {
    constexpr formatter() noexcept : ComponentFormatter("", 2) {}
    template <typename FormatContext>
    auto format(const Engine::Vector4& v, FormatContext& ctx) const
    {
        // Passes w last, matching the index order of the type.
        return Format({v.x, v.y, v.z, v.w}, ctx);
    }
};
