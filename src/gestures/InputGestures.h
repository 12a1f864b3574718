#pragma once

#include "gestures/AbstractGesture.h"
#include "gestures/InputGesturesTouch.h"

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Corvane::InputGestures {

// The scene component that drives the touch-gesture recognisers. Every frame it collects the fingers
// that are down (on desktops the mouse's left button plays a finger) and hands the same list to every
// registered recogniser, in registration order. Recognisers see a finger for the last time in the frame
// before the one its lift is reported in, so they tell a lift by the absence of the finger's id; they
// get one more call with an empty list in the frame after the last finger goes, and no calls while no
// finger is down.
//
// A client makes a recogniser for the world, sets its thresholds, subscribes to its events and
// registers it; the runner's swipe controls, for example:
//
//     void PlayerControls::Start()
//     {
//         auto& gestures = *Gestures;   // an Engine::Ref<InputGestures> the scene set-up fills
//         _swipeDown = std::make_shared<SwipeGesture>(GetWorld(), [this] { return !_blocked; });
//         _swipeDown->SwipeDirection = SwipeGesture::Direction::FromUpToDown;
//         _swipeDown->SetMinSwipeDistance(0.02F);   // screen fractions, see AbstractGesture.h
//         _swipeDownRecognized = _swipeDown->GestureRecognizedEvent.Connect(
//             Engine::Delegate<void(SwipeGesture&)>::Bind(this, &PlayerControls::OnSwipeDown));
//         gestures.AddGesture(_swipeDown);
//     }
//     void PlayerControls::OnSwipeDown(SwipeGesture& swipe)
//     {
//         if (swipe.DragStartPosition().x <= SwipeArea) { ... }
//     }
//     std::shared_ptr<SwipeGesture> _swipeDown;
//     Engine::Connection _swipeDownRecognized;   // ends the subscription with the component
//
// Handlers run synchronously inside this component's Update, so they may act on scene objects
// directly. A handler bound to a component that can go before the recogniser is subscribed with
// Connect, and the component keeps the Connection. There is no removal of recognisers: they live as
// long as this component (or a client) holds them, and one added twice is fed twice per frame. A
// handler that throws ends the frame's pass: the remaining recognisers wait for the next frame.
class InputGestures final : public Engine::Behaviour {
public:
    InputGestures() = default;
    // A copy (from a template) takes the settings; recognisers are registered at run time, per instance.
    InputGestures(const InputGestures& other)
        : Engine::Behaviour(other), SimulateTouchesInEditor(other.SimulateTouchesInEditor)
    {
    }
    InputGestures& operator=(const InputGestures&) = delete;

    void AddGesture(std::shared_ptr<AbstractGesture> gesture);
    [[nodiscard]] const std::vector<std::shared_ptr<AbstractGesture>>& Gestures() const noexcept { return _gestures; }

    void Update() override;

    // Whether the mouse's finger takes part on desktops (the input decides whether the mouse plays a
    // finger at all). Phones have no mouse, so nothing there reads it.
    bool SimulateTouchesInEditor = true;

private:
    std::vector<std::shared_ptr<AbstractGesture>> _gestures;
    // The touches of the current frame; cleared, never shrunk, so the records are reused frame to frame.
    std::vector<InputGesturesTouch> _touches;
    bool _processTouches = false;
};

} // namespace Corvane::InputGestures
