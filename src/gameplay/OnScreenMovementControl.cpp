/*
 * Turns touches, mouse clicks and swipes into commands for Receiver, leaving out input that
 * belongs to the interface. Update handles clicks on the up and down areas, FixedUpdate handles
 * fingers on the jump and dash areas, and the recognisers made by RegisterSwipes call the swipe
 * handlers. The touch and swipe paths share _fingers, where OnInterface keeps one verdict per
 * finger until ForgetLiftedFingers, called from Update, drops it.
 */
#include "gameplay/OnScreenMovementControl.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "gestures/InputGestures.h"
#include "gestures/SwipeGesture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

using Corvane::InputGestures::SwipeGesture;

namespace {

using SwipeHandler = Engine::Delegate<void(SwipeGesture&)>;

bool InArea(const Engine::Ref<Engine::RectTransform>& area, const Engine::Vector2& position)
{
    // An area left unset contains no point, which turns its command off.
    return area && Engine::RectTransform::RectangleContainsScreenPoint(*area, position, nullptr);
}

} // namespace

// Copies the scene set-up but not the recognisers, their connections or the finger records. The
// handlers are bound to one control's `this`, so a copy has to register its own in Start.
OnScreenMovementControl::OnScreenMovementControl(const OnScreenMovementControl& other)
    : Engine::Behaviour(other)
    , JumpArea(other.JumpArea)
    , DashArea(other.DashArea)
    , MoveUpArea(other.MoveUpArea)
    , MoveDownArea(other.MoveDownArea)
    , SwipeAreaSizeInPercents(other.SwipeAreaSizeInPercents)
    , Receiver(other.Receiver)
    , Gestures(other.Gestures)
    , SwipeMinDistance(other.SwipeMinDistance)
    , SwipeMinSpeed(other.SwipeMinSpeed)
{
}

void OnScreenMovementControl::Start()
{
    // Decided once: a Receiver assigned after Start does not switch the control on.
    _enabled = static_cast<bool>(Receiver);
    RegisterSwipes();
}

void OnScreenMovementControl::RegisterSwipes()
{
    // _swipeDown doubles as the mark that registration is done, so a repeated call adds no second
    // pair of recognisers.
    if (!Gestures || _swipeDown) {
        return;
    }
    // No input check bound to this control: the driver keeps the recognisers, and a check would outlive
    // the control. The handlers, which end with it, test instead.
    const auto make = [this](SwipeGesture::Direction direction, void (OnScreenMovementControl::*handler)(SwipeGesture&),
                          Engine::Connection& connection) {
        auto swipe = std::make_shared<SwipeGesture>(GetWorld());
        swipe->SwipeDirection = direction;
        swipe->SetMinSwipeDistance(SwipeMinDistance);
        swipe->SetMinSwipeSpeed(SwipeMinSpeed);
        connection = swipe->GestureRecognizedEvent.Connect(SwipeHandler::Bind(this, handler));
        Gestures->AddGesture(swipe);
        return swipe;
    };
    _swipeDown = make(SwipeGesture::Direction::FromUpToDown, &OnScreenMovementControl::OnTopDownGestureEvent,
        _swipeDownRecognized);
    _swipeUp = make(SwipeGesture::Direction::FromDownToUp, &OnScreenMovementControl::OnDownTopGestureEvent,
        _swipeUpRecognized);
}

bool OnScreenMovementControl::AcceptsSwipes()
{
    // The active state is tested here because the gesture driver, not this control, runs the
    // recognisers.
    if (!_enabled || !Receiver || !IsActiveAndEnabled()) {
        return false;
    }
    // A swipe follows the one finger that is down.
    const auto& touches = GetWorld().GetService<Engine::Input>().Touches();
    // One finger that belongs to the interface is enough to refuse the swipe.
    return std::none_of(touches.begin(), touches.end(),
        [this](const Engine::Touch& touch) { return OnInterface(touch); });
}

bool OnScreenMovementControl::SwipeStartsInArea(const SwipeGesture& swipe) const
{
    return swipe.DragStartPosition().x <= SwipeAreaSizeInPercents;
}

