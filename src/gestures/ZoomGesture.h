#pragma once

#include "gestures/TwoFingerGesture.h"

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace Corvane::InputGestures {

// Two fingers spread or pinched (see TwoFingerGesture for when it starts, fails and ends). It is
// recognised once the finger distance has changed by more than the change threshold since the start.
// The input check is asked only at the start.
//
// The centre is the fixed point of the scaling along the finger axis that carries the previous finger
// positions onto the current ones: the fixed finger of a one-finger pinch, the midpoint of a symmetric
// one. Fingers that meet make it finger 0's position.
class ZoomGesture final : public TwoFingerGesture {
public:
    static constexpr float MinDistanceChangePixels = 10.0F;

    explicit ZoomGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck = {});

    void SetMinDistanceChange(float screenFraction)
    {
        _minDistanceChangePixels = ScreenPercentsToPixels(screenFraction);
    }

    [[nodiscard]] Engine::Vector2 ZoomCenterPosition() const { return PixelsToScreenPercents(_centerPositionPixels); }
    [[nodiscard]] const Engine::Vector2& ZoomCenterPositionPixels() const noexcept { return _centerPositionPixels; }
    // The current finger distance over the one at the start (always finite: the start is at least ten
    // pixels), and over the one before the latest step (infinite after a step from fingers that met).
    [[nodiscard]] float ZoomFactor() const noexcept;
    [[nodiscard]] float ZoomDeltaFactor() const noexcept;

    Engine::Event<ZoomGesture&> GestureRecognizedEvent;
    Engine::Event<ZoomGesture&> GestureDraggingEvent;
    Engine::Event<ZoomGesture&> GestureCompleteEvent;

private:
    void OnBegin() override;
    [[nodiscard]] bool IsChangeRecognized(const Engine::Vector2& finger0,
        const Engine::Vector2& finger1) const override;
    void OnNewPositions() override;
    void InvokeRecognized() override { GestureRecognizedEvent.Invoke(*this); }
    void InvokeDragging() override { GestureDraggingEvent.Invoke(*this); }
    void InvokeComplete() override { GestureCompleteEvent.Invoke(*this); }

    float _minDistanceChangePixels = MinDistanceChangePixels;
    float _beginDistancePixels = 0.0F;
};

} // namespace Corvane::InputGestures
