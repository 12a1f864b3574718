#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetEvent.h"

namespace Engine {

// A viewport onto a larger content rectangle that the pointer drags. After a drag the content glides
// on with its speed and slows down (inertia); past the edges it either springs back (elastic, with
// rubber-band resistance while dragged), stops at them (clamped) or is free (unrestricted). Disabled,
// it neither drags nor moves the content, so helpers that move the content themselves can take over.
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    [[nodiscard]] RectTransform* Content() const noexcept { return _content.Get(); }
    void SetContent(RectTransform* content);
    // The visible area; this object's own rectangle when none is set.
    [[nodiscard]] RectTransform* Viewport() const noexcept { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    [[nodiscard]] bool Horizontal() const noexcept { return _horizontal; }
    void SetHorizontal(bool value) noexcept { _horizontal = value; }
    [[nodiscard]] bool Vertical() const noexcept { return _vertical; }
    void SetVertical(bool value) noexcept { _vertical = value; }
    [[nodiscard]] MovementType GetMovementType() const noexcept { return _movementType; }
    void SetMovementType(MovementType type) noexcept { _movementType = type; }
    // Seconds the elastic spring takes to bring the content back.
    [[nodiscard]] float Elasticity() const noexcept { return _elasticity; }
    void SetElasticity(float value) noexcept { _elasticity = value; }
    [[nodiscard]] bool Inertia() const noexcept { return _inertia; }
    void SetInertia(bool value) noexcept { _inertia = value; }
    // The share of its speed the content keeps after one second of gliding.
    [[nodiscard]] float DecelerationRate() const noexcept { return _decelerationRate; }
    void SetDecelerationRate(float value) noexcept { _decelerationRate = value; }
    [[nodiscard]] float ScrollSensitivity() const noexcept { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) noexcept { _scrollSensitivity = value; }

    // Content units per second.
    [[nodiscard]] Vector2 Velocity() const noexcept { return _velocity; }
    void SetVelocity(const Vector2& velocity) noexcept { _velocity = velocity; }
    void StopMovement() noexcept { _velocity = Vector2::zero; }
    [[nodiscard]] bool IsDragging() const noexcept { return _dragging; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    [[nodiscard]] Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& value);
    [[nodiscard]] float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    // Runs with the normalised position whenever the content moved or either rectangle changed.
    [[nodiscard]] WidgetEvent<Vector2>& OnValueChanged() noexcept { return _onValueChanged; }

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    [[nodiscard]] RectTransform& ViewRect() const;
    void UpdateBounds();
    [[nodiscard]] Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    [[nodiscard]] float NormalizedPositionOnAxis(int axis);
    void UpdatePrevData();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1F;
    bool _inertia = true;
    float _decelerationRate = 0.135F;
    float _scrollSensitivity = 1.0F;
    WidgetEvent<Vector2> _onValueChanged;

    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    // Both in the viewport's coordinates.
    Rect _viewBounds;
    Rect _contentBounds;
    Rect _prevViewBounds;
    Rect _prevContentBounds;
    Vector2 _prevPosition;
    bool _hasPrevData = false;
};

} // namespace Engine
