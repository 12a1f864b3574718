/*
 * Follows one finger by its id from touch-down and turns its movement into swipe events. Each
 * frame runs Step, which moves the state from Ready through Recognizing to
 * RecognizedAndRecognizing, or to Failed. Distance, direction and speed are all measured from the
 * position and time stored by Begin.
 */
#include "gestures/SwipeGesture.h"

namespace Corvane::InputGestures {

SwipeGesture::SwipeGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck)
    : AbstractGesture(world, std::move(inputEnabledCheck))
{
}

Engine::Vector2 SwipeGesture::DirectionVector(Direction direction) noexcept
{
    switch (direction) {
    case Direction::FromRightToLeft: return {-1.0F, 0.0F};
    case Direction::FromUpToDown: return {0.0F, -1.0F};
    case Direction::FromDownToUp: return {0.0F, 1.0F};
    case Direction::FromLeftToRight:
    default: return {1.0F, 0.0F};
    }
}

void SwipeGesture::ProcessTouches(std::span<const InputGesturesTouch> touches)
{
    Step(touches);
    AbstractGesture::ProcessTouches(touches);
}

void SwipeGesture::Begin(const InputGesturesTouch& touch)
{
    _trackedId = touch.Id();
    _beginPosition = touch.Position();
    _beginTime = Now();
    _state = State::Recognizing;
}

void SwipeGesture::Step(std::span<const InputGesturesTouch> touches)
{
    switch (_state) {
    case State::Ready:
        if (touches.size() == 1) {
            // A refusal goes to Failed, where Step does nothing; staying in Ready would ask again
            // next frame.
            if (!IsInputEnabled()) {
                _state = State::Failed;
            } else {
                Begin(touches.front());
            }
        }
        return;
    case State::Recognizing: {
        const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
        if (touch == nullptr || touches.size() != 1) {
            _state = State::Failed;
            return;
        }
        const Engine::Vector2 movement = touch->Position() - _beginPosition;
        const float distance = movement.Magnitude();
        // Too short a movement only waits. With a threshold of zero or more, this also keeps a
        // zero vector from being normalised below.
        if (distance <= _minSwipeDistancePixels) {
            return;
        }
        // For left to right, a movement of (30, 20) has cosine 0.83 and passes, while (30, 25) has
        // 0.77 and fails.
        if (Engine::Vector2::Dot(movement.Normalized(), DirectionVector(SwipeDirection)) < MinSwipeAngleCos) {
            _state = State::Failed;
            return;
        }
        // The average speed since touch-down; a clock that has not moved makes it infinite.
        const double elapsed = Now() - _beginTime;
        // Unlike a wrong direction, low speed does not fail the swipe: 20 pixels in 4 s is 5 per
        // second, but reaching 60 by 5 s gives 12.
        if (elapsed > 0.0 && static_cast<double>(distance) / elapsed < _minSwipeSpeedPixelsPerSecond) {
            return;
        }
        _state = State::RecognizedAndRecognizing;
        _currentPosition = touch->Position();
        GestureRecognizedEvent.Invoke(*this);
        return;
    }
    case State::RecognizedAndRecognizing: {
        const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
        if (touch != nullptr && touches.size() == 1) {
            _currentPosition = touch->Position();
            GestureDraggingEvent.Invoke(*this);
        } else {
            // The current position is left alone, so complete handlers read the last drag step's
            // delta.
            _state = State::Ready;
            GestureCompleteEvent.Invoke(*this);
        }
        return;
    }
    case State::Recognized:
    case State::Failed: return;
    }
}

} // namespace Corvane::InputGestures
