/*
 * Eases a scroll view's content along one axis towards the current unit, a step each frame, and
 * reports the unit once the content is close enough. Awake looks up the scroll rect and its
 * content; while there is no content, Update and OnEndDrag leave everything where it is. A drag
 * sets a flag that pauses the easing, and its end turns the content's position into an index for
 * SetTargetIndex to clamp. Update then does the moving, with PositionOf giving the goal.
 */
#include "ui_toolkit/SnapToScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Utils {

namespace {

[[noreturn]] void ThrowBadDirection(Engine::ScrollbarDirection direction)
{
    throw std::out_of_range("SnapToScroll: ScrollDirection " + std::to_string(static_cast<int>(direction))
        + " is none of LeftToRight, RightToLeft, BottomToTop and TopToBottom");
}

} // namespace

// The indices, the drag flag and the event are not in this list, so they take their in-class
// defaults. A new setting has to be added here, or copies lose it.
SnapToScroll::SnapToScroll(const SnapToScroll& other)
    : Behaviour(other)
    , UnitSize(other.UnitSize)
    , UnitCount(other.UnitCount)
    , Offset(other.Offset)
    , EasingSpeed(other.EasingSpeed)
    , Threshold(other.Threshold)
    , ScrollDirection(other.ScrollDirection)
    , _targetScrollRect(other._targetScrollRect)
    , _targetContent(other._targetContent)
{
}

void SnapToScroll::Awake()
{
    _targetScrollRect = GetGameObject().GetComponent<Engine::ScrollRect>();
    _targetContent = _targetScrollRect ? _targetScrollRect->Content() : nullptr;
}

void SnapToScroll::SetTargetIndex(std::int32_t id) noexcept
{
    // The inner max keeps the upper bound at 0 when UnitCount is 0, since std::clamp is undefined
    // for a lower bound above the upper one. With 5 units, an id of 7 becomes 4.
    _targetIndex = std::clamp(id, 0, std::max(0, UnitCount - 1));
}

void SnapToScroll::SetScrollRectActive(bool value)
{
    if (Engine::ScrollRect* scroll = _targetScrollRect.Get()) {
        scroll->SetEnabled(value);
    }
}

bool SnapToScroll::IsScrollRectActive() const
{
    const Engine::ScrollRect* scroll = _targetScrollRect.Get();
    return scroll != nullptr && scroll->IsActiveAndEnabled();
}

bool SnapToScroll::Vertical() const
{
    switch (ScrollDirection) {
    case Engine::ScrollbarDirection::LeftToRight:
    case Engine::ScrollbarDirection::RightToLeft: return false;
    case Engine::ScrollbarDirection::BottomToTop:
    case Engine::ScrollbarDirection::TopToBottom: return true;
    }
    // Reached only when the field holds a value outside the four enumerators; without the throw
    // the function would end without returning.
    ThrowBadDirection(ScrollDirection);
}

// With UnitSize 350 and Offset 0, unit 2 lies at -700 for LeftToRight and TopToBottom, and at 700
// for the other two.
float SnapToScroll::PositionOf(std::int32_t index) const
{
    const float units = UnitSize * static_cast<float>(index);
    switch (ScrollDirection) {
    case Engine::ScrollbarDirection::LeftToRight:
    case Engine::ScrollbarDirection::TopToBottom: return -units - Offset;
    case Engine::ScrollbarDirection::RightToLeft:
    case Engine::ScrollbarDirection::BottomToTop: return units - Offset;
    }
    ThrowBadDirection(ScrollDirection);
}

void SnapToScroll::Update()
{
    Engine::RectTransform* content = _targetContent.Get();
    // Easing during a drag would pull the content away from the pointer.
    if (_isDragging || content == nullptr) {
        return;
    }
    const int axis = Vertical() ? 1 : 0;
    const float target = PositionOf(_targetIndex);
    const Engine::Vector3 position = content->LocalPosition();
    if (std::abs(position[axis] - target) <= Threshold) {
        // Both indices start at 0, so resting on unit 0 at first raises no event unless
        // InvalidateCallbackState has set the previous index to -1. The new index is stored before
        // the call, so a listener that invalidates it again is not overwritten.
        if (_targetIndex != _prevTargetIndex) {
            _prevTargetIndex = _targetIndex;
            OnSnapPositionChanged.Invoke(_targetIndex);
        }
        return;
    }
    Engine::Vector3 goal = position;
    goal[axis] = target;
    // The step is a share of the distance left: a 0.016 s frame at speed 10 covers 16 percent of
    // it. From 0.1 s on the share is clamped to 1, so a slow frame lands on the goal instead of
    // passing it.
    const float t = Engine::Mathf::Clamp01(GetWorld().GetTime().DeltaTime() * EasingSpeed);
    content->SetLocalPosition(Engine::Vector3::Lerp(position, goal, t));
}

void SnapToScroll::OnBeginDrag(Engine::PointerEventData& /*eventData*/) { _isDragging = true; }

void SnapToScroll::OnEndDrag(Engine::PointerEventData& /*eventData*/)
{
    _isDragging = false;
    const Engine::RectTransform* content = _targetContent.Get();
    if (content == nullptr) {
        return;
    }
    const Engine::Vector3 position = content->LocalPosition();
    float along = 0.0F;
    switch (ScrollDirection) {
    case Engine::ScrollbarDirection::LeftToRight: along = position.x; break;
    case Engine::ScrollbarDirection::RightToLeft: along = -position.x; break;
    case Engine::ScrollbarDirection::BottomToTop: along = -position.y; break;
    case Engine::ScrollbarDirection::TopToBottom: along = position.y; break;
    default: ThrowBadDirection(ScrollDirection);
    }
    // For LeftToRight with UnitSize 350 and Offset 0, letting go at x = -800 gives 800 / 350,
    // about 2.29, so unit 2 is chosen.
    SetTargetIndex(std::abs(Engine::Mathf::RoundToInt((-along - Offset) / UnitSize)));
}

} // namespace Utils
