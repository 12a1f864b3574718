#pragma once

#include "gestures/AbstractGesture.h"

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Corvane::InputGestures {

// A one-finger swipe in one direction. The finger must move farther than the distance threshold,
// within about 36.87 degrees (cosine 0.8) of the expected direction, at an average speed since
// touch-down of at least the speed threshold. A client that wants several directions makes one
// instance per direction; the cones of perpendicular directions do not overlap, so at most one of them
// recognises a movement.
//
// Events, each invoked with the gesture, inside the driver's frame step:
//   GestureRecognizedEvent  the frame all three tests first pass
//   GestureDraggingEvent    every later frame while the finger stays down alone
//   GestureCompleteEvent    the frame the finger is lifted or a second finger comes down
// The input check is asked only when a swipe starts; a swipe in progress is not stopped by it.
class SwipeGesture final : public AbstractGesture {
public:
    enum class Direction : std::int32_t {
        FromLeftToRight = 0,
        FromRightToLeft = 1,
        // Towards the bottom of the screen (decreasing y).
        FromUpToDown = 2,
        FromDownToUp = 3,
    };

    static constexpr float MinSwipeDistancePixels = 10.0F;
    static constexpr float MinSwipeSpeedPixelsPerSecond = 10.0F;
    static constexpr float MinSwipeAngleCos = 0.8F;

    explicit SwipeGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck = {});

    void ProcessTouches(std::span<const InputGesturesTouch> touches) override;

    // The unit movement a direction stands for; a value outside the enumeration counts as left to right.
    [[nodiscard]] static Engine::Vector2 DirectionVector(Direction direction) noexcept;

    // Screen fraction, and screen fractions per second; converted to pixels with the screen of the moment.
    void SetMinSwipeDistance(float screenFraction) { _minSwipeDistancePixels = ScreenPercentsToPixels(screenFraction); }
    void SetMinSwipeSpeed(float screenFractionsPerSecond)
    {
        _minSwipeSpeedPixelsPerSecond = ScreenPercentsToPixels(screenFractionsPerSecond);
    }

    // Screen fractions. The start is where the finger came down: x <= s means the swipe began within
    // s * L of the left edge. The current position and the delta change at recognition and at each drag
    // step only, so before GestureRecognizedEvent they still hold the previous swipe's values.
    [[nodiscard]] Engine::Vector2 DragStartPosition() const { return PixelsToScreenPercents(_beginPosition); }
    [[nodiscard]] Engine::Vector2 DragCurrentPosition() const { return PixelsToScreenPercents(_currentPosition); }
    [[nodiscard]] Engine::Vector2 DragDelta() const
    {
        return PixelsToScreenPercents(_currentPosition - _beginPosition);
    }

    Engine::Event<SwipeGesture&> GestureRecognizedEvent;
    Engine::Event<SwipeGesture&> GestureDraggingEvent;
    Engine::Event<SwipeGesture&> GestureCompleteEvent;

    // The one direction this instance recognises.
    Direction SwipeDirection = Direction::FromLeftToRight;

private:
    void Step(std::span<const InputGesturesTouch> touches);
    void Begin(const InputGesturesTouch& touch);

    float _minSwipeSpeedPixelsPerSecond = MinSwipeSpeedPixelsPerSecond;
    float _minSwipeDistancePixels = MinSwipeDistancePixels;
    std::int32_t _trackedId = InputGesturesTouch::InvalidId;
    Engine::Vector2 _beginPosition;
    double _beginTime = 0.0;
    Engine::Vector2 _currentPosition;
};

} // namespace Corvane::InputGestures
