#pragma once

#include "gestures/AbstractGesture.h"

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Corvane::InputGestures {

// A press (tap) with one finger, or a sequence of them (RequiredPressCount 2 is a double tap). Each
// press must last from MinPressTime to MaxPressTime seconds and stay within the distance tolerance of
// the first press's position; the pause between two presses may last at most MaxPauseTime.
// GestureRecognizedEvent fires on the lift that completes the sequence.
//
// The pause limit is only tested while fingers are down: the driver stops calling recognisers one
// frame after the last lift, so a finger that comes down after a long pause starts a new sequence.
class PressGesture final : public AbstractGesture {
public:
    static constexpr float MinPressDistancePixels = 10.0F;

    explicit PressGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck = {});

    void ProcessTouches(std::span<const InputGesturesTouch> touches) override;

    // How far a finger may be from the first press's position, as a screen fraction.
    void SetMaxPressDistance(float screenFraction) { _maxPressDistancePixels = ScreenPercentsToPixels(screenFraction); }
    // The first press's position, as a screen fraction.
    [[nodiscard]] Engine::Vector2 Position() const { return PixelsToScreenPercents(_beginPosition); }

    Engine::Event<PressGesture&> GestureRecognizedEvent;

    float MinPressTime = 0.0F;
    float MaxPressTime = 0.5F;
    float MaxPauseTime = 1.0F;
    std::int32_t RequiredPressCount = 1;

private:
    void Step(std::span<const InputGesturesTouch> touches);
    void StepPressing(std::span<const InputGesturesTouch> touches);
    void StepPausing(std::span<const InputGesturesTouch> touches);
    void StartSequence(const InputGesturesTouch& touch);

    float _maxPressDistancePixels = MinPressDistancePixels;
    std::int32_t _trackedId = InputGesturesTouch::InvalidId;
    double _beginTime = 0.0;
    Engine::Vector2 _beginPosition;
    std::int32_t _pressCount = 0;
};

} // namespace Corvane::InputGestures
