#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace Engine {

class ToggleGroup;

// An on/off switch. A click flips it; its mark graphic shows while it is on. The value-changed event
// runs only when the value changes. In a group, switching one on switches the others off.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    [[nodiscard]] bool IsOn() const noexcept { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    [[nodiscard]] WidgetEvent<bool>& OnValueChanged() noexcept { return _onValueChanged; }

    [[nodiscard]] Graphic* GetGraphic() const noexcept;
    void SetGraphic(Graphic* graphic);
    [[nodiscard]] ToggleGroup* Group() const noexcept;
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowMark();

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
    WidgetEvent<bool> _onValueChanged;
};

// Keeps at most one of its toggles on (exactly one, unless switching all off is allowed).
class ToggleGroup final : public Behaviour {
public:
    ToggleGroup() = default;
    // A copy starts without members; its toggles join it as they are enabled.
    ToggleGroup(const ToggleGroup& other) : Behaviour(other), _allowSwitchOff(other._allowSwitchOff) {}

    [[nodiscard]] bool AllowSwitchOff() const noexcept { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) noexcept { _allowSwitchOff = value; }

    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Switches every other member off, as a member switching on does.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace Engine
