/*
 * Measures and places children in a single row or column, one axis at a time. CalcAlongAxis adds
 * up or compares the children's sizes and stores the totals for the axis; SetChildrenAlongAxis
 * reads those totals back to share out the real space, so it must run after the calculation for
 * the same axis. Both get each child's figures from GetChildSizes and choose between two cases:
 * along the group's direction, where children follow each other, and across it, where each is
 * placed on its own.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

// Fills the three outputs for one child. Without size control the child's own size delta serves as
// both minimum and preferred, so interpolating between them cannot change it. Scale is not applied
// here; the callers do that.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
    bool forceExpand, float& min, float& preferred, float& flexible) const
{
    if (!controlSize) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0.0F;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises flexibility to at least 1 but keeps a larger value: 0 becomes 1, while 3 stays 3 and
    // still earns three times the share.
    if (forceExpand) {
        flexible = std::max(flexible, 1.0F);
    }
}

// Totals include the padding and, along the direction, the spacing between children. An empty
// group reports just its padding.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    // A vertical group on axis 0, or a horizontal one on axis 1, is measuring across its
    // direction. The comparison is true in just those two cases.
    float totalFlexible = 0.0F;
    // Across the group's direction every child gets the whole space; along it they add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (const RectTransform* child : children) {
        float min = 0.0F;
        float preferred = 0.0F;
        float flexible = 0.0F;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Scaling the flexible size too keeps the totals in step with placement, where a child's
        // final size, its flexible share included, is multiplied by the scale.
        if (useScale) {
            const float scale = child->LocalScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the last one is taken off. Three children of 50
    // with spacing 10 and padding 20 give 20 + 3 * 60 - 10 = 190. Without children there is no gap
    // to remove.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred at or above minimum, which the placement step relies on when it divides by
    // their difference.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Uses the rectangle's present size together with the totals from CalcAlongAxis. Children may run
// past the rectangle, since none is made smaller than its minimum.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = GetRectTransform().GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    const auto count = static_cast<int>(children.size());
    // Reversing changes which child takes each step, not the positions: with three children, step
    // 0 picks index 2.
    const auto childAt = [&](int step) -> RectTransform& {
        return *children[static_cast<std::size_t>(_reverseArrangement ? count - 1 - step : step)];
    };

    if (alongOtherAxis) {
        const float innerSize = size - static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            float min = 0.0F;
            float preferred = 0.0F;
            float flexible = 0.0F;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child.LocalScale()[axis] : 1.0F;
            // A flexible child may grow past its preferred size. With size 200, padding 20,
            // minimum 20 and preferred 100, an inflexible child gets 100 and a flexible one gets
            // the inner 180.
            const float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0.0F ? size : preferred);
            const float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, requiredSpace, scale);
            } else {
                // The child keeps its own size here, so the alignment fraction places it inside
                // the space reserved for it: 100 reserved for a child of 60 at 0.5 shifts it by
                // 20.
                const float offsetInCell = (requiredSpace - child.SizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float itemFlexibleMultiplier = 0.0F;
    const float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0.0F) {
        // With nobody to take the surplus, the whole run of children is aligned as one block.
        // Padding is subtracted because the stored total includes it.
        if (GetTotalFlexibleSize(axis) == 0.0F) {
            position = GetStartOffset(axis,
                GetTotalPreferredSize(axis)
                    - static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0.0F) {
            // Surplus per unit of flexibility: size 300, preferred 200 and total flexibility 2
            // give 50, so a child with flexibility 1 grows by 50.
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0F;
    // Equal totals would divide by zero. Otherwise this is how far the size lies between them:
    // minimum 100, preferred 200 and size 150 give 0.5, so a child with 30 and 70 gets 50. The
    // clamp holds children at their minimum when space is shorter still.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Mathf::Clamp01(
            (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (int i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        float min = 0.0F;
        float preferred = 0.0F;
        float flexible = 0.0F;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child.LocalScale()[axis] : 1.0F;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, position, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child.SizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, position + offsetInCell, scale);
        }
        // Moves on by the scaled size, since that is the room the child takes up; the spacing
        // itself is not scaled.
        position += childSize * scale + _spacing;
    }
}

} // namespace Engine
