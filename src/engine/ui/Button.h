#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace Engine {

// A control that runs its click event when pressed and released on it with the left button (or a
// finger), while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    [[nodiscard]] WidgetEvent<>& OnClick() noexcept { return _onClick; }
    [[nodiscard]] const WidgetEvent<>& OnClick() const noexcept { return _onClick; }

    // Clicks it as the pointer would: nothing happens while it is not interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    WidgetEvent<> _onClick;
};

} // namespace Engine
