/*
 * Computes screen centres, line crossings, rotated points and plane tests without keeping any
 * state. The screen size comes from AbstractGesture, so both centre functions throw when the world
 * has no input.
 */
#include "gestures/MathUtils.h"

#include "gestures/AbstractGesture.h"

#include "engine/math/Quaternion.h"

namespace Corvane {

Engine::Vector3 MathUtils::ScreenCenter(const Engine::World& world)
{
    const Engine::Vector2 size = InputGestures::AbstractGesture::ScreenSizePixels(world);
    return {size.x * 0.5F, 0.0F, size.y * 0.5F};
}

Engine::Vector2 MathUtils::ScreenCenter2D(const Engine::World& world)
{
    const Engine::Vector2 size = InputGestures::AbstractGesture::ScreenSizePixels(world);
    return {size.x * 0.5F, size.y * 0.5F};
}

bool MathUtils::LineLineIntersection2D(const Ray2D& line0, const Ray2D& line1, Engine::Vector2& intersection)
{
    float parameterOnRay0 = 0.0F;
    float parameterOnRay1 = 0.0F;
    return LineLineIntersection2D(line0, line1, intersection, parameterOnRay0, parameterOnRay1);
}

bool MathUtils::LineLineIntersection2D(const Ray2D& line0, const Ray2D& line1, Engine::Vector2& intersection,
    float& parameterOnRay0, float& parameterOnRay1)
{
    const Engine::Vector2& o0 = line0.Origin();
    const Engine::Vector2& d0 = line0.Direction();
    const Engine::Vector2& o1 = line1.Origin();
    const Engine::Vector2& d1 = line1.Direction();
    // The cross product of the two directions, which nears zero as they become parallel; it must
    // be tested before it is used as a divisor.
    const float denominator = d1.x * d0.y - d1.y * d0.x;
    if (denominator > -_floatThreshold && denominator < _floatThreshold) {
        return false;
    }
    const Engine::Vector2 between = o1 - o0;
    // Example: from (0, 0) along (1, 0) and from (2, -1) along (0, 1), the denominator is -1 and
    // between is (2, -1), so the parameters are 2 and 1 and the lines cross at (2, 0).
    parameterOnRay0 = (between.y * d1.x - between.x * d1.y) / denominator;
    parameterOnRay1 = (between.y * d0.x - between.x * d0.y) / denominator;
    intersection = line0.GetPoint(parameterOnRay0);
    return true;
}

Engine::Vector3 MathUtils::RotatePointAround(const Engine::Vector3& point, const Engine::Vector3& pivot,
    const Engine::Vector3& axisDirection, float angleDegrees) noexcept
{
    // The quaternion turns about the origin, so the point is made relative to the pivot first and
    // shifted back afterwards.
    return Engine::Quaternion::AngleAxis(angleDegrees, axisDirection) * (point - pivot) + pivot;
}

bool MathUtils::TestPlanesPoint(std::span<const Engine::Plane> planes, const Engine::Vector3& point) noexcept
{
    for (const Engine::Plane& plane : planes) {
        if (!plane.GetSide(point)) {
            return false;
        }
    }
    return true;
}

} // namespace Corvane
