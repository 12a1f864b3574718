#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The points p with Dot(normal, p) + distance == 0; the normal is kept at unit length and points to
// the positive side.
class Plane final {
public:
    constexpr Plane() noexcept = default;
    Plane(const Vector3& normal, float distance) noexcept;
    // Through `point`, facing `normal`.
    Plane(const Vector3& normal, const Vector3& point) noexcept;
    // Through three points; the normal follows Cross(b - a, c - a), so seen from the positive side the
    // points run clockwise.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) noexcept;

    [[nodiscard]] constexpr const Vector3& Normal() const noexcept { return _normal; }
    [[nodiscard]] constexpr float Distance() const noexcept { return _distance; }
    void SetNormalAndPosition(const Vector3& normal, const Vector3& point) noexcept;
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) noexcept;

    // Signed: positive on the side the normal points to.
    [[nodiscard]] constexpr float GetDistanceToPoint(const Vector3& point) const noexcept
    {
        return Vector3::Dot(_normal, point) + _distance;
    }
    [[nodiscard]] constexpr bool GetSide(const Vector3& point) const noexcept
    {
        return GetDistanceToPoint(point) > 0.0F;
    }
    [[nodiscard]] constexpr bool SameSide(const Vector3& a, const Vector3& b) const noexcept
    {
        return GetSide(a) == GetSide(b);
    }
    [[nodiscard]] constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const noexcept
    {
        return point - _normal * GetDistanceToPoint(point);
    }
    // The same plane facing the other way.
    [[nodiscard]] constexpr Plane Flipped() const noexcept { return Plane(-_normal, -_distance, Unchecked{}); }

    // Where the ray meets the plane. True with `enter` the distance along the ray when it hits in front
    // of its origin. A ray parallel to the plane gives false and 0; a plane behind the ray gives false
    // and the negative distance at which the backwards line would meet it.
    [[nodiscard]] bool Raycast(const Ray& ray, float& enter) const noexcept;

private:
    struct Unchecked {};
    constexpr Plane(const Vector3& normal, float distance, Unchecked) noexcept : _normal(normal), _distance(distance) {}

    Vector3 _normal{0.0F, 0.0F, 0.0F};
    float _distance = 0.0F;
};

} // namespace Engine
