/*
 * Finds states by name in MainStates and writes their settings to the objects, controls and
 * graphics they list. SetState runs Apply for every match in list order, so where two states of
 * one name touch the same target, the later one wins. Apply does not undo the state before it:
 * whatever a state leaves out stays as it was. OnAfterDeserialize moves the single-colour form
 * into the list of colourizers, and Apply can paint from either.
 */
#include "ui_toolkit/StateMachineComponent.h"

#include "logging/Log.h"

#include <utility>

using Corvane::Libraries::Logging::Log;

namespace {

void Apply(const Utils::HierarchyState& state)
{
    // Hiding comes first, so an object listed both ways ends shown; a control listed both ways ends
    // switched off.
    for (const auto& object : state.ObjectsToDisable) {
        if (Engine::GameObject* target = object.Get()) {
            target->SetActive(false);
        }
    }
    for (const auto& object : state.ObjectsToEnable) {
        if (Engine::GameObject* target = object.Get()) {
            target->SetActive(true);
        }
    }
    for (const auto& selectable : state.SelectablesToEnable) {
        if (Engine::Selectable* target = selectable.Get()) {
            target->SetInteractable(true);
        }
    }
    for (const auto& selectable : state.SelectablesToDisable) {
        if (Engine::Selectable* target = selectable.Get()) {
            target->SetInteractable(false);
        }
    }
    // The single-colour form takes precedence: while ObjectsToColorize has entries,
    // GraphicsToColorize is ignored. This also covers a state with both lists filled, which
    // OnAfterDeserialize leaves unconverted.
    if (!state.ObjectsToColorize.empty()) {
        for (const auto& graphic : state.ObjectsToColorize) {
            if (Engine::Graphic* target = graphic.Get()) {
                target->SetColor(state.StateColor);
            }
        }
        return;
    }
    for (const Utils::GraphicsColorizer& colorizer : state.GraphicsToColorize) {
        for (const auto& graphic : colorizer.GraphicsToColorize) {
            if (Engine::Graphic* target = graphic.Get()) {
                target->SetColor(colorizer.Color);
            }
        }
    }
}

} // namespace

void StateMachineComponent::SetState(const std::string& stateName)
{
    // Stored before anything is applied, so code that runs during Apply and asks for the state
    // already sees the new name.
    _state = stateName;
    bool found = false;
    for (const Utils::HierarchyState& state : MainStates) {
        if (state.Name == stateName) {
            found = true;
            Apply(state);
        }
    }
    if (!found) {
        Log::Error("State not found in StateMachineComponent. stateName=" + stateName);
    }
}

void StateMachineComponent::CheckAndSetState(const std::string& stateName)
{
    if (_state != stateName) {
        SetState(stateName);
    }
}

// Returns the first match only, unlike SetState. The pointer leads into MainStates and is no
// longer valid once that vector reallocates.
Utils::HierarchyState* StateMachineComponent::FindState(const std::string& stateName)
{
    for (Utils::HierarchyState& state : MainStates) {
        if (state.Name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

void StateMachineComponent::OnAfterDeserialize()
{
    for (Utils::HierarchyState& state : MainStates) {
        // Makes repeated runs harmless: a converted state has an empty ObjectsToColorize and is
        // passed over when Awake calls this again.
        if (state.ObjectsToColorize.empty() || !state.GraphicsToColorize.empty()) {
            continue;
        }
        Log::Debug("Converting StateMachineComponent '" + state.Name + "' fields to new version ... ");
        state.GraphicsToColorize.push_back(Utils::GraphicsColorizer{state.StateColor, state.ObjectsToColorize});
        state.ObjectsToColorize.clear();
    }
}
