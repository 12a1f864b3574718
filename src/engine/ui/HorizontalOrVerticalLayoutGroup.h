/*
 * Holds the settings and shared algorithm for rows and columns, plus the two concrete groups that
 * use them. The base class does the measuring and placing for either direction; each concrete
 * group just passes the axis and a fixed direction flag from its four layout overrides.
 * Calculation for an axis has to come before placement on it, because placement reads the stored
 * totals.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class RectTransform;

// Children in one row or one column, with spacing between them. With "control child size" the group
// sets the children's sizes from their layout sizes (minimum, preferred, then a share of the space
// left by flexibility); with "force expand" every child counts as flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    [[nodiscard]] float Spacing() const noexcept { return _spacing; }
    void SetSpacing(float spacing) noexcept { SetLayoutValue(_spacing, spacing); }
    [[nodiscard]] bool ChildForceExpandWidth() const noexcept { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) noexcept { SetLayoutValue(_childForceExpandWidth, value); }
    [[nodiscard]] bool ChildForceExpandHeight() const noexcept { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) noexcept { SetLayoutValue(_childForceExpandHeight, value); }
    [[nodiscard]] bool ChildControlWidth() const noexcept { return _childControlWidth; }
    void SetChildControlWidth(bool value) noexcept { SetLayoutValue(_childControlWidth, value); }
    [[nodiscard]] bool ChildControlHeight() const noexcept { return _childControlHeight; }
    void SetChildControlHeight(bool value) noexcept { SetLayoutValue(_childControlHeight, value); }
    [[nodiscard]] bool ChildScaleWidth() const noexcept { return _childScaleWidth; }
    void SetChildScaleWidth(bool value) noexcept { SetLayoutValue(_childScaleWidth, value); }
    [[nodiscard]] bool ChildScaleHeight() const noexcept { return _childScaleHeight; }
    void SetChildScaleHeight(bool value) noexcept { SetLayoutValue(_childScaleHeight, value); }
    [[nodiscard]] bool ReverseArrangement() const noexcept { return _reverseArrangement; }
    void SetReverseArrangement(bool value) noexcept { SetLayoutValue(_reverseArrangement, value); }

protected:
    // Protected, so the class serves just as a base for groups that supply a direction.
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    // Axis 0 is width and 1 is height; isVertical is the group's direction. When the two agree,
    // children are laid end to end, otherwise each is fitted across the group separately.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
        float& preferred, float& flexible) const;

    // Not limited by the setter: a negative value pulls neighbours together, so that they can
    // overlap.
    float _spacing = 0.0F;
    // Together with size control, these defaults make a new group stretch its children to fill
    // spare space: each counts as at least 1 flexible, so surplus is shared along the direction
    // and the inner size is filled across it.
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    // While off, a child's local scale is ignored in both measuring and placing, and 1 is used
    // instead.
    bool _childScaleWidth = false;
    bool _childScaleHeight = false;
    // Affects the order of placement alone; the totals are the same either way.
    bool _reverseArrangement = false;
};

// Passes false for the direction, so axis 0 is the one along which widths and spacing add up,
// while heights on axis 1 are compared and the largest wins.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    void CalculateLayoutInputHorizontal() override
    {
        // The base class's step runs before the children are measured. The vertical calculation
        // has no such call, so the horizontal one must come first.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// The mirror of the horizontal group: heights on axis 1 add up and the widest child decides the
// width.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    void CalculateLayoutInputHorizontal() override
    {
        // Same order as in the horizontal group: base step first, then measuring.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace Engine
