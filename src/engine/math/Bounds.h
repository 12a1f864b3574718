#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// An axis-aligned box from its centre and half-size. Faces count as inside.
struct Bounds final {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() noexcept = default;
    // From the centre and the full size, as boxes are usually described.
    constexpr Bounds(const Vector3& centerValue, const Vector3& size) noexcept
        : center(centerValue), extents(size * 0.5F)
    {
    }

    [[nodiscard]] constexpr Vector3 Size() const noexcept { return extents * 2.0F; }
    constexpr void SetSize(const Vector3& size) noexcept { extents = size * 0.5F; }
    [[nodiscard]] constexpr Vector3 Min() const noexcept { return center - extents; }
    [[nodiscard]] constexpr Vector3 Max() const noexcept { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) noexcept
    {
        extents = (max - min) * 0.5F;
        center = min + extents;
    }

    [[nodiscard]] constexpr bool Contains(const Vector3& point) const noexcept
    {
        const Vector3 min = Min();
        const Vector3 max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z
            && point.z <= max.z;
    }
    [[nodiscard]] constexpr bool Intersects(const Bounds& other) const noexcept
    {
        const Vector3 min = Min();
        const Vector3 max = Max();
        const Vector3 otherMin = other.Min();
        const Vector3 otherMax = other.Max();
        return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y
            && min.z <= otherMax.z && max.z >= otherMin.z;
    }
    // The point of the box nearest to `point` (the point itself when inside).
    [[nodiscard]] constexpr Vector3 ClosestPoint(const Vector3& point) const noexcept
    {
        return Vector3::Min(Vector3::Max(point, Min()), Max());
    }

    // Grows the box just enough to hold the point or the other box.
    constexpr void Encapsulate(const Vector3& point) noexcept
    {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    constexpr void Encapsulate(const Bounds& other) noexcept
    {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    // Grows the full size by `amount` on every axis.
    constexpr void Expand(float amount) noexcept { extents += Vector3(amount, amount, amount) * 0.5F; }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) noexcept
    {
        return a.center == b.center && a.extents == b.extents;
    }
};

} // namespace Engine
