#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace Engine {

class RectTransform;

// Base of the groups that place the children of their object. The children it places are the active
// rectangles that do not ignore layout, in sibling order; it anchors them to its upper-left corner.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    ~LayoutGroup() override = default;

    [[nodiscard]] const RectOffset& Padding() const noexcept { return _padding; }
    void SetPadding(const RectOffset& padding) noexcept { SetLayoutValue(_padding, padding); }
    [[nodiscard]] TextAnchor ChildAlignment() const noexcept { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) noexcept { SetLayoutValue(_childAlignment, alignment); }

    void CalculateLayoutInputHorizontal() override;
    [[nodiscard]] float MinWidth() const override { return _totalMin.x; }
    [[nodiscard]] float PreferredWidth() const override { return _totalPreferred.x; }
    [[nodiscard]] float FlexibleWidth() const override { return _totalFlexible.x; }
    [[nodiscard]] float MinHeight() const override { return _totalMin.y; }
    [[nodiscard]] float PreferredHeight() const override { return _totalPreferred.y; }
    [[nodiscard]] float FlexibleHeight() const override { return _totalFlexible.y; }

    [[nodiscard]] RectTransform& GetRectTransform() const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    // The children placed; valid during one layout pass.
    [[nodiscard]] const std::vector<RectTransform*>& RectChildren() const noexcept { return _rectChildren; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // An axis other than 0 (horizontal) or 1 (vertical) throws std::out_of_range.
    [[nodiscard]] float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    [[nodiscard]] float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    [[nodiscard]] float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    // Where content of this size starts along an axis, from the alignment and the padding.
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const noexcept;
    // Places a child `position` from the upper-left inner corner (down for the vertical axis), with or
    // without setting its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float scaleFactor = 1.0F);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scaleFactor);

private:
    void CollectChildren();

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    Vector2 _totalMin;
    Vector2 _totalPreferred;
    Vector2 _totalFlexible;
    std::vector<RectTransform*> _rectChildren;
};

} // namespace Engine
