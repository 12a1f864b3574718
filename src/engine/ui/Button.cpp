/*
 * Left clicks go from OnPointerClick to Press, which invokes the event only while the button
 * accepts input.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    Press();
}

} // namespace Engine
