/*
 * Works out an element's rectangle and local position from anchors, pivot and size delta measured
 * against the parent's rectangle. The anchored position is derived from the local position on each
 * read, not stored, so a change of parent rectangle has to be folded in by Realign first. Realign
 * asks the parent for its rectangle, which lines up the rectangles above in turn. Setters announce
 * real changes through MarkLayoutChanged, and GetRect keeps its result for as long as the world's
 * layout revision stands.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"

#include <array>
#include <cstring>

namespace Engine {

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const noexcept
{
    // The point between the anchors that corresponds to the pivot, in the parent's coordinates.
    const Vector2 point{Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x),
        Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y)};
    return parentRect.Min() + Vector2::Scale(point, parentRect.Size());
}

// Anchors that coincide make the size delta the whole size; anchors 0 and 1 with a delta of -20 in
// a parent 200 wide give 180.
Vector2 RectTransform::Size(const Rect& parentRect) const noexcept
{
    return Vector2::Scale(_anchorMax - _anchorMin, parentRect.Size()) + _sizeDelta;
}

Rect RectTransform::ParentRect() const
{
    if (const auto* parent = ComponentCast<RectTransform>(Parent())) {
        return parent->GetRect();
    }
    return {};
}

void RectTransform::Realign() const
{
    const Transform* parent = Parent();
    const int parentId = parent != nullptr ? parent->InstanceId() : 0;
    const Rect parentRect = ParentRect();
    if (!_aligned || parentId != _alignedParentId) {
        // A new parent (or the first look): the local position is what the re-parenting left.
        _aligned = true;
        // No move happens here: with a different parent, the old rectangle says nothing about
        // where the element should go.
        _alignedParentId = parentId;
        _alignedParentRect = parentRect;
        return;
    }
    if (parentRect == _alignedParentRect) {
        return;
    }
    // The anchored position is recovered with the old rectangle and reapplied with the new one.
    // With centred anchors and pivot, a local x of 130 in a parent spanning 0 to 200 is 30 from
    // the reference; once the parent spans 0 to 300, it becomes 180.
    const Vector3 local = LocalPosition();
    const Vector2 anchored = local.XY() - AnchorReference(_alignedParentRect);
    const Vector2 moved = AnchorReference(parentRect) + anchored;
    _alignedParentRect = parentRect;
    // Reading an element may move it; it is never a const object (the world owns it), only a const view.
    const_cast<RectTransform*>(this)->SetLocalPosition(Vector3(moved, local.z));
}

// Only the id is replaced. Left as it was, Realign would see a new parent and accept the local
// position, losing a change of rectangle it should follow. An element not yet lined up is left for
// its first Realign.
void RectTransform::AdoptCopiedParent() noexcept
{
    if (_aligned) {
        const Transform* parent = Parent();
        _alignedParentId = parent != nullptr ? parent->InstanceId() : 0;
    }
}

template <typename Change>
void RectTransform::ChangingRectangle(Change&& change)
{
    const std::array<Vector2, 4> before{_anchorMin, _anchorMax, _pivot, _sizeDelta};
    change();
    const std::array<Vector2, 4> after{_anchorMin, _anchorMax, _pivot, _sizeDelta};
    // The comparison is bitwise, so writing the same values again leaves the layout revision alone
    // and kept rectangles stay usable.
    if (std::memcmp(before.data(), after.data(), sizeof(before)) != 0) {
        MarkLayoutChanged();
    }
}

template <typename Change>
void RectTransform::KeepingAnchoredPosition(Change&& change)
{
    // Must be read before the change, since anchors and pivot shift the reference it is measured
    // from. Moving both anchors from 0.5 to 0 in a parent spanning 0 to 200 takes a local x of 110
    // to 10, with the anchored 10 unchanged.
    const Vector2 anchored = AnchoredPosition();
    ChangingRectangle(change);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(const Vector2& value)
{
    KeepingAnchoredPosition([&] { _anchorMin = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value)
{
    KeepingAnchoredPosition([&] { _anchorMax = value; });
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max)
{
    KeepingAnchoredPosition([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(const Vector2& value)
{
    KeepingAnchoredPosition([&] { _pivot = value; });
}

// The size delta plays no part in the anchor reference, so the local position stands and the
// element grows or shrinks around its pivot.
void RectTransform::SetSizeDelta(const Vector2& value)
{
    Realign();
    ChangingRectangle([&] { _sizeDelta = value; });
}

Vector2 RectTransform::AnchoredPosition() const
{
    Realign();
    return LocalPosition().XY() - AnchorReference(_alignedParentRect);
}

void RectTransform::SetAnchoredPosition(const Vector2& value)
{
    Realign();
    const Vector3 local = LocalPosition();
    SetLocalPosition(Vector3(AnchorReference(_alignedParentRect) + value, local.z));
}

Vector3 RectTransform::AnchoredPosition3D() const { return Vector3(AnchoredPosition(), LocalPosition().z); }

void RectTransform::SetAnchoredPosition3D(const Vector3& value)
{
    SetAnchoredPosition(value.XY());
    const Vector3 local = LocalPosition();
    SetLocalPosition(Vector3(local.x, local.y, value.z));
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }

// Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5, size delta 100
// and anchored 0, going from -50 to -30 gives an offset of 20, a delta of 80 and an anchored
// position of 10, so the upper offset is still 50.
void RectTransform::SetOffsetMin(const Vector2& value)
{
    const Vector2 offset = value - OffsetMin();
    ChangingRectangle([&] { _sizeDelta -= offset; });
    SetAnchoredPosition(AnchoredPosition() + Vector2::Scale(offset, Vector2::one - _pivot));
}

Vector2 RectTransform::OffsetMax() const
{
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one - _pivot);
}

// The mirror of SetOffsetMin: growth is shared out by the pivot, so the lower-left corner stays
// where it was.
void RectTransform::SetOffsetMax(const Vector2& value)
{
    const Vector2 offset = value - OffsetMax();
    ChangingRectangle([&] { _sizeDelta += offset; });
    SetAnchoredPosition(AnchoredPosition() + Vector2::Scale(offset, _pivot));
}

Rect RectTransform::GetRect() const
{
    const World& world = GetGameObject().GetWorld();
    if (_keptRect.HoldsFor(world.LayoutRevision())) {
        return _keptRect.value;
    }
    Realign();
    const Vector2 size = Size(_alignedParentRect);
    // The pivot is the local origin: size 100 with pivot 0.25 spans -25 to 75.
    _keptRect.value = Rect(-Vector2::Scale(_pivot, size), size);
    // Taken after lining up, which may itself have moved the element and so the revision.
    _keptRect.KeepFor(world.LayoutRevision());
    return _keptRect.value;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect rect = GetRect();
    return {Vector3(rect.XMin(), rect.YMin(), 0.0F), Vector3(rect.XMin(), rect.YMax(), 0.0F),
        Vector3(rect.XMax(), rect.YMax(), 0.0F), Vector3(rect.XMax(), rect.YMin(), 0.0F)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    // Read after the corners, because GetRect may realign the element and so change this matrix.
    const Matrix4x4 toWorld = LocalToWorldMatrix();
    for (Vector3& corner : corners) {
        corner = toWorld.MultiplyPoint3x4(corner);
    }
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    Realign();
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = _alignedParentRect.Size();
    // Solves Size for the delta: 150 wanted, with anchors spanning half of a 200 parent, gives 50.
    ChangingRectangle([&] { _sizeDelta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0F : 0.0F;
    Vector2 anchored = AnchoredPosition();
    ChangingRectangle([&] {
        _anchorMin[axis] = anchor;
        _anchorMax[axis] = anchor;
        _sizeDelta[axis] = size;
    });
    // The anchored position refers to the pivot, so the pivot's share of the size is added to the
    // inset. Inset 10, size 50 and pivot 0.5 give 35 from the left edge, or -35 from the right
    // one. The other axis keeps its value.
    anchored[axis] = end ? -inset - size * (1.0F - _pivot[axis]) : inset + size * _pivot[axis];
    SetAnchoredPosition(anchored);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
    const Camera* camera, Vector2& localPoint)
{
    const Ray ray = camera != nullptr ? camera->ScreenPointToRay(screenPoint)
                                      : Ray(Vector3(screenPoint, rect.Position().z - 1000.0F), Vector3::forward);
    const Plane plane(rect.Rotation() * Vector3::back, rect.Position());
    float distance = 0.0F;
    if (!plane.Raycast(ray, distance)) {
        // The plane faces away: a ray from behind still meets it, unless it runs along it.
        if (distance == 0.0F) {
            return false;
        }
    }
    // A negative distance steps back along the ray to the plane. When the method returns false,
    // localPoint has not been written.
    localPoint = rect.InverseTransformPoint(ray.GetPoint(distance)).XY();
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
    const Camera* camera)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) {
        return false;
    }
    return rect.GetRect().Contains(local);
}

} // namespace Engine
