/*
 * Turns pointer and selection events into one visual state and shows that state as a tint on a
 * graphic. The event handlers each change one of three flags (pointer down, pointer inside,
 * selected) and then call ApplyTransition, which works the state out afresh and picks its colour.
 * The state itself is never stored, so a change of the switch or of a canvas group shows at the
 * next ApplyTransition without touching the flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A copy is the control as built, not pressed or hovered.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other)
    , IPointerDownHandler(other)
    , IPointerUpHandler(other)
    , IPointerEnterHandler(other)
    , IPointerExitHandler(other)
    , ISelectHandler(other)
    , IDeselectHandler(other)
    , _interactable(other._interactable)
    , _targetGraphic(other._targetGraphic)
    , _transition(other._transition)
    , _colors(other._colors)
{
}

bool Selectable::IsInteractable() const
{
    return _interactable && CanvasGroup::GroupsAllowInteraction(GetGameObject());
}

void Selectable::Awake()
{
    // A graphic set beforehand wins over the one on this object. If neither exists, the target
    // stays null and ApplyTransition does nothing.
    if (!_targetGraphic) {
        _targetGraphic = GetGameObject().GetComponent<Graphic>();
    }
}

// The order of the tests is the priority when several flags hold. A selected control under the
// pointer is Selected, not Highlighted, and one held down with the pointer dragged off it is no
// longer Pressed, because IsPressed needs both flags.
Selectable::SelectionState Selectable::CurrentSelectionState() const
{
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (IsPressed()) {
        return SelectionState::Pressed;
    }
    if (_hasSelection) {
        return SelectionState::Selected;
    }
    if (_pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::ApplyTransition()
{
    Graphic* graphic = _targetGraphic.Get();
    if (graphic == nullptr || _transition != Transition::ColorTint) {
        return;
    }
    Color tint = _colors.normalColor;
    switch (CurrentSelectionState()) {
    case SelectionState::Normal: tint = _colors.normalColor; break;
    case SelectionState::Highlighted: tint = _colors.highlightedColor; break;
    case SelectionState::Pressed: tint = _colors.pressedColor; break;
    case SelectionState::Selected: tint = _colors.selectedColor; break;
    case SelectionState::Disabled: tint = _colors.disabledColor; break;
    }
    graphic->SetStateTint(tint * _colors.colorMultiplier);
}

void Selectable::LateUpdate()
{
    // Canvas groups change without telling their controls, so the state is looked at every frame.
    ApplyTransition();
}

void Selectable::OnDisable()
{
    // Cleared here so that a control disabled in the middle of a press does not come back pressed,
    // hovered or selected.
    _pointerDown = false;
    _pointerInside = false;
    _hasSelection = false;
    if (Graphic* graphic = _targetGraphic.Get(); graphic != nullptr && _transition == Transition::ColorTint) {
        graphic->SetStateTint(Color::white);
    }
}

void Selectable::Select()
{
    // _hasSelection is left alone here; it changes in OnSelect and OnDeselect.
    if (EventSystem* system = EventSystem::Current(GetWorld())) {
        system->SetSelectedGameObject(&GetGameObject());
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    if (IsInteractable()) {
        if (EventSystem* system = eventData.GetEventSystem()) {
            system->SetSelectedGameObject(&GetGameObject());
        }
    }
    // Recorded even when input is not allowed: Disabled outranks Pressed, so the press shows only
    // if the control becomes interactable while still held.
    _pointerDown = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    // Only the left button sets the flag, so releasing another button must not end a left press.
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    _pointerDown = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/)
{
    _pointerInside = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/)
{
    _pointerInside = false;
    ApplyTransition();
}

void Selectable::OnSelect(BaseEventData& /*eventData*/)
{
    _hasSelection = true;
    ApplyTransition();
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/)
{
    _hasSelection = false;
    ApplyTransition();
}

} // namespace Engine
