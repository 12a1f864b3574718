/*
 * Turns queued finger events into the list of touches and lets one finger drive the primary
 * pointer. ApplyFinger maps a source's finger key to a small finger id through _fingerIds, then
 * updates the touch with that id; it returns false when the event has to wait for a later frame
 * and true when it was applied or can be dropped. Lifting or cancelling removes the mapping at
 * once, but the touch stays in the list with its final phase so that it can still be read.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

void Input::InjectFingerDown(std::int64_t finger, const Vector2& position)
{
    // Pairing the id with its own device keeps a test's finger 0 apart from the mouse's finger,
    // which is also numbered 0.
    Push(QueuedEvent{EventKind::FingerDown, 0, FingerKey{InjectedTouchDevice, finger}, position});
}

void Input::InjectFingerMove(std::int64_t finger, const Vector2& position)
{
    Push(QueuedEvent{EventKind::FingerMove, 0, FingerKey{InjectedTouchDevice, finger}, position});
}

void Input::InjectFingerUp(std::int64_t finger, const Vector2& position)
{
    Push(QueuedEvent{EventKind::FingerUp, 0, FingerKey{InjectedTouchDevice, finger}, position});
}

void Input::InjectFingerCancel(std::int64_t finger)
{
    Push(QueuedEvent{EventKind::FingerCancel, 0, FingerKey{InjectedTouchDevice, finger}});
}

bool Input::ApplyFinger(const QueuedEvent& event)
{
    const auto known = std::find_if(_fingerIds.begin(), _fingerIds.end(),
        [&event](const auto& entry) { return entry.first == event.finger; });
    const bool fromMouse = event.finger.first == MouseTouchDevice;
    if (event.kind == EventKind::FingerDown) {
        if (_fingersChanged.contains(event.finger)) {
            // The same finger was lifted this frame: its new touch shows from the next frame on.
            return false;
        }
        // A second press of a finger that is already down is dropped, so it keeps its id and its
        // touch.
        if (known != _fingerIds.end()) {
            return true;
        }
        const int fingerId = LowestFreeFingerId();
        _fingerIds.emplace_back(event.finger, fingerId);
        _fingersChanged.insert(event.finger);
        Touch touch;
        touch.fingerId = fingerId;
        touch.position = event.position;
        touch.rawPosition = event.position;
        touch.phase = TouchPhase::Began;
        touch.fromMouse = fromMouse;
        _touches.push_back(touch);
        // The pointer is claimed only at the moment a finger goes down. When the primary finger
        // lifts, others already on the screen do not take over; the next new finger can.
        if (!fromMouse && _simulateMouseWithTouches && _primaryFingerId < 0 && !_mouseHeld.contains(PrimaryButton)) {
            _primaryFingerId = fingerId;
            _mousePosition = event.position;
            _mouseHeld.insert(PrimaryButton);
            _mouseDown.insert(PrimaryButton);
        }
        return true;
    }
    if (known == _fingerIds.end()) {
        // A finger that went down before this input started listening, or a duplicate release.
        return true;
    }
    // Copied because known is erased further down, while the id is still needed.
    const int fingerId = known->second;
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) {
        _fingerIds.erase(known);
        return true;
    }
    if (_fingersChanged.contains(event.finger)) {
        // It began this frame; movement and lifting show from the next frame on.
        return false;
    }
    const bool primary = fingerId == _primaryFingerId;
    // A cancel event carries no position of its own, so the touch keeps its last one and its
    // delta.
    if (event.kind == EventKind::FingerCancel) {
        _fingersChanged.insert(event.finger);
        touch->phase = TouchPhase::Canceled;
        _fingerIds.erase(known);
    } else {
        // Deltas add up over the frame: moves from 10 to 14 to 20 give 10. Moves do not mark the
        // finger as changed, so several of them and a final lift can share one frame.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        if (event.kind == EventKind::FingerMove) {
            if (touch->phase == TouchPhase::Stationary || touch->phase == TouchPhase::Began) {
                touch->phase = TouchPhase::Moved;
            }
        } else {
            _fingersChanged.insert(event.finger);
            touch->phase = TouchPhase::Ended;
            _fingerIds.erase(known);
        }
    }
    if (primary) {
        _mousePosition = touch->position;
        if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
            _primaryFingerId = -1;
            // The release is reported only if the button was still held, so one already let go
            // gives no second release.
            if (_mouseHeld.erase(PrimaryButton) > 0) {
                _mouseUp.insert(PrimaryButton);
            }
        }
    }
    return true;
}

const Touch& Input::GetTouch(int index) const
{
    // The index is a place in the list, not a finger id. Under capture the list reads as empty, so
    // every index throws.
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range(
            "Index out of bounds: touch " + std::to_string(index) + " of " + std::to_string(TouchCount()));
    }
    return Touches()[static_cast<std::size_t>(index)];
}

void Input::SetMouseActsAsFinger(bool enabled)
{
    if (_mouseActsAsFinger == enabled) {
        return;
    }
    if (!enabled && _mouseFingerDown) {
        // A finger the mouse holds down must not stay on the screen once the mouse stops playing it.
        Push(QueuedEvent{EventKind::FingerCancel, 0, FingerKey{MouseTouchDevice, 0}});
    }
    // This flag follows the queue rather than the applied touches, so it is cleared even though
    // the cancel has yet to be applied.
    _mouseFingerDown = false;
    _mouseActsAsFinger = enabled;
}

int Input::LowestFreeFingerId() const
{
    // Ended touches still in the list keep their ids taken, so a new finger is not confused with
    // one just lifted. With 0 and 2 in use the result is 1.
    int id = 0;
    while (std::any_of(_touches.begin(), _touches.end(), [id](const Touch& touch) { return touch.fingerId == id; })) {
        ++id;
    }
    return id;
}

Touch* Input::FindTouch(int fingerId)
{
    for (Touch& touch : _touches) {
        // The pointer returned goes stale once _touches grows or shrinks, so it must not be kept.
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) {
            return &touch;
        }
    }
    return nullptr;
}

} // namespace Engine
