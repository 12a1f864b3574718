/*
 * Switches a skin button between its three looks by naming a state for its state machine; the two
 * owned looks share a helper that also sets the caption.
 */
#include "screens/SkinButtonToggle.h"

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/StateMachineComponent.h"

#include <string>

SkinButtonToggle::SkinButtonToggle(const SkinButtonToggle& other) = default;

void SkinButtonToggle::Init()
{
    if (StateMachineComponent* states = States.Get()) {
        states->SetState(std::string(PriceState));
    }
}

void SkinButtonToggle::SetSelect()
{
    Engine::Debug::Log("set selected");
    Owned(WornState, DeselectText);
}

void SkinButtonToggle::SetDeselected()
{
    Engine::Debug::Log("set deselected");
    Owned(OwnedState, SelectText);
}

void SkinButtonToggle::Owned(std::string_view state, std::string_view caption)
{
    if (StateMachineComponent* states = States.Get()) {
        states->SetState(std::string(state));
    }
    // Checked apart from the state machine, so a button wired with only one of them still updates
    // that part.
    if (Engine::Text* label = Toggle.Get()) {
        label->SetText(std::string(caption));
    }
}
