#include "gestures/ZoomGesture.h"

#include "engine/math/Mathf.h"

#include <limits>

namespace Corvane::InputGestures {

namespace {

// Below this the fingers count as one point, and the scaling as having no fixed point.
constexpr float DegenerateLength = 0.001F;

float Ratio(float numerator, float denominator) noexcept
{
    if (denominator == 0.0F) {
        return numerator == 0.0F ? 1.0F : std::numeric_limits<float>::infinity();
    }
    return numerator / denominator;
}

} // namespace

ZoomGesture::ZoomGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck)
    : TwoFingerGesture(world, std::move(inputEnabledCheck), false)
{
}

float ZoomGesture::ZoomFactor() const noexcept
{
    return Ratio(Engine::Vector2::Distance(_currentPositionPixels[0], _currentPositionPixels[1]), _beginDistancePixels);
}

float ZoomGesture::ZoomDeltaFactor() const noexcept
{
    return Ratio(Engine::Vector2::Distance(_currentPositionPixels[0], _currentPositionPixels[1]),
        Engine::Vector2::Distance(_previousPositionPixels[0], _previousPositionPixels[1]));
}

void ZoomGesture::OnBegin()
{
    _beginDistancePixels = Engine::Vector2::Distance(_beginPositionPixels[0], _beginPositionPixels[1]);
}

bool ZoomGesture::IsChangeRecognized(const Engine::Vector2& finger0, const Engine::Vector2& finger1) const
{
    return Engine::Mathf::Abs(Engine::Vector2::Distance(finger0, finger1) - _beginDistancePixels)
        > _minDistanceChangePixels;
}

void ZoomGesture::OnNewPositions()
{
    const Engine::Vector2 axis = _currentPositionPixels[1] - _currentPositionPixels[0];
    const float length = axis.Magnitude();
    if (length < DegenerateLength) {
        _centerPositionPixels = _currentPositionPixels[0];
        return;
    }
    // Projected on the current finger axis (origin at finger 0), the previous fingers sat at a and b and
    // the current ones sit at 0 and length; the scaling that carries one pair onto the other keeps the
    // point length * a / k fixed.
    const Engine::Vector2 unit = axis / length;
    const float a = Engine::Vector2::Dot(_previousPositionPixels[0] - _currentPositionPixels[0], unit);
    const float b = Engine::Vector2::Dot(_previousPositionPixels[1] - _currentPositionPixels[0], unit);
    const float k = length + a - b;
    if (Engine::Mathf::Abs(k) < DegenerateLength) {
        return;
    }
    _centerPositionPixels = ClampToScreen(_currentPositionPixels[0] + unit * (length * a / k));
}

} // namespace Corvane::InputGestures
