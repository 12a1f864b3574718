#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A half-line from an origin; the direction is always kept at unit length (zero stays zero).
class Ray final {
public:
    constexpr Ray() noexcept = default;
    Ray(const Vector3& origin, const Vector3& direction) noexcept : _origin(origin), _direction(direction.Normalized())
    {
    }

    [[nodiscard]] constexpr const Vector3& Origin() const noexcept { return _origin; }
    [[nodiscard]] constexpr const Vector3& Direction() const noexcept { return _direction; }
    constexpr void SetOrigin(const Vector3& origin) noexcept { _origin = origin; }
    void SetDirection(const Vector3& direction) noexcept { _direction = direction.Normalized(); }

    // The point `distance` units along the ray.
    [[nodiscard]] constexpr Vector3 GetPoint(float distance) const noexcept { return _origin + _direction * distance; }

private:
    Vector3 _origin;
    Vector3 _direction{0.0F, 0.0F, 1.0F};
};

} // namespace Engine
