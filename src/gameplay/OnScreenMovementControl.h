#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Moveable.h"
#include "gestures/InputGestures.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Corvane::InputGestures {
class SwipeGesture;
}
namespace Engine {
class Input;
struct Touch;
} // namespace Engine

// The runner's touch controls: a finger on the jump area jumps (held, it jumps again as soon as it
// lands), a pointer press on the up or down area changes rows, and vertical swipes that start near the
// left edge change rows too. The mouse plays the finger on desktops.
//
// The areas lie under the interface (the header's buttons, the screens, the service panels), and a press
// meant for the interface must not also move the runner: a finger that comes down on interface belongs
// to it until it is lifted, wherever it slides, and so does a finger this control first sees already down
// (it came down while a panel held the input).
class OnScreenMovementControl final : public Engine::Behaviour {
public:
    // Scene set-up.
    Engine::Ref<Engine::RectTransform> JumpArea;
    Engine::Ref<Engine::RectTransform> DashArea;
    Engine::Ref<Engine::RectTransform> MoveUpArea;
    Engine::Ref<Engine::RectTransform> MoveDownArea;
    // Screen fraction from the left edge within which a swipe has to start.
    float SwipeAreaSizeInPercents = 0.3F;
    Engine::Ref<Moveable> Receiver;
    // The gesture driver the two swipes are registered with, and their thresholds in screen fractions
    // (and screen fractions a second), so that a tap with a shaky finger is not taken for a swipe.
    Engine::Ref<Corvane::InputGestures::InputGestures> Gestures;
    float SwipeMinDistance = 0.04F;
    float SwipeMinSpeed = 0.2F;

    OnScreenMovementControl() = default;
    // A copy registers swipes of its own when it starts.
    OnScreenMovementControl(const OnScreenMovementControl& other);
    OnScreenMovementControl& operator=(const OnScreenMovementControl&) = delete;

    void OnTopDownGestureEvent(Corvane::InputGestures::SwipeGesture& swipe);
    void OnDownTopGestureEvent(Corvane::InputGestures::SwipeGesture& swipe);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    [[nodiscard]] bool AcceptsSwipes();
    // Whether the touch belongs to the interface; remembered from its press until it is lifted.
    [[nodiscard]] bool OnInterface(const Engine::Touch& touch);
    [[nodiscard]] bool PointOnInterface(const Engine::Vector2& position) const;
    void ForgetLiftedFingers(const Engine::Input& input);
    [[nodiscard]] bool SwipeStartsInArea(const Corvane::InputGestures::SwipeGesture& swipe) const;
    void RegisterSwipes();

    struct Finger {
        std::int64_t pressFrame = 0;
        bool onInterface = false;
    };

    bool _enabled = false;
    // By finger id, the fingers down.
    std::map<int, Finger> _fingers;
    std::shared_ptr<Corvane::InputGestures::SwipeGesture> _swipeDown;
    std::shared_ptr<Corvane::InputGestures::SwipeGesture> _swipeUp;
    // The driver keeps the recognisers; the handlers end with this control.
    Engine::Connection _swipeDownRecognized;
    Engine::Connection _swipeUpRecognized;
};
