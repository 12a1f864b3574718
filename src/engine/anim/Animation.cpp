/*
 * Plays clips by name on a game object, with one state per name holding time, speed, weight and an
 * enabled flag. Play enables one state and stops the others; LateUpdate then calls Advance, which
 * moves each enabled state on, writes its pose and last sends the events passed on the way. The
 * time kept in a state is raw and may lie outside the clip; SampleTime folds or clamps it through
 * the wrap mode just before sampling. Event handlers can change the component in mid-step, so
 * Advance rechecks it after each one.
 */
#include "engine/anim/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace Engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : _name(std::move(name)), _clip(std::move(clip))
{
}

float AnimationState::Length() const noexcept { return _clip ? _clip->Length() : 0.0F; }

// Not limited to 0..1: a looping clip of 2 seconds at time 3 gives 1.5. An empty or missing clip
// gives 0 rather than a division by zero.
float AnimationState::NormalizedTime() const noexcept
{
    const float length = Length();
    return length > 0.0F ? _time / length : 0.0F;
}

void AnimationState::SetNormalizedTime(float normalizedTime) noexcept { _time = normalizedTime * Length(); }

Animation::Animation(const Animation& other)
    : Behaviour(other), _clip(other._clip), _playAutomatically(other._playAutomatically), _wrapMode(other._wrapMode)
{
    // States are owned singly, so each is rebuilt, while the clip itself is shared by both
    // components.
    for (const auto& state : other._states) {
        auto copy = std::make_unique<AnimationState>(state->_name, state->_clip);
        copy->_speed = state->_speed;
        copy->_weight = state->_weight;
        copy->_wrapMode = state->_wrapMode;
        _states.push_back(std::move(copy));
    }
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip)
{
    _clip = clip;
    // A state already under that name is left alone and keeps its time, speed and weight.
    if (_clip && (*this)[_clip->Name()] == nullptr) {
        AddClip(_clip, _clip->Name());
    }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name)
{
    if (!clip) {
        return;
    }
    // Replacing swaps the clip inside the existing state, so pointers to the state stay good and
    // its speed, weight and enabled flag carry over; only the time starts again.
    if (AnimationState* existing = (*this)[name]) {
        existing->_clip = std::move(clip);
        existing->_time = 0.0F;
        return;
    }
    _states.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::RemoveClip(std::string_view name)
{
    std::erase_if(_states, [&](const auto& state) { return state->_name == name; });
}

AnimationState* Animation::operator[](std::string_view name) const
{
    const auto found = std::find_if(_states.begin(), _states.end(),
        [&](const auto& state) { return state->_name == name; });
    return found != _states.end() ? found->get() : nullptr;
}

// Looks the default clip up by name, so it returns false once RemoveClip has taken that name out.
bool Animation::Play() { return _clip && Play(_clip->Name()); }

bool Animation::Play(std::string_view name)
{
    AnimationState* chosen = (*this)[name];
    if (chosen == nullptr) {
        return false;
    }
    // Only playing states are rewound; a stopped one keeps a time set on it by SetTime. The chosen
    // state's time is not touched either, which lets a playing clip go on.
    for (const auto& state : _states) {
        if (state.get() != chosen && state->_enabled) {
            state->_enabled = false;
            state->_time = 0.0F;
        }
    }
    chosen->_enabled = true;
    chosen->_weight = 1.0F;
    return true;
}

void Animation::Stop()
{
    for (const auto& state : _states) {
        state->_enabled = false;
        state->_time = 0.0F;
    }
}

void Animation::Stop(std::string_view name)
{
    if (AnimationState* state = (*this)[name]) {
        state->_enabled = false;
        state->_time = 0.0F;
    }
}

void Animation::Rewind()
{
    for (const auto& state : _states) {
        state->_time = 0.0F;
    }
}

void Animation::Rewind(std::string_view name)
{
    if (AnimationState* state = (*this)[name]) {
        state->_time = 0.0F;
    }
}

bool Animation::IsPlaying() const noexcept
{
    return std::any_of(_states.begin(), _states.end(), [](const auto& state) { return state->_enabled; });
}

bool Animation::IsPlaying(std::string_view name) const
{
    const AnimationState* state = (*this)[name];
    return state != nullptr && state->_enabled;
}

// The first setting that is not Default wins: state, then clip, then component, then Once. A Loop
// clip under a PingPong component loops unless its state says otherwise.
WrapMode Animation::EffectiveWrapMode(const AnimationState& state) const noexcept
{
    if (state._wrapMode != WrapMode::Default) {
        return state._wrapMode;
    }
    if (state._clip && state._clip->GetWrapMode() != WrapMode::Default) {
        return state._clip->GetWrapMode();
    }
    return _wrapMode != WrapMode::Default ? _wrapMode : WrapMode::Once;
}

// For a length of 2 and a time of 2.5, Loop samples at 0.5, PingPong at 1.5 on the way back, and
// the other modes hold the end at 2.
float Animation::SampleTime(const AnimationState& state) const noexcept
{
    const float length = state.Length();
    if (length <= 0.0F) {
        return 0.0F;
    }
    switch (EffectiveWrapMode(state)) {
    case WrapMode::Loop: return Mathf::Repeat(state._time, length);
    case WrapMode::PingPong: return Mathf::PingPong(state._time, length);
    default: return std::clamp(state._time, 0.0F, length);
    }
}

void Animation::Sample()
{
    // States enabled together through SetEnabled are applied in list order, each blending over
    // what the one before wrote.
    for (const auto& state : _states) {
        if (state->_enabled && state->_clip) {
            state->_clip->Evaluate(SampleTime(*state)).Apply(GetGameObject(), std::clamp(state->_weight, 0.0F, 1.0F));
        }
    }
}

void Animation::Advance(float deltaTime)
{
    // Tells after each event whether a handler destroyed this component; no member may be touched
    // once it has.
    const Ref<Animation> self(this);
    // Goes by index because a handler may add or remove states, which would invalidate iterators.
    for (std::size_t i = 0; i < _states.size(); ++i) {
        AnimationState& state = *_states[i];
        if (!state._enabled || !state._clip) {
            continue;
        }
        // The clip is held for the step: an event handler may remove it from the component.
        const std::shared_ptr<AnimationClip> clip = state._clip;
        const float from = state._time;
        state._time += deltaTime * state._speed;
        const float length = clip->Length();
        const WrapMode mode = EffectiveWrapMode(state);
        const bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
        // Sampled before the reset below, so a Once clip leaves its last pose on the object and
        // not its first.
        clip->Evaluate(SampleTime(state)).Apply(GetGameObject(), std::clamp(state._weight, 0.0F, 1.0F));
        const bool ended = mode == WrapMode::Once && state._time >= length;
        const float to = state._time;
        // The state is stopped before its events go out, so a handler that plays the clip again is
        // not undone afterwards. `to` keeps the time reached, which the reset would erase.
        if (ended) {
            state._enabled = false;
            state._time = 0.0F;
        }
        // A state that stands still or runs backwards sends no events.
        if (!clip->Events().empty() && to > from) {
            std::vector<const AnimationEvent*> events;
            // The start of the window counts only at time 0, so an event at 0 fires on the first
            // step; later windows leave out their start, which the step before already covered.
            clip->EventsBetween(from, to, from == 0.0F, repeats, events);
            for (const AnimationEvent* event : events) {
                SendAnimationEvent(GetGameObject(), *event, *clip);
                if (!self || !IsActiveAndEnabled()) {
                    return;
                }
            }
        }
        if (i >= _states.size()) {
            return;
        }
    }
}

void Animation::OnEnable()
{
    if (_playAutomatically && _clip) {
        Play();
    }
}

void Animation::LateUpdate() { Advance(GetWorld().GetTime().DeltaTime()); }

} // namespace Engine
