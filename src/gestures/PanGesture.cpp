/*
 * Follows a single finger from touch-down to lift, with Step moving the state and the base step
 * clearing a failure afterwards. Ending before recognition leads to Failed, which lasts until no
 * finger is down; ending after it fires the completion event and goes straight to Ready.
 */
#include "gestures/PanGesture.h"

namespace Corvane::InputGestures {

PanGesture::PanGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck)
    : AbstractGesture(world, std::move(inputEnabledCheck))
{
}

void PanGesture::ProcessTouches(std::span<const InputGesturesTouch> touches)
{
    Step(touches);
    AbstractGesture::ProcessTouches(touches);
}

void PanGesture::Step(std::span<const InputGesturesTouch> touches)
{
    switch (_state) {
    case State::Ready:
        if (touches.size() == 1) {
            if (!IsInputEnabled()) {
                // Failing, rather than waiting in Ready, keeps a finger that landed while input
                // was off from becoming a pan once input is back on.
                _state = State::Failed;
                return;
            }
            _trackedId = touches.front().Id();
            _beginPosition = touches.front().Position();
            _previousPosition = _beginPosition;
            _state = State::Recognizing;
        }
        return;
    case State::Recognizing: {
        const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
        if (touch == nullptr || touches.size() != 1 || !IsInputEnabled()) {
            _state = State::Failed;
            return;
        }
        // The limit itself is not enough: at the default of 10 pixels, an offset of (6, 8)
        // measures exactly 10 and keeps waiting.
        if (Engine::Vector2::Distance(touch->Position(), _beginPosition) > _minPanDistancePixels) {
            _state = State::RecognizedAndRecognizing;
            _currentPosition = touch->Position();
            GestureRecognizedEvent.Invoke(*this);
        }
        return;
    }
    case State::RecognizedAndRecognizing: {
        const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
        if (touch != nullptr && touches.size() == 1 && IsInputEnabled()) {
            _previousPosition = _currentPosition;
            _currentPosition = touch->Position();
            GestureDraggingEvent.Invoke(*this);
        } else {
            // Set before the event, so handlers already read Ready. If a second finger ended the
            // pan, whichever finger remains alone later starts a new one.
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
