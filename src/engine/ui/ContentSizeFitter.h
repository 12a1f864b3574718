#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

class RectTransform;

// Sizes its own rectangle to what the object's content asks for (the group's children, a label's
// text), along the axes it is told to. The scroll view's growing content list uses it.
class ContentSizeFitter final : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    [[nodiscard]] FitMode HorizontalFit() const noexcept { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode) noexcept { SetLayoutValue(_horizontalFit, mode); }
    [[nodiscard]] FitMode VerticalFit() const noexcept { return _verticalFit; }
    void SetVerticalFit(FitMode mode) noexcept { SetLayoutValue(_verticalFit, mode); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace Engine
