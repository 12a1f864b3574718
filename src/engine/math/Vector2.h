#pragma once

#include "engine/math/ComponentFormatter.h"
#include "engine/math/Mathf.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

// A 2-D vector or point: screen positions in pixels, sizes, texture coordinates.
struct Vector2 final {
    // Two vectors closer than this compare equal, so values that went through a little arithmetic still
    // match what the code expects.
    static constexpr float EqualityEpsilon = 1e-5F;

    float x = 0.0F;
    float y = 0.0F;

    constexpr Vector2() noexcept = default;
    constexpr Vector2(float xValue, float yValue) noexcept : x(xValue), y(yValue) {}

    // These can only be declared here, because the type is still incomplete inside its own body;
    // the constexpr definitions follow the class.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    [[nodiscard]] float& operator[](int index)
    {
        switch (index) {
        case 0: return x;
        case 1: return y;
        // Any index other than 0 or 1, negative ones included, ends here, so a bad index never
        // reads neighbouring memory.
        default: throw std::out_of_range("Invalid Vector2 index");
        }
    }
    // Reuses the switch of the writable overload; the cast does not open a const vector to writes,
    // because the result is returned by value.
    [[nodiscard]] float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    [[nodiscard]] constexpr float SqrMagnitude() const noexcept { return x * x + y * y; }
    [[nodiscard]] float Magnitude() const noexcept { return Mathf::Sqrt(SqrMagnitude()); }
    // A vector too short to have a direction normalises to zero.
    [[nodiscard]] Vector2 Normalized() const noexcept
    {
        const float length = Magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison and so also
        // yields the zero vector.
        return length > EqualityEpsilon ? Vector2(x / length, y / length) : Vector2();
    }
    void Normalize() noexcept { *this = Normalized(); }

    [[nodiscard]] static constexpr float Dot(const Vector2& a, const Vector2& b) noexcept
    {
        return a.x * b.x + a.y * b.y;
    }
    [[nodiscard]] static float Distance(const Vector2& a, const Vector2& b) noexcept
    {
        return Vector2(a.x - b.x, a.y - b.y).Magnitude();
    }
    [[nodiscard]] static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) noexcept
    {
        return {a.x * b.x, a.y * b.y};
    }
    [[nodiscard]] static constexpr Vector2 Min(const Vector2& a, const Vector2& b) noexcept
    {
        // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1,
        // 2). Together with Max this yields the corners of a bounding box.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    [[nodiscard]] static constexpr Vector2 Max(const Vector2& a, const Vector2& b) noexcept
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    [[nodiscard]] static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) noexcept
    {
        // Values of t outside 0..1 extrapolate: from (0, 0) to (10, 20), t = 1.5 gives (15, 30).
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    [[nodiscard]] static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) noexcept
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    [[nodiscard]] static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
        float maxDistanceDelta) noexcept;
    [[nodiscard]] static Vector2 ClampMagnitude(const Vector2& vector, float maxLength) noexcept;
    [[nodiscard]] static Vector2 Project(const Vector2& vector, const Vector2& onNormal) noexcept;
    [[nodiscard]] static Vector2 Reflect(const Vector2& direction, const Vector2& normal) noexcept;
    // The vector turned a quarter counter-clockwise.
    [[nodiscard]] static constexpr Vector2 Perpendicular(const Vector2& direction) noexcept
    {
        return {-direction.y, direction.x};
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    [[nodiscard]] static float Angle(const Vector2& from, const Vector2& to) noexcept;
    // Angle in degrees, positive when `to` lies counter-clockwise of `from`.
    [[nodiscard]] static float SignedAngle(const Vector2& from, const Vector2& to) noexcept;

    constexpr Vector2& operator+=(const Vector2& other) noexcept
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& other) noexcept
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vector2& operator*=(float scale) noexcept
    {
        x *= scale;
        y *= scale;
        return *this;
    }
    constexpr Vector2& operator/=(float divisor) noexcept
    {
        x /= divisor;
        y /= divisor;
        return *this;
    }
};

inline constexpr Vector2 Vector2::zero{0.0F, 0.0F};
inline constexpr Vector2 Vector2::one{1.0F, 1.0F};
inline constexpr Vector2 Vector2::up{0.0F, 1.0F};
inline constexpr Vector2 Vector2::down{0.0F, -1.0F};
inline constexpr Vector2 Vector2::left{-1.0F, 0.0F};
inline constexpr Vector2 Vector2::right{1.0F, 0.0F};

// The left operand is taken by value, so the compound operator changes a copy and the caller's
// vector stays as it was.
[[nodiscard]] constexpr Vector2 operator+(Vector2 a, const Vector2& b) noexcept { return a += b; }
[[nodiscard]] constexpr Vector2 operator-(Vector2 a, const Vector2& b) noexcept { return a -= b; }
[[nodiscard]] constexpr Vector2 operator-(const Vector2& a) noexcept { return {-a.x, -a.y}; }
[[nodiscard]] constexpr Vector2 operator*(Vector2 a, float scale) noexcept { return a *= scale; }
[[nodiscard]] constexpr Vector2 operator*(float scale, Vector2 a) noexcept { return a *= scale; }
[[nodiscard]] constexpr Vector2 operator/(Vector2 a, float divisor) noexcept { return a /= divisor; }
// Equality within a tolerance is not transitive: x values of 0, 0.8e-5 and 1.6e-5 match their
// neighbours, but the first and last differ. That makes this comparison unsuitable for hashed or
// sorted keys.
[[nodiscard]] constexpr bool operator==(const Vector2& a, const Vector2& b) noexcept
{
    // Squaring the tolerance spares a square root. The tolerance is absolute, so near 1000, where
    // adjacent floats are about 6e-5 apart, only identical components match.
    return (a - b).SqrMagnitude() < Vector2::EqualityEpsilon * Vector2::EqualityEpsilon;
}

} // namespace Engine

// The specialisation lets fmt accept a Vector2 as an argument; it only picks the components and
// leaves the text to the shared base class.
template <>
struct fmt::formatter<Engine::Vector2> : Engine::Detail::ComponentFormatter<2> {
    constexpr formatter() noexcept : ComponentFormatter("", 2) {}
    template <typename FormatContext>
    auto format(const Engine::Vector2& v, FormatContext& ctx) const
    {
        return Format({v.x, v.y}, ctx);
    }
};
