/*
 * Supplies the rotation parts of a two-finger gesture: signed turn, recognition test and pivot.
 * The base class stores the finger positions and decides when each part runs. It calls
 * OnNewPositions before raising the recognised and dragging events, so their handlers read a pivot
 * from the same step.
 */
#include "gestures/RotateGesture.h"

#include "gestures/MathUtils.h"
#include "gestures/Ray2D.h"

namespace Corvane::InputGestures {

RotateGesture::RotateGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck)
    : TwoFingerGesture(world, std::move(inputEnabledCheck), true)
{
}

float RotateGesture::RotateAngleDegrees() const noexcept
{
    return Engine::Vector2::SignedAngle(_currentPositionPixels[1] - _currentPositionPixels[0],
        _beginPositionPixels[1] - _beginPositionPixels[0]);
}

float RotateGesture::RotateDeltaAngleDegrees() const noexcept
{
    return Engine::Vector2::SignedAngle(_currentPositionPixels[1] - _currentPositionPixels[0],
        _previousPositionPixels[1] - _previousPositionPixels[0]);
}

bool RotateGesture::IsChangeRecognized(const Engine::Vector2& finger0, const Engine::Vector2& finger1) const
{
    // Angle is unsigned, so a turn either way counts, and slow turns add up because the reference
    // stays the starting line.
    return Engine::Vector2::Angle(finger1 - finger0, _beginPositionPixels[1] - _beginPositionPixels[0])
        > MinAngleChange;
}

void RotateGesture::OnNewPositions()
{
    const Ray2D previousLine(_previousPositionPixels[0], _previousPositionPixels[1] - _previousPositionPixels[0]);
    const Ray2D currentLine(_currentPositionPixels[0], _currentPositionPixels[1] - _currentPositionPixels[0]);
    // Parallel finger lines (a slide without a turn) give no pivot; the last estimate stands.
    Engine::Vector2 crossing;
    if (MathUtils::LineLineIntersection2D(previousLine, currentLine, crossing)) {
        _centerPositionPixels = crossing;
    }
    // Nearly parallel lines can cross far outside the screen, hence the clamp.
    _centerPositionPixels = ClampToScreen(_centerPositionPixels);
}

} // namespace Corvane::InputGestures
