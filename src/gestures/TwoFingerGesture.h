#pragma once

#include "gestures/AbstractGesture.h"

#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>

namespace Corvane::InputGestures {

// The shared life of the two-finger gestures (rotate, zoom). It starts when exactly two fingers are down
// at least MinDistanceBetweenTouchesPixels apart (list entry 0 becomes finger 0), is recognised once the
// derived gesture's change test passes, and then follows both fingers while exactly they are down.
// Before recognition any other finger count, a lifted finger or (where the gesture asks) a refusing
// input check fails it; afterwards the same ends it with the complete event. At recognition the
// recognised and the first dragging event come in the same frame, in that order.
class TwoFingerGesture : public AbstractGesture {
public:
    static constexpr float MinDistanceBetweenTouchesPixels = 10.0F;

    void ProcessTouches(std::span<const InputGesturesTouch> touches) final;

protected:
    TwoFingerGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck, bool checkInputUntilRecognized);

    // Called once the two fingers are taken, with begin, previous and current positions set.
    virtual void OnBegin() {}
    [[nodiscard]] virtual bool IsChangeRecognized(const Engine::Vector2& finger0,
        const Engine::Vector2& finger1) const = 0;
    // After the positions moved on one step: the derived gesture's estimate of the pivot.
    virtual void OnNewPositions() = 0;
    virtual void InvokeRecognized() = 0;
    virtual void InvokeDragging() = 0;
    virtual void InvokeComplete() = 0;

    std::array<std::int32_t, 2> _trackedId{InputGesturesTouch::InvalidId, InputGesturesTouch::InvalidId};
    std::array<Engine::Vector2, 2> _beginPositionPixels{};
    std::array<Engine::Vector2, 2> _previousPositionPixels{};
    std::array<Engine::Vector2, 2> _currentPositionPixels{};
    Engine::Vector2 _centerPositionPixels;

private:
    void Step(std::span<const InputGesturesTouch> touches);
    void NewPositions(const InputGesturesTouch& finger0, const InputGesturesTouch& finger1);

    bool _checkInputUntilRecognized;
};

} // namespace Corvane::InputGestures
