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

OnScreenMovementControl::~OnScreenMovementControl() { UnsubscribeSwipes(); }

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
    const auto make = [this](SwipeGesture::Direction direction,
                          void (OnScreenMovementControl::*handler)(SwipeGesture&)) {
        auto swipe = std::make_shared<SwipeGesture>(GetWorld(),
            Corvane::InputGestures::AbstractGesture::InputEnabledCheck::Bind(this,
                &OnScreenMovementControl::AcceptsSwipes));
        swipe->SwipeDirection = direction;
        swipe->SetMinSwipeDistance(SwipeMinDistance);
        swipe->SetMinSwipeSpeed(SwipeMinSpeed);
        swipe->GestureRecognizedEvent += SwipeHandler::Bind(this, handler);
        Gestures->AddGesture(swipe);
        return swipe;
    };
    _swipeDown = make(SwipeGesture::Direction::FromUpToDown, &OnScreenMovementControl::OnTopDownGestureEvent);
    _swipeUp = make(SwipeGesture::Direction::FromDownToUp, &OnScreenMovementControl::OnDownTopGestureEvent);
}

void OnScreenMovementControl::UnsubscribeSwipes() noexcept
{
    // The driver keeps the recognisers; they must not call back into a control that is gone.
    if (_swipeDown) {
        _swipeDown->GestureRecognizedEvent -= SwipeHandler::Bind(this, &OnScreenMovementControl::OnTopDownGestureEvent);
    }
    if (_swipeUp) {
        _swipeUp->GestureRecognizedEvent -= SwipeHandler::Bind(this, &OnScreenMovementControl::OnDownTopGestureEvent);
    }
}

void OnScreenMovementControl::OnDestroy() { UnsubscribeSwipes(); }

bool OnScreenMovementControl::AcceptsSwipes() const { return IsActiveAndEnabled(); }

bool OnScreenMovementControl::SwipeStartsInArea(const SwipeGesture& swipe) const
{
    return swipe.DragStartPosition().x <= SwipeAreaSizeInPercents;
}

void OnScreenMovementControl::OnTopDownGestureEvent(SwipeGesture& swipe)
{
    if (_enabled && Receiver && SwipeStartsInArea(swipe)) {
        Receiver->OnDown();
    }
}

void OnScreenMovementControl::OnDownTopGestureEvent(SwipeGesture& swipe)
{
    if (_enabled && Receiver && SwipeStartsInArea(swipe)) {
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
