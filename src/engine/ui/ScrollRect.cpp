/*
 * Moves a content rectangle inside a view in response to drags, the wheel, leftover velocity and
 * normalised positions set by code. Both rectangles are first brought into the view's local space
 * by UpdateBounds, and CalculateOffset then tells how far the content must move to close a gap at
 * an edge. Input handlers place the content at once, while LateUpdate does the coasting and
 * springing back, samples the drag's velocity and raises the change event. The bounds are shared
 * state, so they have to be refreshed before offsets or normalised positions are worked out.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine {

namespace {

// How far an over-stretched drag really moves: the further past the edge, the less it follows.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0F) {
        return 0.0F;
    }
    // The result keeps the sign of the stretch and stays below the view's size. A stretch of 100
    // in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0F - 1.0F / (std::abs(overStretching) * 0.55F / viewSize + 1.0F)) * viewSize
        * Mathf::Sign(overStretching);
}

} // namespace

// A copy is the view as built, at rest.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other)
    , IInitializePotentialDragHandler(other)
    , IBeginDragHandler(other)
    , IDragHandler(other)
    , IEndDragHandler(other)
    , IScrollHandler(other)
    , _content(other._content)
    , _viewport(other._viewport)
    , _horizontal(other._horizontal)
    , _vertical(other._vertical)
    , _movementType(other._movementType)
    , _elasticity(other._elasticity)
    , _inertia(other._inertia)
    , _decelerationRate(other._decelerationRate)
    , _scrollSensitivity(other._scrollSensitivity)
    , _onValueChanged(other._onValueChanged)
{
}

void ScrollRect::SetContent(RectTransform* content)
{
    _content = content;
    // Makes the next LateUpdate record the new state without raising the change event for it.
    _hasPrevData = false;
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    _viewport = viewport;
    _hasPrevData = false;
}

RectTransform& ScrollRect::ViewRect() const
{
    // An assigned viewport wins; otherwise the object's own rectangle serves as the view, and
    // having neither is an error.
    if (RectTransform* viewport = _viewport.Get()) {
        return *viewport;
    }
    auto* own = dynamic_cast<RectTransform*>(&GetTransform());
    if (own == nullptr) {
        throw std::logic_error(
            "The scroll view on \"" + GetGameObject().Path() + "\" needs a RectTransform or a viewport");
    }
    return *own;
}

void ScrollRect::UpdateBounds()
{
    const RectTransform& view = ViewRect();
    _viewBounds = view.GetRect();
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        _contentBounds = {};
        return;
    }
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // All four corners are taken because content that is scaled or rotated against the view needs
    // the box around it.
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector2 local = view.InverseTransformPoint(corner).XY();
        min = Vector2::Min(min, local);
        max = Vector2::Max(max, local);
    }
    Vector2 size = max - min;
    Vector2 centre = (min + max) * 0.5F;
    // Content smaller than the view counts as filling it, placed by its pivot, so it never scrolls
    // within the view.
    const Vector2 excess = _viewBounds.Size() - size;
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0F) {
            // Moves the centre so that the pivot's side stays put. Content from 0 to 60 with pivot
            // 0 in a view from 0 to 100 has an excess of 40, so the centre goes from 30 to 50 and
            // the bounds become 0 to 100.
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5F);
            size[axis] = _viewBounds.Size()[axis];
        }
    }
    _contentBounds = Rect(centre - size * 0.5F, size);
}

// Gives the correction needed if the content were moved by `delta` from its current bounds. View 0
// to 100, content 0 to 300 and a delta of 20 leave a gap of 20 at the left, so x is -20. The left
// and top edges are tested first and win if both sides show a gap; gaps within 0.001 are ignored.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const
{
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    Vector2 min = _contentBounds.Min() + delta;
    Vector2 max = _contentBounds.Max() + delta;
    if (_horizontal) {
        const float maxOffset = _viewBounds.XMax() - max.x;
        const float minOffset = _viewBounds.XMin() - min.x;
        if (minOffset < -0.001F) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001F) {
            offset.x = maxOffset;
        }
    }
    if (_vertical) {
        const float maxOffset = _viewBounds.YMax() - max.y;
        const float minOffset = _viewBounds.YMin() - min.y;
        if (maxOffset > 0.001F) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001F) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    // An axis that does not scroll keeps its present value, whatever the caller worked out for it.
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (!(position == current)) {
        content->SetAnchoredPosition(position);
        // The stored bounds describe the old place once the content has moved.
        UpdateBounds();
    }
}

void ScrollRect::UpdatePrevData()
{
    _prevPosition = _content ? _content->AnchoredPosition() : Vector2::zero;
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrevData = true;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    UpdateBounds();
    // Unscaled time keeps the view moving when the game's time scale is zero.
    const float deltaTime = GetWorld().GetTime().UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero);
    if (!_dragging && (!(offset == Vector2::zero) || !(_velocity == Vector2::zero)) && deltaTime > 0.0F) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // An axis past its edge springs back, with SmoothDamp carrying the velocity from frame
            // to frame. The test is made per axis, so one can spring while the other coasts.
            // Recent wheel input triples the smoothing time.
            if (_movementType == MovementType::Elastic && offset[axis] != 0.0F) {
                float speed = _velocity[axis];
                const float smoothTime = _scrolling ? _elasticity * 3.0F : _elasticity;
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime,
                    std::numeric_limits<float>::infinity(), deltaTime);
                if (std::abs(speed) < 1.0F) {
                    speed = 0.0F;
                }
                _velocity[axis] = speed;
            } else if (_inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of frame
                // rate: a rate of 0.25 leaves half the speed after half a second, in however many
                // frames.
                _velocity[axis] *= std::pow(_decelerationRate, deltaTime);
                if (std::abs(_velocity[axis]) < 1.0F) {
                    _velocity[axis] = 0.0F;
                }
                position[axis] += _velocity[axis] * deltaTime;
            } else {
                _velocity[axis] = 0.0F;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // The bounds still describe the content before this step, so the planned move is
            // passed as the delta and the position is pulled back to the edge.
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && deltaTime > 0.0F) {
        // Has to run before UpdatePrevData overwrites the previous position. Blending smooths out
        // uneven pointer movement: at 0.02 seconds a frame, the velocity goes a fifth of the way
        // to the new value.
        const Vector2 newVelocity = (content->AnchoredPosition() - _prevPosition) / deltaTime;
        _velocity = Vector2::Lerp(_velocity, newVelocity, deltaTime * 10.0F);
    }
    if (!_hasPrevData || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds)
        || !(content->AnchoredPosition() == _prevPosition)) {
        const bool first = !_hasPrevData;
        // Recorded before the listeners run, so if one of them moves the content, the next
        // LateUpdate sees a difference and reports it.
        UpdatePrevData();
        if (!first) {
            _onValueChanged.Invoke(NormalizedPosition());
        }
    }
    _scrolling = false;
}

void ScrollRect::OnEnable() { _hasPrevData = false; }

// Ends the drag and drops the velocity, so the view does not resume an old movement when enabled
// again.
void ScrollRect::OnDisable()
{
    _dragging = false;
    _scrolling = false;
    _velocity = Vector2::zero;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // Stops coasting before a drag begins. Content past an elastic edge still springs back, since
    // LateUpdate also acts on the offset.
    _velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !_content) {
        return;
    }
    UpdateBounds();
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, nullptr, local)) {
        return;
    }
    // Pointer and content starts are stored together, as OnDrag measures from both; the flag is
    // set last, after the steps that can give up.
    _pointerStartLocalCursor = local;
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!_dragging || eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !_content) {
        return;
    }
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, nullptr, local)) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so the content meets
    // the pointer again when it returns from beyond an edge.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // This puts the content exactly at the edge; for elastic movement the loop below then lets
    // part of the stretch back in. In a view of 100, dragging 100 too far gives an offset of -100
    // and leaves the content about 35.5 past the edge.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0F) {
                position[axis] -= RubberDelta(offset[axis], _viewBounds.Size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // The velocity is left alone so that LateUpdate can carry the movement on. The active state is
    // not checked, so a drag also ends on a disabled view.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || !_content) {
        return;
    }
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // A wheel turned away from the user shows what lies above: the content moves down.
    delta.y *= -1.0F;
    if (_vertical && !_horizontal) {
        // A view with one scrolling axis takes the stronger of the two wheel directions: for
        // vertical scrolling, x 3 against y -1 gives y 3.
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0F;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0F;
    }
    Vector2 position = _content->AnchoredPosition() + delta * _scrollSensitivity;
    // Elastic content may go past the edge here; LateUpdate brings it back, more slowly because of
    // the flag set below.
    if (_movementType == MovementType::Clamped) {
        position += CalculateOffset(position - _content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
    _scrolling = true;
}

float ScrollRect::NormalizedPositionOnAxis(int axis)
{
    UpdateBounds();
    const float contentSize = _contentBounds.Size()[axis];
    const float viewSize = _viewBounds.Size()[axis];
    const float contentMin = _contentBounds.Min()[axis];
    const float viewMin = _viewBounds.Min()[axis];
    // Nothing is hidden, so there is no range to divide by, and the answer is one end or the
    // other.
    if (contentSize <= viewSize) {
        return viewMin > contentMin ? 1.0F : 0.0F;
    }
    // The hidden part before the view's lower edge as a share of all that is hidden: view 0 to 100
    // and content -50 to 250 give 50 / 200 = 0.25. On the vertical axis 0 is therefore the bottom
    // and 1 the top.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vector2 ScrollRect::NormalizedPosition() { return {NormalizedPositionOnAxis(0), NormalizedPositionOnAxis(1)}; }

float ScrollRect::HorizontalNormalizedPosition() { return NormalizedPositionOnAxis(0); }

float ScrollRect::VerticalNormalizedPosition() { return NormalizedPositionOnAxis(1); }

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    UpdateBounds();
    // The reverse of NormalizedPositionOnAxis: 0.25 of a hidden 200 puts the content's lower edge
    // 50 below the view's, and the anchored position shifts by the difference. Content that fits
    // has been widened to the view, so its hidden length is zero and the value makes no
    // difference.
    const float hiddenLength = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    const float contentBoundsMinPosition = _viewBounds.Min()[axis] - value * hiddenLength;
    Vector2 anchored = content->AnchoredPosition();
    const float newPosition = anchored[axis] + contentBoundsMinPosition - _contentBounds.Min()[axis];
    // Tiny differences are skipped, which also leaves the velocity on this axis running. The
    // change event is not raised here; LateUpdate notices the new position.
    if (std::abs(anchored[axis] - newPosition) > 0.01F) {
        anchored[axis] = newPosition;
        content->SetAnchoredPosition(anchored);
        _velocity[axis] = 0.0F;
        UpdateBounds();
    }
}

void ScrollRect::SetNormalizedPosition(const Vector2& value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

} // namespace Engine
