/*
 * Builds and checks a state machine asset: parameters and states are added by name first, then the
 * transitions that refer to them. Names become state indexes when a transition is added, and an
 * unknown one throws there instead of during play. States are only appended, so the indexes held
 * by transitions and by the default state stay valid as the controller grows.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

// Goes through StateMachine(), so a controller that wraps another lists the clips of the state
// machine it runs, not its replacements. States without a clip are skipped and a shared clip is
// listed once, at its first use: states playing A, B, A give A, B.
std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::AnimationClips() const
{
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const AnimatorState& state : StateMachine().States()) {
        if (state.motion && std::find(clips.begin(), clips.end(), state.motion) == clips.end()) {
            clips.push_back(state.motion);
        }
    }
    return clips;
}

AnimatorController::AnimatorController(std::string name) : _name(std::move(name)) {}

void AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type, bool defaultBool)
{
    if (FindParameter(name) != nullptr) {
        throw std::invalid_argument("the animator controller " + _name + " already has a parameter " + name);
    }
    // The default is kept for bools only; a trigger starts unset even when defaultBool is true.
    _parameters.push_back(AnimatorControllerParameter{std::move(name), type,
        type == AnimatorControllerParameterType::Bool && defaultBool});
}

// The pointer leads into a vector, so a later AddParameter may invalidate it.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const noexcept
{
    const auto found = std::find_if(_parameters.begin(), _parameters.end(),
        [&](const AnimatorControllerParameter& parameter) { return parameter.name == name; });
    return found != _parameters.end() ? &*found : nullptr;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> motion, std::string tag,
    float speed)
{
    if (FindState(name) != NoState) {
        throw std::invalid_argument("the animator controller " + _name + " already has a state " + name);
    }
    // Read before the next line moves `motion` away. A state without a clip does not loop.
    const bool loop = motion && motion->IsLooping();
    // Appending to a deque leaves its existing elements in place, which keeps references from
    // earlier calls usable.
    _states.push_back(AnimatorState{std::move(name), std::move(tag), std::move(motion), speed, loop, {}});
    if (_defaultState == NoState) {
        _defaultState = _states.size() - 1;
    }
    return _states.back();
}

void AnimatorController::SetDefaultState(std::string_view name) { _defaultState = RequireState(name); }

std::size_t AnimatorController::FindState(std::string_view name) const noexcept
{
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) {
            return i;
        }
    }
    return NoState;
}

std::size_t AnimatorController::RequireState(std::string_view name) const
{
    const std::size_t index = FindState(name);
    if (index == NoState) {
        throw std::invalid_argument("the animator controller " + _name + " has no state " + std::string(name));
    }
    return index;
}

// Runs before a transition is stored, so a throw leaves the controller as it was. Parameters must
// therefore be added before the transitions that test them.
void AnimatorController::CheckConditions(const std::vector<AnimatorCondition>& conditions) const
{
    for (const AnimatorCondition& condition : conditions) {
        const AnimatorControllerParameter* parameter = FindParameter(condition.parameter);
        if (parameter == nullptr) {
            throw std::invalid_argument(
                "the animator controller " + _name + " has no parameter " + condition.parameter);
        }
        if (parameter->type == AnimatorControllerParameterType::Trigger
            && condition.mode == AnimatorConditionMode::IfNot) {
            throw std::invalid_argument("the trigger " + condition.parameter + " can only be tested for being set");
        }
    }
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to,
    std::vector<AnimatorCondition> conditions, bool hasExitTime, float exitTime)
{
    const std::size_t source = RequireState(from);
    const std::size_t destination = RequireState(to);
    CheckConditions(conditions);
    if (conditions.empty() && !hasExitTime) {
        throw std::invalid_argument(
            "a transition from " + std::string(from) + " to " + std::string(to) + " needs a condition or an exit time");
    }
    // The destination is stored as an index, so taking the transition needs no search by name.
    _states[source].transitions.push_back(
        AnimatorStateTransition{destination, std::move(conditions), hasExitTime, exitTime, false});
}

void AnimatorController::AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
    bool canTransitionToSelf)
{
    const std::size_t destination = RequireState(to);
    CheckConditions(conditions);
    if (conditions.empty()) {
        throw std::invalid_argument("a transition from any state to " + std::string(to) + " needs a condition");
    }
    // The false and 1.0F mean no exit time: a transition from any state depends on its conditions
    // alone, hence the check above that there are some.
    _anyState.push_back(AnimatorStateTransition{destination, std::move(conditions), false, 1.0F, canTransitionToSelf});
}

} // namespace Engine
