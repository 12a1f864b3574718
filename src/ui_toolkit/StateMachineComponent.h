#pragma once

#include "engine/core/Component.h"
#include "ui_toolkit/HierarchyState.h"

#include <optional>
#include <string>
#include <vector>

// Switches a group of objects between named looks ("price", "owned" and "worn" on a shop button): entering a
// state hides and shows its objects, switches its controls and paints its graphics. Screens bind
// SetState to their buttons or call it when their data changes.
class StateMachineComponent final : public Engine::Behaviour {
public:
    StateMachineComponent() = default;
    StateMachineComponent(const StateMachineComponent&) = default;

    // In the set-up's order; names may repeat, and every state of the name is applied.
    std::vector<Utils::HierarchyState> MainStates;

    // Records the name even when no state has it, and logs that.
    void SetState(const std::string& stateName);
    // SetState only when the name differs from the current one (so a first call always sets).
    void CheckAndSetState(const std::string& stateName);
    // Empty before the first SetState.
    [[nodiscard]] const std::optional<std::string>& GetState() const noexcept { return _state; }
    [[nodiscard]] Utils::HierarchyState* FindState(const std::string& stateName);
    [[nodiscard]] bool IsStateActive(const std::string& value) const noexcept { return _state == value; }

    // The stored form's hooks: after loading, states in the older single-colour form are converted;
    // nothing happens before saving.
    void OnAfterDeserialize();
    void OnBeforeSerialize() {}

    // The set-up's states count as loaded when the component wakes.
    void Awake() override { OnAfterDeserialize(); }

private:
    std::optional<std::string> _state;
};
