#pragma once

#include "engine/anim/RuntimeAnimatorController.h"

#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;

enum class AnimatorControllerParameterType { Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    bool defaultBool = false;
};

// If: the bool is true, or the trigger is set. IfNot: the bool is false.
enum class AnimatorConditionMode { If, IfNot };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
};

// A move to another state, taken on the frame its conditions hold (and, with an exit time, once the
// state has played that fraction of its clip). Triggers it tests are used up when it is taken. A
// transition without conditions needs an exit time.
struct AnimatorStateTransition {
    std::size_t destination = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0F;
    // For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> motion;
    float speed = 1.0F;
    bool loop = false;
    std::vector<AnimatorStateTransition> transitions;
};

// A state machine asset with one layer: parameters, states with their clips, transitions from a state
// or from any state. Shared by every animator that runs it; holds no run-time state.
class AnimatorController final : public RuntimeAnimatorController {
public:
    static constexpr std::size_t NoState = std::numeric_limits<std::size_t>::max();

    explicit AnimatorController(std::string name = {});

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }

    // Throws std::invalid_argument for a name already used by a parameter.
    void AddParameter(std::string name, AnimatorControllerParameterType type, bool defaultBool = false);
    [[nodiscard]] const std::vector<AnimatorControllerParameter>& Parameters() const noexcept { return _parameters; }
    [[nodiscard]] const AnimatorControllerParameter* FindParameter(std::string_view name) const noexcept;

    // Adds a state; it loops when its clip does, unless changed. The first state added is the default
    // one. Throws std::invalid_argument for a name already used by a state. The reference stays valid.
    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> motion, std::string tag = {},
        float speed = 1.0F);
    void SetDefaultState(std::string_view name);
    [[nodiscard]] std::size_t DefaultState() const noexcept { return _defaultState; }
    [[nodiscard]] std::size_t FindState(std::string_view name) const noexcept;
    [[nodiscard]] const std::deque<AnimatorState>& States() const noexcept { return _states; }

    // Throw std::invalid_argument for unknown states, unknown parameters, a bool condition on a trigger's
    // IfNot, or a transition that could never be taken (no conditions and no exit time).
    void AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
        bool hasExitTime = false, float exitTime = 1.0F);
    void AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
        bool canTransitionToSelf = false);
    [[nodiscard]] const std::vector<AnimatorStateTransition>& AnyStateTransitions() const noexcept { return _anyState; }

    [[nodiscard]] const AnimatorController& StateMachine() const override { return *this; }
    [[nodiscard]] std::shared_ptr<AnimationClip> ResolveClip(
        const std::shared_ptr<AnimationClip>& original) const override
    {
        return original;
    }

private:
    [[nodiscard]] std::size_t RequireState(std::string_view name) const;
    void CheckConditions(const std::vector<AnimatorCondition>& conditions) const;

    std::string _name;
    std::vector<AnimatorControllerParameter> _parameters;
    std::deque<AnimatorState> _states;
    std::vector<AnimatorStateTransition> _anyState;
    std::size_t _defaultState = NoState;
};

} // namespace Engine
