/*
 * Runs one state at a time out of a list of mapped ones. States are mapped first and get ids
 * counted up from 0. A switch runs the old state's exit callback, takes over the new state,
 * announces its id and then runs its enter callback, while updates go to whichever state is
 * current.
 */
#include "utils/StateMachineSimple.h"

#include "engine/core/Debug.h"

#include <stdexcept>
#include <string>

namespace Utils {

namespace {
constexpr const char* NotMapped = "[StateMachine] Error: This state is not mapped, you must map all states";
// How a state's enter callback reads as text in messages: the name of its callback type.
constexpr const char* EnterCallbackText = "Utils.StateMachineSimple+StateEnter";
} // namespace

const std::int32_t* StateMachineSimple::FindId(const StateEnter& stateEnter) const
{
    // Bound by reference because the address of the stored id is returned; a loop copy would be
    // gone by then.
    for (const auto& [enter, id] : stateToId) {
        if (enter == stateEnter) {
            return &id;
        }
    }
    return nullptr;
}

const StateMachineSimple::State* StateMachineSimple::FindState(std::int32_t id) const
{
    for (const State& state : idToState) {
        if (state.id == id) {
            return &state;
        }
    }
    return nullptr;
}

void StateMachineSimple::MapState(StateEnter stateEnter, StateUpdate stateUpdate, StateExit stateExit)
{
    // Tested before anything is stored, so a refused mapping leaves both lists and the next id
    // unchanged.
    if (FindId(stateEnter) != nullptr) {
        throw std::invalid_argument(
            "An item with the same key has already been added. Key: " + std::string(EnterCallbackText));
    }
    const std::int32_t id = nextStateId;
    // The enter callback is copied here and moved on the next line. The other way round, the state
    // would receive a moved-from callback.
    idToState.push_back(State{id, stateEnter, std::move(stateUpdate), std::move(stateExit)});
    stateToId.emplace_back(std::move(stateEnter), id);
    ++nextStateId;
}

void StateMachineSimple::SwitchToState(const StateEnter& stateEnter)
{
    const std::int32_t* id = FindId(stateEnter);
    if (id == nullptr) {
        Engine::Debug::LogError(NotMapped);
    }
    // Empty before the first switch, and for states mapped without an exit callback.
    if (currentState.stateExit) {
        // Copy first: the exit callback may remap or switch again.
        const StateExit exit = currentState.stateExit;
        exit();
    }
    // The throw comes after the exit callback, so switching to an unmapped state still runs the
    // current state's exit.
    if (id == nullptr) {
        throw std::out_of_range(
            std::string("The given key '") + EnterCallbackText + "' was not present in the dictionary.");
    }
    // Set before the event and the enter callback, so both already see the new id.
    currentStateId = *id;
    currentState = *FindState(*id);
    if (!OnStateChanged.Empty()) {
        OnStateChanged.Invoke(currentStateId);
    }
    // Copied because the enter callback may switch again, which overwrites currentState while it
    // runs.
    const StateEnter enter = currentState.stateEnter;
    enter();
}

void StateMachineSimple::Update(float deltaTime)
{
    if (currentState.stateUpdate) {
        // Copied for the same reason: an update may switch states.
        const StateUpdate update = currentState.stateUpdate;
        update(deltaTime);
    }
}

StateMachineSimple::StateEnter StateMachineSimple::GetCurrentState() const
{
    // The id is 0 until the first switch, so before that this gives the first mapped state, or
    // throws when none is mapped.
    const State* state = FindState(currentStateId);
    if (state == nullptr) {
        throw std::out_of_range(
            "The given key '" + std::to_string(currentStateId) + "' was not present in the dictionary.");
    }
    return state->stateEnter;
}

StateMachineSimple::StateEnter StateMachineSimple::GetStateById(std::int32_t id) const
{
    const State* state = FindState(id);
    if (state == nullptr) {
        Engine::Debug::LogError(std::string(NotMapped) + ", state id:" + std::to_string(id));
        throw std::out_of_range("The given key '" + std::to_string(id) + "' was not present in the dictionary.");
    }
    return state->stateEnter;
}

std::int32_t StateMachineSimple::GetStateId(const StateEnter& stateEnter) const
{
    const std::int32_t* id = FindId(stateEnter);
    if (id == nullptr) {
        Engine::Debug::LogError(std::string(NotMapped) + ", state:" + EnterCallbackText);
        throw std::out_of_range(
            std::string("The given key '") + EnterCallbackText + "' was not present in the dictionary.");
    }
    return *id;
}

} // namespace Utils
