#pragma once

#include "engine/math/Vector2.h"

namespace Corvane {

// A line in the screen plane through an origin, with a unit direction (normalised when the ray is
// made, so parameters along it are distances).
class Ray2D final {
public:
    constexpr Ray2D() noexcept = default;
    Ray2D(const Engine::Vector2& origin, const Engine::Vector2& direction) noexcept
        : _origin(origin), _direction(direction.Normalized())
    {
    }

    [[nodiscard]] constexpr const Engine::Vector2& Origin() const noexcept { return _origin; }
    [[nodiscard]] constexpr const Engine::Vector2& Direction() const noexcept { return _direction; }
    [[nodiscard]] constexpr Engine::Vector2 GetPoint(float distance) const noexcept
    {
        return {_origin.x + _direction.x * distance, _origin.y + _direction.y * distance};
    }

private:
    Engine::Vector2 _origin;
    Engine::Vector2 _direction{1.0F, 0.0F};
};

} // namespace Corvane
