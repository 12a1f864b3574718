#include "gameplay/OnScreenMovementControl.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "gestures/InputGestures.h"
#include "gestures/SwipeGesture.h"

#include <fmt/format.h>

using Corvane::InputGestures::SwipeGesture;

namespace {

using SwipeHandler = Engine::Delegate<void(SwipeGesture&)>;

bool InArea(const Engine::Ref<Engine::RectTransform>& area, const Engine::Vector2& position)
{
    return area && Engine::RectTransform::RectangleContainsScreenPoint(*area, position, nullptr);
}

} // namespace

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
    _enabled = static_cast<bool>(Receiver);
    RegisterSwipes();
}

void OnScreenMovementControl::RegisterSwipes()
{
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

bool OnScreenMovementControl::AcceptsSwipes() const { return _enabled && Receiver && IsActiveAndEnabled(); }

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

void OnScreenMovementControl::Update()
{
    if (!_enabled || !Receiver) {
        return;
    }
    const Engine::Input& input = GetWorld().GetService<Engine::Input>();
    if (!input.GetMouseButtonDown(Engine::Input::PrimaryButton)) {
        return;
    }
    const Engine::Vector3 position = input.MousePosition();
    Engine::Debug::Log(fmt::format("Mouse button down at {}", position));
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
        if (InArea(JumpArea, touch.position)) {
            Receiver->OnJump();
        } else if (InArea(DashArea, touch.position)) {
            Receiver->OnDash();
        }
    }
}
