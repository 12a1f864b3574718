#include "gestures/ZoomGesture.h"

#include "engine/math/Mathf.h"

#include <limits>

namespace Corvane::InputGestures {

namespace {

// Below this the fingers count as one point, and the scaling as having no fixed point.
constexpr float DegenerateLength = 0.001F;

float Ratio(float numerator, float denominator) noexcept
{
    if (denominator == 0.0F) {
        return numerator == 0.0F ? 1.0F : std::numeric_limits<float>::infinity();
    }
    return numerator / denominator;
}

} // namespace

ZoomGesture::ZoomGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck)
    : AbstractGesture(world, std::move(inputEnabledCheck))
{
}

void ZoomGesture::ProcessTouches(std::span<const InputGesturesTouch> touches)
{
    Step(touches);
    AbstractGesture::ProcessTouches(touches);
}

float ZoomGesture::ZoomFactor() const noexcept
{
    return Ratio(Engine::Vector2::Distance(_currentPositionPixels[0], _currentPositionPixels[1]), _beginDistancePixels);
}

float ZoomGesture::ZoomDeltaFactor() const noexcept
{
    return Ratio(Engine::Vector2::Distance(_currentPositionPixels[0], _currentPositionPixels[1]),
        Engine::Vector2::Distance(_previousPositionPixels[0], _previousPositionPixels[1]));
}

void ZoomGesture::Step(std::span<const InputGesturesTouch> touches)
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
            _beginDistancePixels = Engine::Vector2::Distance(touches[0].Position(), touches[1].Position());
            _state = State::Recognizing;
        }
        return;
    case State::Recognizing: {
        const InputGesturesTouch* finger0 = FindTouchById(touches, _trackedId[0]);
        const InputGesturesTouch* finger1 = FindTouchById(touches, _trackedId[1]);
        if (finger0 == nullptr || finger1 == nullptr || touches.size() != 2) {
            _state = State::Failed;
            return;
        }
        const float distance = Engine::Vector2::Distance(finger0->Position(), finger1->Position());
        if (Engine::Mathf::Abs(distance - _beginDistancePixels) > _minDistanceChangePixels) {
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

void ZoomGesture::NewPositions(const InputGesturesTouch& finger0, const InputGesturesTouch& finger1)
{
    _previousPositionPixels = _currentPositionPixels;
    _currentPositionPixels[0] = finger0.Position();
    _currentPositionPixels[1] = finger1.Position();
    const Engine::Vector2 axis = _currentPositionPixels[1] - _currentPositionPixels[0];
    const float length = axis.Magnitude();
    if (length < DegenerateLength) {
        _centerPositionPixels = _currentPositionPixels[0];
        return;
    }
    // Projected on the current finger axis (origin at finger 0), the previous fingers sat at a and b and
    // the current ones sit at 0 and length; the scaling that carries one pair onto the other keeps the
    // point length * a / k fixed.
    const Engine::Vector2 unit = axis / length;
    const float a = Engine::Vector2::Dot(_previousPositionPixels[0] - _currentPositionPixels[0], unit);
    const float b = Engine::Vector2::Dot(_previousPositionPixels[1] - _currentPositionPixels[0], unit);
    const float k = length + a - b;
    if (Engine::Mathf::Abs(k) < DegenerateLength) {
        return;
    }
    _centerPositionPixels = ClampToScreen(_currentPositionPixels[0] + unit * (length * a / k));
}

} // namespace Corvane::InputGestures