void OnScreenMovementControl::OnTopDownGestureEvent(SwipeGesture& swipe)
{
    if (AcceptsSwipes() && SwipeStartsInArea(swipe)) {
        Receiver->OnDown();
    }
}

void OnScreenMovementControl::OnDownTopGestureEvent(SwipeGesture& swipe)
{
    if (AcceptsSwipes() && SwipeStartsInArea(swipe)) {
        Receiver->OnUp();
    }
}

bool OnScreenMovementControl::PointOnInterface(const Engine::Vector2& position) const
{
    Engine::EventSystem* events = Engine::EventSystem::Current(GetWorld());
    // Without an event system no point counts as on the interface.
    return events != nullptr && events->IsPointOverGameObject(position);
}

bool OnScreenMovementControl::OnInterface(const Engine::Touch& touch)
{
    // Judged once, at the press itself: the event system may not have seen the press yet, and what the
    // press opens or closes (the shop under a header button) must not change whose finger it is.
    const std::int64_t frame = GetWorld().GetTime().FrameCount();
    const auto known = _fingers.find(touch.fingerId);
    if (touch.phase == Engine::TouchPhase::Began) {
        // A touch can still read Began when asked about again in the same frame, from Update, a
        // physics step or a swipe; the first verdict then stands.
        if (known != _fingers.end() && known->second.pressFrame == frame) {
            return known->second.onInterface;
        }
        // Began in a later frame is a new press under a reused finger id, so the old record is
        // replaced.
        return _fingers.insert_or_assign(touch.fingerId, Finger{frame, PointOnInterface(touch.position)})
            .first->second.onInterface;
    }
    if (known == _fingers.end()) {
        // The press of this finger was not seen, for example because it was already down when the
        // control started. It counts as the interface's, and so gives no commands, until its
        // record goes.
        return _fingers.emplace(touch.fingerId, Finger{frame, true}).first->second.onInterface;
    }
    return known->second.onInterface;
}

void OnScreenMovementControl::ForgetLiftedFingers(const Engine::Input& input)
{
    const auto& touches = input.Touches();
    std::erase_if(_fingers, [&touches](const auto& finger) {
        return std::none_of(touches.begin(), touches.end(), [&finger](const Engine::Touch& touch) {
            return touch.fingerId == finger.first && touch.phase != Engine::TouchPhase::Ended
                && touch.phase != Engine::TouchPhase::Canceled;
        });
    });
}

void OnScreenMovementControl::Update()
{
    if (!_enabled || !Receiver) {
        return;
    }
    const Engine::Input& input = GetWorld().GetService<Engine::Input>();
    for (const Engine::Touch& touch : input.Touches()) {
        // Seen at its press even in a frame without a physics step.
        static_cast<void>(OnInterface(touch));
    }
    // Done after the loop: the other way round, a touch that has ended but is still listed would
    // be entered again as an unknown finger.
    ForgetLiftedFingers(input);
    if (!input.GetMouseButtonDown(Engine::Input::PrimaryButton)) {
        return;
    }
    const Engine::Vector3 position = input.MousePosition();
    Engine::Debug::Log(fmt::format("Mouse button down at {}", position));
    // The mouse has no finger record, so the point is tested directly at the click.
    if (PointOnInterface(position.XY())) {
        return;
    }
    // Where the two areas overlap, up wins.
    if (InArea(MoveUpArea, position.XY())) {
        Engine::Debug::Log("up");
        Receiver->OnUp();
    } else if (InArea(MoveDownArea, position.XY())) {
        Engine::Debug::Log("down");
        Receiver->OnDown();
    }
}

void OnScreenMovementControl::FixedUpdate()
{
    if (!_enabled || !Receiver) {
        return;
    }
    const Engine::Input& input = GetWorld().GetService<Engine::Input>();
    for (const Engine::Touch& touch : input.Touches()) {
        // The phase is not looked at, so a finger resting on the jump area sends OnJump on each
        // physics step. MoveBehaviour ignores the call while a jump is under way, so holding the
        // finger there jumps again after landing.
        if (OnInterface(touch)) {
            continue;
        }
        if (InArea(JumpArea, touch.position)) {
            Receiver->OnJump();
        } else if (InArea(DashArea, touch.position)) {
            Receiver->OnDash();
        }
    }
}
