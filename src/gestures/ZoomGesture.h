#pragma once

#include "gestures/AbstractGesture.h"

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>

namespace Corvane::InputGestures {

// Two fingers spread or pinched. It starts when exactly two fingers are down at least
// MinDistanceBetweenTouchesPixels apart, and is recognised once their distance has changed by more than
// the change threshold; then GestureRecognizedEvent and GestureDraggingEvent fire in that same frame,
// in that order. Any other finger count or a lifted finger fails it before recognition and completes it
// afterwards. The input check is asked only at the start.
//
// The centre is the fixed point of the scaling along the finger axis that carries the previous finger
// positions onto the current ones: the fixed finger of a one-finger pinch, the midpoint of a symmetric
// one. Fingers that meet make it finger 0's position.
class ZoomGesture final : public AbstractGesture {
public:
    static constexpr float MinDistanceBetweenTouchesPixels = 10.0F;
    static constexpr float MinDistanceChangePixels = 10.0F;

    explicit ZoomGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck = {});

    void ProcessTouches(std::span<const InputGesturesTouch> touches) override;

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
    void Step(std::span<const InputGesturesTouch> touches);
    void NewPositions(const InputGesturesTouch& finger0, const InputGesturesTouch& finger1);

    std::array<std::int32_t, 2> _trackedId{InputGesturesTouch::InvalidId, InputGesturesTouch::InvalidId};
    float _minDistanceChangePixels = MinDistanceChangePixels;
    std::array<Engine::Vector2, 2> _beginPositionPixels{};
    float _beginDistancePixels = 0.0F;
    std::array<Engine::Vector2, 2> _previousPositionPixels{};
    std::array<Engine::Vector2, 2> _currentPositionPixels{};
    Engine::Vector2 _centerPositionPixels;
};

} // namespace Corvane::InputGestures
