/*
 * Turns decibel settings on a tree of groups into one linear gain, and lets callers reach those
 * settings by name. The mixer owns its groups in a vector whose first entry is the master; parent
 * links and parameters are raw pointers to them, which stay valid because groups are added here
 * but not removed. A parameter writes straight to its group's decibel value. Gains are worked out
 * from the current values on each request, so a change needs no update of the groups below.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

float Decibels::ToGain(float decibels) noexcept
{
    // The negated comparison also catches a NaN, which would pass a plain "<=" test.
    if (!(decibels > Silent)) {
        return 0.0F;
    }
    // Every 20 dB is a factor of 10: -20 dB gives 0.1, and the cap of 20 dB gives 10.
    return std::pow(10.0F, std::min(decibels, Max) / 20.0F);
}

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : _mixer(&mixer), _name(std::move(name)), _parent(parent)
{
}

std::string AudioMixerGroup::Path() const { return _parent != nullptr ? _parent->Path() + "/" + _name : _name; }

void AudioMixerGroup::SetVolumeDecibels(float decibels) noexcept
{
    // A non-number would make every source of the group unpredictable; it counts as silence.
    _volumeDecibels = std::isnan(decibels) ? Decibels::Silent : std::clamp(decibels, Decibels::Silent, Decibels::Max);
}

float AudioMixerGroup::EffectiveGain() const noexcept
{
    float gain = 1.0F;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        // Gains multiply up the chain: -20 dB under a master at -20 dB gives 0.1 * 0.1 = 0.01, and
        // one silent group makes the result 0.
        gain *= Decibels::ToGain(group->_volumeDecibels);
    }
    return gain;
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name))
{
    // The master must stay at the front, where Master and AddGroup look for it.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name)
{
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup& group)
{
    // The aliasing handle shares the mixer's ownership, so a group handle keeps the whole mixer alive.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), &group);
}

bool AudioMixer::Owns(const AudioMixerGroup& group) const noexcept { return &group.GetAudioMixer() == this; }

std::shared_ptr<AudioMixerGroup> AudioMixer::Master() { return Share(*_groups.front()); }

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent)
{
    AudioMixerGroup* above = parent ? parent.get() : _groups.front().get();
    if (!Owns(*above)) {
        throw std::invalid_argument("the group " + above->Path() + " belongs to another mixer than " + _name);
    }
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), above));
    return Share(*_groups.back());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view nameOrPath)
{
    // Groups are searched in the order they were added, so the oldest of several with the same
    // name wins.
    for (const auto& group : _groups) {
        if (group->Name() == nameOrPath || group->Path() == nameOrPath) {
            return Share(*group);
        }
    }
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string name, const std::shared_ptr<AudioMixerGroup>& group)
{
    if (!group || !Owns(*group)) {
        throw std::invalid_argument("the parameter " + name + " must expose a group of the mixer " + _name);
    }
    // A stored shared handle would make the mixer own itself and never be freed, hence the raw
    // pointer. Exposing a name again redirects it to the new group.
    _volumeParameters[std::move(name)] = group.get();
}

bool AudioMixer::HasParameter(std::string_view name) const
{
    return _volumeParameters.find(name) != _volumeParameters.end();
}

bool AudioMixer::SetFloat(std::string_view name, float value)
{
    const auto found = _volumeParameters.find(name);
    if (found == _volumeParameters.end()) {
        return false;
    }
    // The setter clamps, so a value of 30 reads back as 20 through GetFloat.
    found->second->SetVolumeDecibels(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const
{
    const auto found = _volumeParameters.find(name);
    if (found == _volumeParameters.end()) {
        return false;
    }
    value = found->second->VolumeDecibels();
    return true;
}

} // namespace Engine
