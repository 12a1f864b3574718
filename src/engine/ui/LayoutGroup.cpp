/*
 * Gives layout groups their shared parts: the list of children to place, the totals reported to
 * the parent layout, and the arithmetic for alignment and placement. The horizontal input pass
 * fills the child list, and later steps of the same layout read it. Axis 0 is horizontal and runs
 * rightwards; axis 1 is vertical, with positions counted down from the top.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace Engine {

RectTransform& LayoutGroup::GetRectTransform() const
{
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        throw std::logic_error(
            "The layout group on \"" + GetGameObject().Path() + "\" needs a RectTransform on its object");
    }
    return *rect;
}

void LayoutGroup::CollectChildren()
{
    // The list holds plain pointers, so it is rebuilt from nothing each time and drops children
    // that were removed or switched off.
    _rectChildren.clear();
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) {
            continue;
        }
        auto* rect = ComponentCast<RectTransform>(&child.GetTransform());
        if (rect == nullptr) {
            continue;
        }
        bool ignored = false;
        child.ForEachComponent<ILayoutIgnorer>([&](const Component& component, const ILayoutIgnorer& ignorer) {
            // A disabled ignorer does not count. Returning false stops at the first one that does,
            // so a later component cannot overwrite the result.
            ignored = component.IsActiveAndEnabled() && ignorer.IgnoreLayout();
            return !ignored;
        });
        if (!ignored) {
            _rectChildren.push_back(rect);
        }
    }
}

// An override in a subclass must still call this one, since nothing else refills the child list.
void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const noexcept
{
    return axis == 0 ? HorizontalFraction(_childAlignment) : VerticalFractionFromTop(_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    // With a width of 200, padding of 10 on each side and content of 100, the surplus is 80; at an
    // alignment of 0.5 the content starts at 10 + 40 = 50. Content that is too large makes the
    // surplus negative, so any alignment above 0 moves the start back past the padding.
    const float requiredSpace = requiredSpaceWithoutPadding
        + static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float availableSpace = GetRectTransform().GetRect().Size()[axis];
    const float surplusSpace = availableSpace - requiredSpace;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float scaleFactor)
{
    child.SetAnchors(Vector2::up, Vector2::up);
    Vector2 anchored = child.AnchoredPosition();
    const float size = child.SizeDelta()[axis];
    const float pivot = child.Pivot()[axis];
    // The anchored position refers to the pivot, so the pivot's share of the size is added to the
    // edge. Upwards is positive, hence the minus signs: position 10, size 40 and pivot 0.5 at
    // scale 1 give -30 vertically.
    anchored[axis] = axis == 0 ? position + size * pivot * scaleFactor
                               : -position - size * (1.0F - pivot) * scaleFactor;
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scaleFactor)
{
    child.SetAnchors(Vector2::up, Vector2::up);
    Vector2 sizeDelta = child.SizeDelta();
    // Only this axis is replaced; the other keeps what its own pass gave it.
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.AnchoredPosition();
    const float pivot = child.Pivot()[axis];
    anchored[axis] = axis == 0 ? position + size * pivot * scaleFactor
                               : -position - size * (1.0F - pivot) * scaleFactor;
    child.SetAnchoredPosition(anchored);
}

} // namespace Engine
