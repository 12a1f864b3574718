/*
 * Recognises a required number of short presses near one spot. Within Recognizing it alternates
 * between two phases, told apart by _trackedId: a valid id means a finger is pressing, InvalidId
 * means a pause between presses. _beginTime marks the start of whichever phase is running.
 */
#include "gestures/PressGesture.h"

namespace Corvane::InputGestures {

PressGesture::PressGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck)
    : AbstractGesture(world, std::move(inputEnabledCheck))
{
}

void PressGesture::ProcessTouches(std::span<const InputGesturesTouch> touches)
{
    Step(touches);
    AbstractGesture::ProcessTouches(touches);
}

void PressGesture::StartSequence(const InputGesturesTouch& touch)
{
    _trackedId = touch.Id();
    _beginTime = Now();
    _beginPosition = touch.Position();
    _pressCount = 0;
}

void PressGesture::Step(std::span<const InputGesturesTouch> touches)
{
    switch (_state) {
    case State::Ready:
        if (touches.size() == 1) {
            if (!IsInputEnabled()) {
                _state = State::Failed;
            } else {
                StartSequence(touches.front());
                _state = State::Recognizing;
            }
        }
        return;
    case State::Recognizing:
        if (!IsInputEnabled()) {
            _state = State::Failed;
        } else if (_trackedId != InputGesturesTouch::InvalidId) {
            StepPressing(touches);
        } else {
            StepPausing(touches);
        }
        return;
    case State::RecognizedAndRecognizing:
    case State::Recognized:
    case State::Failed: return;
    }
}

void PressGesture::StepPressing(std::span<const InputGesturesTouch> touches)
{
    if (const InputGesturesTouch* touch = FindTouchById(touches, _trackedId)) {
        // Other fingers are ignored while the pressing one stays close.
        if (Engine::Vector2::Distance(touch->Position(), _beginPosition) > _maxPressDistancePixels) {
            _state = State::Failed;
        }
        return;
    }
    const double duration = Now() - _beginTime;
    // The tracked finger is gone, so the press is over; durations equal to either limit still
    // count.
    if (duration < MinPressTime || duration > MaxPressTime) {
        _state = State::Failed;
        return;
    }
    _trackedId = InputGesturesTouch::InvalidId;
    ++_pressCount;
    // With two presses required, the first lift makes the count 1 and starts the pause clock, and
    // the second reaches 2 and falls through to recognition.
    if (_pressCount < RequiredPressCount) {
        _beginTime = Now();
        return;
    }
    // Handlers read Recognized during the event; when the list is empty, the base step sets Ready
    // before ProcessTouches returns.
    _state = State::Recognized;
    GestureRecognizedEvent.Invoke(*this);
}

void PressGesture::StepPausing(std::span<const InputGesturesTouch> touches)
{
    const double pause = Now() - _beginTime;
    if (touches.size() != 1) {
        if (pause > MaxPauseTime) {
            _state = State::Failed;
        }
        return;
    }
    const InputGesturesTouch& touch = touches.front();
    if (pause > MaxPauseTime) {
        // The driver makes no calls while no finger is down, so an overlong pause may be noticed
        // only when the next finger lands. That finger therefore counts as the first press of a
        // new sequence instead of failing.
        StartSequence(touch);
    } else if (Engine::Vector2::Distance(touch.Position(), _beginPosition) <= _maxPressDistancePixels) {
        // _beginPosition is left as it was, so every press is measured from the first one and a
        // sequence cannot drift across the screen.
        _trackedId = touch.Id();
        _beginTime = Now();
    } else {
        _state = State::Failed;
    }
}

} // namespace Corvane::InputGestures
