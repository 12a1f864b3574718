#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

// Volume in decibels as mixers expose it: 0 dB is full volume, -80 dB and below is silence, +20 dB the
// most a group may add.
namespace Decibels {
inline constexpr float Silent = -80.0F;
inline constexpr float Max = 20.0F;
[[nodiscard]] float ToGain(float decibels) noexcept;
} // namespace Decibels

// A group of a mixer that sources play through. Its volume scales everything routed to it and to the
// groups below it. Groups belong to their mixer; a handle to a group keeps its mixer alive.
class AudioMixerGroup final {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] AudioMixer& GetAudioMixer() const noexcept { return *_mixer; }
    [[nodiscard]] AudioMixerGroup* Parent() const noexcept { return _parent; }
    // "Master/Sounds": the names from the mixer's top group down to this one.
    [[nodiscard]] std::string Path() const;

    [[nodiscard]] float VolumeDecibels() const noexcept { return _volumeDecibels; }
    // Clamped to Decibels::Silent..Decibels::Max.
    void SetVolumeDecibels(float decibels) noexcept;
    // The linear gain of this group and all groups above it.
    [[nodiscard]] float EffectiveGain() const noexcept;

private:
    AudioMixer* _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    float _volumeDecibels = 0.0F;
};

// A mixer asset: a tree of groups under "Master", and parameters exposed by name that scripts set.
// Create it with Create (it hands out handles to its groups that keep it alive).
class AudioMixer final : public std::enable_shared_from_this<AudioMixer> {
public:
    [[nodiscard]] static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> Master();
    // Adds a group below `parent` (the master group when none is given). Throws std::invalid_argument for
    // a parent of another mixer.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
        const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    // The first group whose name or path ("Master/Sounds") equals `nameOrPath`; null when none does.
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view nameOrPath);

    // Exposes the volume of `group` as the parameter `name`. Throws std::invalid_argument for a group of
    // another mixer.
    void ExposeVolume(std::string name, const std::shared_ptr<AudioMixerGroup>& group);
    [[nodiscard]] bool HasParameter(std::string_view name) const;
    // Sets an exposed parameter; false (and nothing changes) when no parameter has that name.
    bool SetFloat(std::string_view name, float value);
    // Reads an exposed parameter into `value`; false (and `value` untouched) when no parameter has that name.
    bool GetFloat(std::string_view name, float& value) const;

private:
    explicit AudioMixer(std::string name);
    [[nodiscard]] bool Owns(const AudioMixerGroup& group) const noexcept;
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup& group);

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, AudioMixerGroup*, std::less<>> _volumeParameters;
};

} // namespace Engine
