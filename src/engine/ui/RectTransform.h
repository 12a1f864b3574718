#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/KeptAtRevision.h"

#include <array>

namespace Engine {

class Camera;

// The placement of an interface element: a rectangle relative to its parent's rectangle. The anchors
// (normalised points of the parent's rectangle) and the size delta give the size; the anchored
// position places the pivot relative to the anchors.
//
// The local position stays what the object's placement is made of, as for any transform, so code that
// moves an element by its local position (scroll helpers do) and code that sets its anchored position
// agree. When the parent's rectangle changes, the element keeps its anchored position: the local
// position follows the next time the element is read or the canvas updates. A new parent keeps the
// local position the re-parenting left (the world placement with worldPositionStays, else the old
// local values); code that wants a template's anchored values under a new parent copies them.
//
// Under a canvas, world coordinates are screen pixels with the origin at the lower-left corner.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    [[nodiscard]] Vector2 AnchorMin() const noexcept { return _anchorMin; }
    void SetAnchorMin(const Vector2& value);
    [[nodiscard]] Vector2 AnchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMax(const Vector2& value);
    void SetAnchors(const Vector2& min, const Vector2& max);
    [[nodiscard]] Vector2 Pivot() const noexcept { return _pivot; }
    void SetPivot(const Vector2& value);
    [[nodiscard]] Vector2 SizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(const Vector2& value);

    [[nodiscard]] Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    // The anchored position with the local z.
    [[nodiscard]] Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    // The lower-left corner relative to the lower-left anchor, and the upper-right to the upper-right.
    [[nodiscard]] Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& value);
    [[nodiscard]] Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // The rectangle in local coordinates (the pivot at the origin).
    [[nodiscard]] Rect GetRect() const;
    // Corners in local and in world coordinates: lower-left, upper-left, upper-right, lower-right.
    [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;

    // Sets the size along one axis, keeping the anchors, as layout does.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in the parent's local coordinates; empty when the parent is no rectangle.
    [[nodiscard]] Rect ParentRect() const;

    // Brings the local position in line after the parent's rectangle changed. Readers call it; the
    // canvas calls it for the whole tree before drawing and before pointer events.
    void Realign() const;
    // A copied element stays lined up with the rectangle its original's parent had, so that it follows
    // when the copied parent takes its own size.
    void AdoptCopiedParent() noexcept override;

    // Whether a screen point lies in the element's rectangle. Without a camera, screen pixels are the
    // interface's world coordinates (an overlay canvas); with one, the point is cast onto the
    // rectangle's plane.
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
        const Camera* camera = nullptr);
    // The screen point in the element's local coordinates; false when it cannot be placed (a camera
    // looking along the rectangle's plane).
    [[nodiscard]] static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
        const Camera* camera, Vector2& localPoint);

protected:
    void LocalPlacementChanged() noexcept override { MarkLayoutChanged(); }

private:
    [[nodiscard]] Vector2 AnchorReference(const Rect& parentRect) const noexcept;
    [[nodiscard]] Vector2 Size(const Rect& parentRect) const noexcept;
    // Changes a layout value while keeping the anchored position, as the element's owner expects.
    template <typename Change>
    void KeepingAnchoredPosition(Change&& change);
    // Runs a change of the anchors, pivot or size delta, telling the layout when one really changed.
    template <typename Change>
    void ChangingRectangle(Change&& change);

    Vector2 _anchorMin{0.5F, 0.5F};
    Vector2 _anchorMax{0.5F, 0.5F};
    Vector2 _pivot{0.5F, 0.5F};
    Vector2 _sizeDelta{100.0F, 100.0F};

    // The parent rectangle the local position was last lined up with.
    mutable Rect _alignedParentRect;
    mutable int _alignedParentId = 0;
    mutable bool _aligned = false;
    // The rectangle as last worked out, for the world's layout revision. Every value it is made of, here
    // and in the rectangles above, moves that revision when it changes, so while the revision stands the
    // rectangle does too, and reading it needs no walk up to the canvas.
    mutable KeptAtRevision<Rect> _keptRect;
};

} // namespace Engine
