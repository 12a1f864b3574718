#pragma once

#include "engine/math/ComponentFormatter.h"
#include "engine/math/Vector3.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

// A rotation as a unit quaternion. Angles are in degrees. In the left-handed frame a positive angle turns
// clockwise when seen along the axis, so AngleAxis(90, up) turns forward into right.
struct Quaternion final {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 1.0F;

    constexpr Quaternion() noexcept = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue) noexcept
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    static const Quaternion identity;

    [[nodiscard]] float& operator[](int index)
    {
        switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Quaternion index");
        }
    }
    [[nodiscard]] float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

    // Rotates z degrees about z, then x degrees about x, then y degrees about y (all about the fixed
    // axes), the order engines use so that yaw never tilts the roll axis.
    [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) noexcept;
    [[nodiscard]] static Quaternion Euler(const Vector3& degrees) noexcept
    {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    // The Euler angles (each in 0..360) that Euler() turns back into this rotation. At a pitch of
    // +-90 degrees yaw and roll share one axis, and the whole turn is reported as yaw.
    [[nodiscard]] Vector3 EulerAngles() const noexcept;

    // An axis of zero length gives the identity.
    [[nodiscard]] static Quaternion AngleAxis(float degrees, const Vector3& axis) noexcept;
    // Angle in degrees (0..360) and unit axis of the rotation; the identity gives 0 about x.
    void ToAngleAxis(float& degrees, Vector3& axis) const noexcept;
    // Turns forward onto `forward` with the up axis as close to `upwards` as possible. A zero forward
    // gives the identity; an `upwards` parallel to `forward` gives the shortest turn from forward.
    [[nodiscard]] static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up) noexcept;
    // The shortest rotation taking the direction `from` to the direction `to`.
    [[nodiscard]] static Quaternion FromToRotation(const Vector3& from, const Vector3& to) noexcept;
    [[nodiscard]] static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
        float maxDegreesDelta) noexcept;

    [[nodiscard]] static Quaternion Inverse(const Quaternion& rotation) noexcept;
    [[nodiscard]] static constexpr float Dot(const Quaternion& a, const Quaternion& b) noexcept
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations, 0..180.
    [[nodiscard]] static float Angle(const Quaternion& a, const Quaternion& b) noexcept;

    // Spherical interpolation along the shorter arc; t clamped to 0..1 unless Unclamped.
    [[nodiscard]] static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) noexcept;
    [[nodiscard]] static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) noexcept;
    // Normalised linear interpolation along the shorter arc: cheaper, not constant speed.
    [[nodiscard]] static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) noexcept;
    [[nodiscard]] static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) noexcept;

    // A quaternion of zero length normalises to the identity.
    [[nodiscard]] Quaternion Normalized() const noexcept;
    void Normalize() noexcept { *this = Normalized(); }
};

inline constexpr Quaternion Quaternion::identity{0.0F, 0.0F, 0.0F, 1.0F};

// a * b applies b first, then a.
[[nodiscard]] constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) noexcept
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

[[nodiscard]] constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point) noexcept
{
    // v' = v + 2w(q x v) + 2 q x (q x v), for a unit quaternion.
    const Vector3 axis(rotation.x, rotation.y, rotation.z);
    const Vector3 t = 2.0F * Vector3::Cross(axis, point);
    return point + rotation.w * t + Vector3::Cross(axis, t);
}

// Equal when the rotations are (nearly) the same, as engines compare them.
[[nodiscard]] constexpr bool operator==(const Quaternion& a, const Quaternion& b) noexcept
{
    return Quaternion::Dot(a, b) > 1.0F - 1e-6F;
}

} // namespace Engine

template <>
struct fmt::formatter<Engine::Quaternion> : Engine::Detail::ComponentFormatter<4> {
    constexpr formatter() noexcept : ComponentFormatter("", 5) {}
    template <typename FormatContext>
    auto format(const Engine::Quaternion& q, FormatContext& ctx) const
    {
        return Format({q.x, q.y, q.z, q.w}, ctx);
    }
};
