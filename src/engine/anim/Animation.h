#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The play state of one clip of a legacy Animation component.
class AnimationState final {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] const std::shared_ptr<AnimationClip>& Clip() const noexcept { return _clip; }
    [[nodiscard]] float Length() const noexcept;

    // Seconds into the clip; it keeps counting past the end while the clip loops.
    [[nodiscard]] float Time() const noexcept { return _time; }
    void SetTime(float time) noexcept { _time = time; }
    [[nodiscard]] float NormalizedTime() const noexcept;
    void SetNormalizedTime(float normalizedTime) noexcept;
    [[nodiscard]] float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }
    // Default takes the clip's own wrap mode, and then the component's.
    [[nodiscard]] WrapMode GetWrapMode() const noexcept { return _wrapMode; }
    void SetWrapMode(WrapMode mode) noexcept { _wrapMode = mode; }
    // An enabled state plays: time advances and its pose is written.
    [[nodiscard]] bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled) noexcept { _enabled = enabled; }
    [[nodiscard]] float Weight() const noexcept { return _weight; }
    void SetWeight(float weight) noexcept { _weight = weight; }

private:
    friend class Animation;

    std::string _name;
    std::shared_ptr<AnimationClip> _clip;
    float _time = 0.0F;
    float _speed = 1.0F;
    float _weight = 1.0F;
    WrapMode _wrapMode = WrapMode::Default;
    bool _enabled = false;
};

// The legacy way of animating: clips played by name on the object, without a state machine. One clip
// plays at a time; it advances after the frame's updates.
class Animation final : public Behaviour {
public:
    Animation() = default;
    // A copy has the same clips and settings, stopped at their start.
    Animation(const Animation& other);

    // The default clip; setting it also adds it under its own name.
    [[nodiscard]] const std::shared_ptr<AnimationClip>& Clip() const noexcept { return _clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip);
    // Adds (or replaces) the clip played under `name`.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    [[nodiscard]] std::size_t GetClipCount() const noexcept { return _states.size(); }
    // The state of the clip named `name`; null when there is none.
    [[nodiscard]] AnimationState* operator[](std::string_view name) const;

    [[nodiscard]] bool PlayAutomatically() const noexcept { return _playAutomatically; }
    void SetPlayAutomatically(bool play) noexcept { _playAutomatically = play; }
    // The wrap mode of clips that leave it to the component; Once when Default.
    [[nodiscard]] WrapMode GetWrapMode() const noexcept { return _wrapMode; }
    void SetWrapMode(WrapMode mode) noexcept { _wrapMode = mode; }

    // Plays the default clip, or the named one, stopping the others. A clip that already plays goes on
    // from where it is. False when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops and rewinds every clip, or the named one.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Writes the pose of every enabled clip at its current time, now.
    void Sample();
    [[nodiscard]] bool IsPlaying() const noexcept;
    [[nodiscard]] bool IsPlaying(std::string_view name) const;

    // One step of `deltaTime` seconds; the frame loop calls it in late update.
    void Advance(float deltaTime);

    void OnEnable() override;
    void LateUpdate() override;

private:
    [[nodiscard]] WrapMode EffectiveWrapMode(const AnimationState& state) const noexcept;
    [[nodiscard]] float SampleTime(const AnimationState& state) const noexcept;

    std::shared_ptr<AnimationClip> _clip;
    std::vector<std::unique_ptr<AnimationState>> _states;
    bool _playAutomatically = true;
    WrapMode _wrapMode = WrapMode::Default;
};

} // namespace Engine
