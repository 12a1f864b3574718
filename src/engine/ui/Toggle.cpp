/*
 * Applies on/off changes to a toggle and, through its group, to the toggles around it. Every click
 * or setter goes through Set, which may refuse the change, stores it, has the group switch the
 * others off, then updates the mark and raises the event. Toggles join the group's list on enable
 * and leave it on disable, and Set ignores the group while its toggle is inactive.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

Graphic* Toggle::GetGraphic() const noexcept { return _graphic.Get(); }

ToggleGroup* Toggle::Group() const noexcept { return _group.Get(); }

void Toggle::SetGraphic(Graphic* graphic)
{
    _graphic = graphic;
    ShowMark();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = _group.Get()) {
        old->UnregisterToggle(*this);
    }
    _group = group;
    // An inactive toggle only remembers the group here; OnEnable registers it later.
    if (group != nullptr && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnEnable()
{
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(*this);
    }
    ShowMark();
}

void Toggle::OnDisable()
{
    if (ToggleGroup* group = _group.Get()) {
        group->UnregisterToggle(*this);
    }
    Selectable::OnDisable();
}

void Toggle::ShowMark()
{
    if (Graphic* graphic = _graphic.Get()) {
        graphic->SetFadeAlpha(_isOn ? 1.0F : 0.0F);
    }
}

void Toggle::Set(bool value, bool notify)
{
    if (_isOn == value) {
        return;
    }
    ToggleGroup* group = _group.Get();
    // With A the only member on and switching off not allowed, Set(false) on A finds one active
    // toggle and returns before anything is stored or announced.
    if (group != nullptr && IsActiveAndEnabled()) {
        // The last one on stays on unless the group allows none.
        if (!value && !group->AllowSwitchOff() && group->AnyTogglesOn() && group->ActiveToggles().size() == 1) {
            return;
        }
    }
    // Stored before the group is told, so listeners of the members going off already see this
    // toggle on; its own event comes last.
    _isOn = value;
    if (group != nullptr && value && IsActiveAndEnabled()) {
        group->NotifyToggleOn(*this, notify);
    }
    ShowMark();
    if (notify) {
        _onValueChanged.Invoke(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> active;
    for (const Ref<Toggle>& ref : _toggles) {
        if (Toggle* toggle = ref.Get(); toggle != nullptr && toggle->IsOn()) {
            active.push_back(toggle);
        }
    }
    return active;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    // Set refuses to switch off the last active member unless this flag is raised, so it is raised
    // for the loop and put back afterwards.
    const bool allowed = _allowSwitchOff;
    _allowSwitchOff = true;
    for (const Ref<Toggle>& ref : std::vector<Ref<Toggle>>(_toggles)) {
        if (Toggle* toggle = ref.Get()) {
            toggle->Set(false, notify);
        }
    }
    _allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify)
{
    // Walks a copy, because a listener may enable or disable toggles and so change the member
    // list.
    for (const Ref<Toggle>& ref : std::vector<Ref<Toggle>>(_toggles)) {
        Toggle* other = ref.Get();
        if (other == nullptr || other == &toggle || !other->IsOn()) {
            continue;
        }
        // Written directly, so the last-one-on check in Set has no say here.
        other->_isOn = false;
        other->ShowMark();
        if (notify) {
            other->_onValueChanged.Invoke(false);
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    // Also drops references to destroyed toggles; the search below keeps a repeated registration
    // from adding a second entry.
    std::erase_if(_toggles, [](const Ref<Toggle>& ref) { return !ref.Alive(); });
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& ref) { return ref.Get() == &toggle; })) {
        _toggles.emplace_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    std::erase_if(_toggles, [&](const Ref<Toggle>& ref) { return !ref.Alive() || ref.Get() == &toggle; });
}

} // namespace Engine
