#include "gestures/RotateGesture.h"

#include "gestures/MathUtils.h"
#include "gestures/Ray2D.h"

namespace Corvane::InputGestures {

RotateGesture::RotateGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck)
    : AbstractGesture(world, std::move(inputEnabledCheck))
{
}

void RotateGesture::ProcessTouches(std::span<const InputGesturesTouch> touches)
{
    Step(touches);
    AbstractGesture::ProcessTouches(touches);
}

float RotateGesture::RotateAngleDegrees() const noexcept
{
    return Engine::Vector2::SignedAngle(_currentPositionPixels[1] - _currentPositionPixels[0],
        _beginPositionPixels[1] - _beginPositionPixels[0]);
}

float RotateGesture::RotateDeltaAngleDegrees() const noexcept
{
    return Engine::Vector2::SignedAngle(_currentPositionPixels[1] - _currentPositionPixels[0],
        _previousPositionPixels[1] - _previousPositionPixels[0]);
}

void RotateGesture::Step(std::span<const InputGesturesTouch> touches)
{
    switch (_state) {
    case State::Ready:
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
            _state = State::Recognizing;
        }
        return;
    case State::Recognizing: {
        const InputGesturesTouch* finger0 = FindTouchById(touches, _trackedId[0]);
        const InputGesturesTouch* finger1 = FindTouchById(touches, _trackedId[1]);
        if (finger0 == nullptr || finger1 == nullptr || touches.size() != 2 || !IsInputEnabled()) {
            _state = State::Failed;
            return;
        }
        const float turned = Engine::Vector2::Angle(finger1->Position() - finger0->Position(),
            _beginPositionPixels[1] - _beginPositionPixels[0]);
        if (turned > MinAngleChange) {
            _state = State::RecognizedAndRecognizing;
            NewPositions(*finger0, *finger1);
            GestureRecognizedEvent.Invoke(*this);
            GestureDraggingEvent.Invoke(*this);
        }
        return;
    }
    case State::RecognizedAndRecognizing: {
        const InputGesturesTouch* finger0 = FindTouchById(touches, _trackedId[0]);
        const InputGesturesTouch* finger1 = FindTouchById(touches, _trackedId[1]);
        if (finger0 != nullptr && finger1 != nullptr && touches.size() == 2) {
            NewPositions(*finger0, *finger1);
            GestureDraggingEvent.Invoke(*this);
        } else {
            _state = State::Ready;
            GestureCompleteEvent.Invoke(*this);
        }
        return;
    }
    case State::Recognized:
    case State::Failed: return;
    }
}

void RotateGesture::NewPositions(const InputGesturesTouch& finger0, const InputGesturesTouch& finger1)
{
    _previousPositionPixels = _currentPositionPixels;
    _currentPositionPixels[0] = finger0.Position();
    _currentPositionPixels[1] = finger1.Position();
    const Ray2D previousLine(_previousPositionPixels[0], _previousPositionPixels[1] - _previousPositionPixels[0]);
    const Ray2D currentLine(_currentPositionPixels[0], _currentPositionPixels[1] - _currentPositionPixels[0]);
    // Parallel finger lines (a slide without a turn) give no pivot; the last estimate stands.
    Engine::Vector2 crossing;
    if (MathUtils::LineLineIntersection2D(previousLine, currentLine, crossing)) {
        _centerPositionPixels = crossing;
    }
    _centerPositionPixels = ClampToScreen(_centerPositionPixels);
}

} // namespace Corvane::InputGestures
