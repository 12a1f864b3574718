#pragma once

#include "gestures/AbstractGesture.h"

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Corvane::InputGestures {

// One finger dragged in any direction, recognised once it is farther than the distance threshold from
// where it came down. GestureRecognizedEvent fires alone in that frame; GestureDraggingEvent follows
// from the next frame on; GestureCompleteEvent when the finger is lifted, a second finger comes down
// or the input check says no. The pan is the one continuous gesture the input check can end.
class PanGesture final : public AbstractGesture {
public:
    static constexpr float MinPanDistancePixels = 10.0F;

    explicit PanGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck = {});

    void ProcessTouches(std::span<const InputGesturesTouch> touches) override;

    void SetMinPanDistance(float screenFraction) { _minPanDistancePixels = ScreenPercentsToPixels(screenFraction); }

    // Where the finger came down, where it was before the latest step and where it is; at recognition
    // the previous position is still the start.
    [[nodiscard]] Engine::Vector2 DragStartPosition() const { return PixelsToScreenPercents(_beginPosition); }
    [[nodiscard]] Engine::Vector2 DragPreviousPosition() const { return PixelsToScreenPercents(_previousPosition); }
    [[nodiscard]] Engine::Vector2 DragCurrentPosition() const { return PixelsToScreenPercents(_currentPosition); }
    [[nodiscard]] const Engine::Vector2& DragStartPositionPixels() const noexcept { return _beginPosition; }
    [[nodiscard]] const Engine::Vector2& DragPreviousPositionPixels() const noexcept { return _previousPosition; }
    [[nodiscard]] const Engine::Vector2& DragCurrentPositionPixels() const noexcept { return _currentPosition; }

    Engine::Event<PanGesture&> GestureRecognizedEvent;
    Engine::Event<PanGesture&> GestureDraggingEvent;
    Engine::Event<PanGesture&> GestureCompleteEvent;

private:
    void Step(std::span<const InputGesturesTouch> touches);

    float _minPanDistancePixels = MinPanDistancePixels;
    std::int32_t _trackedId = InputGesturesTouch::InvalidId;
    Engine::Vector2 _beginPosition;
    Engine::Vector2 _previousPosition;
    Engine::Vector2 _currentPosition;
};

} // namespace Corvane::InputGestures
