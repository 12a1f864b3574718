/*
 * Holds layout sizes set by hand and hands them to the layout through the same interface that
 * other components answer. Each setter goes through SetLayoutValue, and the getters return the
 * stored values as they are. LayoutUtility skips negative answers, so a value left at -1 lets
 * another component on the object decide, while 0 is a real answer.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

// Sizes given by hand, overriding what the object's other components would say (-1 leaves a value
// to them). With IgnoreLayout, groups do not place the object.
class LayoutElement final : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    [[nodiscard]] bool IgnoreLayout() const override { return _ignoreLayout; }
    // LayoutGroup reads this flag when it collects its children, so a change takes effect in a
    // group at its next horizontal input pass.
    void SetIgnoreLayout(bool value) noexcept { SetLayoutValue(_ignoreLayout, value); }

    [[nodiscard]] float MinWidth() const override { return _minWidth; }
    void SetMinWidth(float value) noexcept { SetLayoutValue(_minWidth, value); }
    [[nodiscard]] float MinHeight() const override { return _minHeight; }
    void SetMinHeight(float value) noexcept { SetLayoutValue(_minHeight, value); }
    [[nodiscard]] float PreferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float value) noexcept { SetLayoutValue(_preferredWidth, value); }
    [[nodiscard]] float PreferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float value) noexcept { SetLayoutValue(_preferredHeight, value); }
    [[nodiscard]] float FlexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float value) noexcept { SetLayoutValue(_flexibleWidth, value); }
    [[nodiscard]] float FlexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float value) noexcept { SetLayoutValue(_flexibleHeight, value); }
    [[nodiscard]] int LayoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int priority) noexcept { SetLayoutValue(_layoutPriority, priority); }

private:
    bool _ignoreLayout = false;
    float _minWidth = -1.0F;
    float _minHeight = -1.0F;
    float _preferredWidth = -1.0F;
    float _preferredHeight = -1.0F;
    float _flexibleWidth = -1.0F;
    float _flexibleHeight = -1.0F;
    // One above the interface's default of 0, so a size set here beats a component that keeps that
    // default: 80 here wins over 120 there.
    int _layoutPriority = 1;
};

} // namespace Engine
