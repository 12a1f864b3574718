#pragma once

#include "gestures/AbstractGesture.h"

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>

namespace Corvane::InputGestures {

// Two fingers turned about a pivot. It starts when exactly two fingers are down at least
// MinDistanceBetweenTouchesPixels apart, and is recognised once the line between them has turned by
// more than MinAngleChange degrees; then GestureRecognizedEvent and GestureDraggingEvent fire in that
// same frame, in that order. Any other finger count or a lifted finger fails it before recognition and
// completes it afterwards. The input check is asked until recognition.
//
// Angles are signed: positive for a clockwise turn of the fingers (y up), 180 degrees counts as
// positive. The pivot is where the finger lines of the previous and the current step cross, kept on
// the screen; parallel lines leave it where it was.
class RotateGesture final : public AbstractGesture {
public:
    static constexpr float MinDistanceBetweenTouchesPixels = 10.0F;

    explicit RotateGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck = {});

    void ProcessTouches(std::span<const InputGesturesTouch> touches) override;

    [[nodiscard]] Engine::Vector2 RotateCenterPosition() const { return PixelsToScreenPercents(_centerPositionPixels); }
    [[nodiscard]] const Engine::Vector2& RotateCenterPositionPixels() const noexcept { return _centerPositionPixels; }
    // From the current finger line (finger 1 minus finger 0) to the one at the start, and to the one
    // before the latest step.
    [[nodiscard]] float RotateAngleDegrees() const noexcept;
    [[nodiscard]] float RotateDeltaAngleDegrees() const noexcept;

    Engine::Event<RotateGesture&> GestureRecognizedEvent;
    Engine::Event<RotateGesture&> GestureDraggingEvent;
    Engine::Event<RotateGesture&> GestureCompleteEvent;

    // Degrees of turn that recognise the rotation.
    float MinAngleChange = 5.0F;

private:
    void Step(std::span<const InputGesturesTouch> touches);
    void NewPositions(const InputGesturesTouch& finger0, const InputGesturesTouch& finger1);

    std::array<std::int32_t, 2> _trackedId{InputGesturesTouch::InvalidId, InputGesturesTouch::InvalidId};
    std::array<Engine::Vector2, 2> _beginPositionPixels{};
    std::array<Engine::Vector2, 2> _previousPositionPixels{};
    std::array<Engine::Vector2, 2> _currentPositionPixels{};
    Engine::Vector2 _centerPositionPixels;
};

} // namespace Corvane::InputGestures
