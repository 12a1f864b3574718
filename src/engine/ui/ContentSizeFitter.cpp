/*
 * Measures an object's content along one axis and resizes its rectangle to the minimum or
 * preferred size found.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Fit(int axis)
{
    const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    // An unconstrained axis keeps its current size, and an object without a rectangle transform
    // has nothing to resize.
    if (mode == FitMode::Unconstrained || rect == nullptr) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace Engine
