/*
 * Runs the state machine shared by the two-finger gestures and leaves the change test, pivot and
 * events to virtual hooks. Step takes two fingers, waits for the change test to pass, then moves
 * the positions on each frame until the pair breaks up. Hooks read the protected position arrays,
 * so those are updated before a hook that needs them is called.
 */
#include "gestures/TwoFingerGesture.h"

namespace Corvane::InputGestures {

TwoFingerGesture::TwoFingerGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck,
    bool checkInputUntilRecognized)
    : AbstractGesture(world, std::move(inputEnabledCheck)), _checkInputUntilRecognized(checkInputUntilRecognized)
{
}

void TwoFingerGesture::ProcessTouches(std::span<const InputGesturesTouch> touches)
{
    Step(touches);
    AbstractGesture::ProcessTouches(touches);
}

void TwoFingerGesture::Step(std::span<const InputGesturesTouch> touches)
{
    switch (_state) {
    case State::Ready:
        // Two fingers closer than the minimum leave the state Ready, so the gesture can still
        // start once they spread.
        if (touches.size() == 2
            && Engine::Vector2::Distance(touches[0].Position(), touches[1].Position())
                >= MinDistanceBetweenTouchesPixels) {
            if (!IsInputEnabled()) {
                _state = State::Failed;
                return;
            }
            for (std::size_t i = 0; i < 2; ++i) {
                _trackedId[i] = touches[i].Id();
                _beginPositionPixels[i] = touches[i].Position();
                _previousPositionPixels[i] = touches[i].Position();
                _currentPositionPixels[i] = touches[i].Position();
            }
            // Comes after the positions are stored, because an override may measure them, as the
            // zoom does for its starting distance.
            OnBegin();
            _state = State::Recognizing;
        }
        return;
    case State::Recognizing: {
        const InputGesturesTouch* finger0 = FindTouchById(touches, _trackedId[0]);
        const InputGesturesTouch* finger1 = FindTouchById(touches, _trackedId[1]);
        if (finger0 == nullptr || finger1 == nullptr || touches.size() != 2
            || (_checkInputUntilRecognized && !IsInputEnabled())) {
            _state = State::Failed;
            return;
        }
        // The new positions go in as arguments because the current ones still hold the starting
        // values until recognition.
        if (IsChangeRecognized(finger0->Position(), finger1->Position())) {
            _state = State::RecognizedAndRecognizing;
            // The previous positions become the starting ones here, so the first delta covers the
            // whole change since the start. Handlers read these fields, so this must precede the
            // events.
            NewPositions(*finger0, *finger1);
            InvokeRecognized();
            InvokeDragging();
        }
        return;
    }
    case State::RecognizedAndRecognizing: {
        const InputGesturesTouch* finger0 = FindTouchById(touches, _trackedId[0]);
        const InputGesturesTouch* finger1 = FindTouchById(touches, _trackedId[1]);
        if (finger0 != nullptr && finger1 != nullptr && touches.size() == 2) {
            NewPositions(*finger0, *finger1);
            InvokeDragging();
        } else {
            _state = State::Ready;
            InvokeComplete();
        }
        return;
    }
    case State::Recognized:
    case State::Failed: return;
    }
}

void TwoFingerGesture::NewPositions(const InputGesturesTouch& finger0, const InputGesturesTouch& finger1)
{
    // Copy before overwriting, or the step's delta would be lost.
    _previousPositionPixels = _currentPositionPixels;
    _currentPositionPixels[0] = finger0.Position();
    _currentPositionPixels[1] = finger1.Position();
    OnNewPositions();
}

} // namespace Corvane::InputGestures
