#pragma once

#include "gestures/Ray2D.h"

#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <span>

namespace Engine {
class World;
}

namespace Corvane {

// Geometry helpers of the gesture library.
class MathUtils final {
public:
    MathUtils() = delete;

    // The screen's centre in pixels, with the half height on the third axis, for code that lays screen
    // points on the ground plane; and the same in two dimensions. The world needs an input attached.
    [[nodiscard]] static Engine::Vector3 ScreenCenter(const Engine::World& world);
    [[nodiscard]] static Engine::Vector2 ScreenCenter2D(const Engine::World& world);

    // Where two lines cross; the rays count as full lines, so the parameters may be negative. False,
    // with the outputs untouched, when the lines are parallel within _floatThreshold.
    static bool LineLineIntersection2D(const Ray2D& line0, const Ray2D& line1, Engine::Vector2& intersection);
    static bool LineLineIntersection2D(const Ray2D& line0, const Ray2D& line1, Engine::Vector2& intersection,
        float& parameterOnRay0, float& parameterOnRay1);

    // The point turned by angleDegrees about the axis through pivot, in the engine's rotation sense.
    [[nodiscard]] static Engine::Vector3 RotatePointAround(const Engine::Vector3& point, const Engine::Vector3& pivot,
        const Engine::Vector3& axisDirection, float angleDegrees) noexcept;

    // Whether the point lies strictly on the positive side of every plane (a point on a plane is
    // outside), as in a test against view-frustum planes; true for no planes.
    [[nodiscard]] static bool TestPlanesPoint(std::span<const Engine::Plane> planes,
        const Engine::Vector3& point) noexcept;

private:
    static constexpr float _floatThreshold = 0.0001F;
};

} // namespace Corvane
