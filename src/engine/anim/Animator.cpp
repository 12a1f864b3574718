/*
 * Runs a one-layer state machine of animation clips on a game object. LateUpdate hands the frame
 * time to Advance, which moves the state's clock, sends the clip events it passed, tries the
 * transitions, and then samples the clip of whichever state is current. Parameters are the
 * animator's own copies of the controller's, set by name and tested by the transitions. States are
 * entered through Enter, whose entry count lets Advance notice that an event handler changed the
 * state.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// Lets callers give a state's full name: "Base Layer.Run" becomes "Run". Any other prefix stays
// part of the name.
std::string_view StripLayer(std::string_view name)
{
    constexpr std::string_view prefix = "Base Layer.";
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

const char* TypeName(AnimatorControllerParameterType type)
{
    return type == AnimatorControllerParameterType::Trigger ? "trigger" : "bool";
}

} // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const noexcept
{
    // An empty name means that no state is playing, and that matches nothing, not even an empty
    // query.
    return !name.empty() && StripLayer(stateName) == name;
}

bool AnimatorStateInfo::IsTag(std::string_view stateTag) const noexcept { return tag == stateTag; }

// Copies the settings only. The parameters, the current state and its time are not taken over.
Animator::Animator(const Animator& other)
    : Behaviour(other)
    , _controller(other._controller)
    , _keepStateOnDisable(other._keepStateOnDisable)
    , _speed(other._speed)
    , _updateMode(other._updateMode)
{
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller)
{
    // Setting the same controller again must not restart the current state.
    if (controller == _controller) {
        return;
    }
    // Rebind clears the parameters, so the old values have to be moved out first.
    std::vector<Parameter> previous = std::move(_parameters);
    _controller = std::move(controller);
    Rebind();
    for (Parameter& parameter : _parameters) {
        // A value carries over only if both name and type match; a trigger does not pass its value
        // to a bool of the same name.
        const auto kept = std::find_if(previous.begin(), previous.end(),
            [&](const Parameter& old) { return old.name == parameter.name && old.type == parameter.type; });
        if (kept != previous.end()) {
            parameter.value = kept->value;
        }
    }
}

// Returns to the controller's defaults, dropping all parameter values and the current state.
// Without a controller the animator ends up with no parameters and no state, yet counts as
// initialized.
void Animator::Rebind()
{
    _parameters.clear();
    _state = AnimatorController::NoState;
    _stateTime = 0.0;
    _initialized = true;
    if (!_controller) {
        return;
    }
    const AnimatorController& machine = _controller->StateMachine();
    for (const AnimatorControllerParameter& parameter : machine.Parameters()) {
        _parameters.push_back(Parameter{parameter.name, parameter.type, parameter.defaultBool});
    }
    if (machine.DefaultState() != AnimatorController::NoState) {
        Enter(machine.DefaultState(), 0.0);
    }
}

// Finds by name first and checks the type after, so that a wrong type gets its own warning.
// Callers must handle null. The pointer is into _parameters and is good only until the next
// Rebind.
Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorControllerParameterType type,
    const char* operation)
{
    const auto found = std::find_if(_parameters.begin(), _parameters.end(),
        [&](const Parameter& p) { return p.name == name; });
    if (found == _parameters.end()) {
        Debug::LogWarning(std::string(operation) + ": parameter '" + std::string(name) + "' does not exist on "
            + GetGameObject().Path());
        return nullptr;
    }
    if (found->type != type) {
        Debug::LogWarning(std::string(operation) + ": parameter '" + std::string(name) + "' is a "
            + TypeName(found->type) + ", not a " + TypeName(type) + ", on " + GetGameObject().Path());
        return nullptr;
    }
    return &*found;
}

// The trigger stays set until a transition that names it is taken, ResetTrigger clears it or
// Rebind restores the default. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name)
{
    if (Parameter* parameter = FindParameter(name, AnimatorControllerParameterType::Trigger, "SetTrigger")) {
        parameter->value = true;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (Parameter* parameter = FindParameter(name, AnimatorControllerParameterType::Trigger, "ResetTrigger")) {
        parameter->value = false;
    }
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (Parameter* parameter = FindParameter(name, AnimatorControllerParameterType::Bool, "SetBool")) {
        parameter->value = value;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    // The lookup is shared with the setters and so is not const; nothing is changed through it
    // here.
    const Parameter* parameter = const_cast<Animator*>(this)->FindParameter(name, AnimatorControllerParameterType::Bool,
        "GetBool");
    return parameter != nullptr && parameter->value;
}

bool Animator::HasState(std::string_view stateName) const
{
    return _controller && _controller->StateMachine().FindState(StripLayer(stateName)) != AnimatorController::NoState;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    // Both -1 and 0 select the single layer.
    if (layer != -1 && layer != 0) {
        Debug::LogWarning(
            "Animator.Play: layer " + std::to_string(layer) + " does not exist on " + GetGameObject().Path());
        return;
    }
    const std::size_t state = _controller ? _controller->StateMachine().FindState(StripLayer(stateName))
                                          : AnimatorController::NoState;
    if (state == AnimatorController::NoState) {
        Debug::LogWarning(
            "Animator.Play: state '" + std::string(stateName) + "' could not be found on " + GetGameObject().Path());
        return;
    }
    // Keeps the first OnEnable from rebinding over the state chosen here, when the animator keeps
    // its state on disable.
    _initialized = true;
    Enter(state, 0.0);
    // Must follow Enter, since CurrentLength depends on the new state. A normalized time of 0.5 in
    // a clip of 2 s starts at 1 s; negative times start at 0.
    _stateTime = std::max(0.0F, normalizedTime) * CurrentLength();
}

std::shared_ptr<AnimationClip> Animator::CurrentClip() const
{
    if (!_controller || _state == AnimatorController::NoState) {
        return nullptr;
    }
    // The clip is resolved on each call rather than cached, so a clip swapped in the controller is
    // picked up.
    return _controller->ResolveClip(_controller->StateMachine().States()[_state].motion);
}

double Animator::CurrentLength() const
{
    // A state without a clip still passes time, as if its clip lasted a second.
    const auto clip = CurrentClip();
    const double length = clip ? clip->Length() : 0.0;
    return length > 0.0 ? length : 1.0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const
{
    // Unlike Play, this does not accept -1.
    if (layerIndex != 0) {
        throw std::out_of_range("the animator has one layer; layer " + std::to_string(layerIndex) + " does not exist");
    }
    AnimatorStateInfo info;
    if (!_controller || _state == AnimatorController::NoState) {
        return info;
    }
    const AnimatorState& state = _controller->StateMachine().States()[_state];
    const double length = CurrentLength();
    info.name = state.name;
    info.tag = state.tag;
    // The time is not wrapped: 3 s into a clip of 2 s gives 1.5, for looping states too.
    info.normalizedTime = static_cast<float>(_stateTime / length);
    info.length = static_cast<float>(length);
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

// Restarts the clock even when the state is already current. It writes nothing to the object; the
// next sampling in Advance does. _eventsFromStart makes the next step count an event lying exactly
// at the starting time.
void Animator::Enter(std::size_t state, double time)
{
    _state = state;
    _stateTime = time;
    _eventsFromStart = true;
    ++_entries;
}

// All conditions must hold, so a transition without conditions always passes and depends on its
// exit time alone. An unknown parameter fails the transition, whatever value was wanted.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const
{
    for (const AnimatorCondition& condition : transition.conditions) {
        const auto found = std::find_if(_parameters.begin(), _parameters.end(),
            [&](const Parameter& p) { return p.name == condition.parameter; });
        if (found == _parameters.end()) {
            return false;
        }
        const bool wanted = condition.mode == AnimatorConditionMode::If;
        if (found->value != wanted) {
            return false;
        }
    }
    return true;
}

// Uses up the triggers that the transition names, so one SetTrigger does not fire again on the
// next step. Bools keep their value.
void Animator::Take(const AnimatorStateTransition& transition)
{
    for (const AnimatorCondition& condition : transition.conditions) {
        for (Parameter& parameter : _parameters) {
            if (parameter.name == condition.parameter && parameter.type == AnimatorControllerParameterType::Trigger) {
                parameter.value = false;
            }
        }
    }
    Enter(transition.destination, 0.0);
}

// Takes at most one transition: the first that holds, with those from any state tried before the
// current state's own. Needs a controller and a current state.
bool Animator::EvaluateTransitions()
{
    const AnimatorController& machine = _controller->StateMachine();
    for (const AnimatorStateTransition& transition : machine.AnyStateTransitions()) {
        // Otherwise a bool that stays true would restart its destination on every step.
        if (transition.destination == _state && !transition.canTransitionToSelf) {
            continue;
        }
        if (ConditionsHold(transition)) {
            Take(transition);
            return true;
        }
    }
    // Counts from entry and is not wrapped, so in a looping state an exit time of 0.75 is still
    // met at 1.2, in the second pass.
    const double normalized = _stateTime / CurrentLength();
    for (const AnimatorStateTransition& transition : machine.States()[_state].transitions) {
        // The tolerance absorbs single-precision frame times that add up to a hair less than the clip.
        if (transition.hasExitTime && normalized + 1e-5 < static_cast<double>(transition.exitTime)) {
            continue;
        }
        if (ConditionsHold(transition)) {
            Take(transition);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float deltaTime)
{
    if (!_controller || _state == AnimatorController::NoState) {
        return;
    }
    const AnimatorState& state = _controller->StateMachine().States()[_state];
    // The clip is held for the whole step: an event handler may swap the controller's clips.
    const std::shared_ptr<AnimationClip> clip = CurrentClip();
    const double from = _stateTime;
    // Both speeds scale the step: a frame of 0.1 s at state speed 2 and animator speed 0.5
    // advances 0.1 s. A negative product runs backwards, stops at 0 and sends no events.
    const double to = from + static_cast<double>(deltaTime) * state.speed * _speed;
    _stateTime = std::max(0.0, to);
    // Read and cleared before any handler runs, so that a handler calling Play can set it again
    // for the next step.
    const bool fromStart = _eventsFromStart;
    _eventsFromStart = false;

    if (clip && !clip->Events().empty() && to > from) {
        std::vector<const AnimationEvent*> events;
        clip->EventsBetween(from, to, fromStart, state.loop, events);
        // Enter raises the count even when it re-enters the same state, which comparing _state
        // would miss.
        const std::uint64_t entries = _entries;
        // Tested first after each handler, because the other checks read members of an animator
        // that may be gone.
        const Ref<Animator> self(this);
        for (const AnimationEvent* event : events) {
            SendAnimationEvent(GetGameObject(), *event, *clip);
            // A handler that destroyed, stopped or redirected the animator ends this step.
            if (!self || _entries != entries || !_controller || !IsActiveAndEnabled()) {
                return;
            }
        }
    }

    // Runs before sampling, so a transition shows the new state's first pose in this same step. A
    // further transition waits for the next one.
    EvaluateTransitions();

    // The clip and state are fetched again, as a handler or a transition may have replaced those
    // used above.
    if (const auto shown = CurrentClip()) {
        const AnimatorState& current = _controller->StateMachine().States()[_state];
        const double length = shown->Length();
        double at = _stateTime;
        if (length > 0.0) {
            // The state's loop flag decides here, not the clip's wrap mode. _stateTime itself
            // stays unwrapped, as exit times need it.
            at = current.loop ? std::fmod(_stateTime, length) : std::min(_stateTime, length);
        }
        shown->SampleAnimation(GetGameObject(), static_cast<float>(at), _pose);
    }
}

void Animator::OnEnable()
{
    // The first enable binds unless Play or a controller change already has and the state is to be
    // kept; without that setting, every enable starts over from the defaults.
    if (!_initialized || !_keepStateOnDisable) {
        Rebind();
    }
}

void Animator::LateUpdate()
{
    const Time& time = GetWorld().GetTime();
    Advance(_updateMode == UpdateMode::UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

} // namespace Engine
