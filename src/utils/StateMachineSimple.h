#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Utils {

// A small state machine whose states are identified by their enter callbacks: two callbacks are the same
// state when they call the same method on the same object.
class StateMachineSimple final {
public:
    using StateEnter = Engine::Delegate<void()>;
    using StateUpdate = Engine::Delegate<void(float deltaTime)>;
    using StateExit = Engine::Delegate<void()>;

    struct State {
        std::int32_t id = 0;
        StateEnter stateEnter;
        StateUpdate stateUpdate;
        StateExit stateExit;
    };

    // Fails for an enter callback that is already mapped.
    void MapState(StateEnter stateEnter, StateUpdate stateUpdate = {}, StateExit stateExit = {});
    // Leaves the current state and enters the given one; the enter callback runs inside this call.
    void SwitchToState(const StateEnter& stateEnter);
    void Update(float deltaTime);

    [[nodiscard]] StateEnter GetCurrentState() const;
    [[nodiscard]] StateEnter GetStateById(std::int32_t id) const;
    [[nodiscard]] std::int32_t GetStateId(const StateEnter& stateEnter) const;
    [[nodiscard]] std::int32_t CurrentStateId() const noexcept { return currentStateId; }

    Engine::Event<std::int32_t> OnStateChanged;

private:
    [[nodiscard]] const std::int32_t* FindId(const StateEnter& stateEnter) const;
    [[nodiscard]] const State* FindState(std::int32_t id) const;

    std::int32_t currentStateId = 0;
    State currentState;
    std::vector<std::pair<StateEnter, std::int32_t>> stateToId;
    std::vector<State> idToState;
    std::int32_t nextStateId = 0;
};

} // namespace Utils
