#pragma once

#include "gestures/TwoFingerGesture.h"

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace Corvane::InputGestures {

// Two fingers turned about a pivot (see TwoFingerGesture for when it starts, fails and ends). It is
// recognised once the line between the fingers has turned by more than MinAngleChange degrees since the
// start. The input check is asked until recognition.
//
// Angles are signed: positive for a clockwise turn of the fingers (y up); 180 degrees counts as
// positive. The pivot is where the finger lines of the previous and the current step cross, kept on
// the screen; parallel lines leave it where it was.
class RotateGesture final : public TwoFingerGesture {
public:
    explicit RotateGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck = {});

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
    [[nodiscard]] bool IsChangeRecognized(const Engine::Vector2& finger0,
        const Engine::Vector2& finger1) const override;
    void OnNewPositions() override;
    void InvokeRecognized() override { GestureRecognizedEvent.Invoke(*this); }
    void InvokeDragging() override { GestureDraggingEvent.Invoke(*this); }
    void InvokeComplete() override { GestureCompleteEvent.Invoke(*this); }
};

} // namespace Corvane::InputGestures
