#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class AudioClip;
class AudioMixerGroup;

// What a source is playing at one moment, as an audio back end mirrors it. Each start of a sound has
// its own serial, so a back end can tell a restart from a sound it already plays.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    std::uint64_t serial = 0;
    double startTime = 0.0;
    float volumeScale = 1.0F;
    bool loop = false;
};

// Plays clips on a game object. The source itself keeps what plays and for how long, in game time, so
// IsPlaying reads the same with or without a sound device: a sound plays for its clip's length (for ever
// when looping) from the moment it starts. An audio device, when there is one, makes it heard.
// A muted source still plays (and counts as playing); it is only not heard.
class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    // A copy takes the settings, not what the original is playing.
    AudioSource(const AudioSource& other);

    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const noexcept { return _clip; }
    // Changing the clip stops what the source plays with Play (one-shots go on), as engines do.
    void SetClip(std::shared_ptr<AudioClip> clip);
    [[nodiscard]] bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept;
    [[nodiscard]] bool Mute() const noexcept { return _mute; }
    void SetMute(bool mute) noexcept { _mute = mute; }
    [[nodiscard]] float Volume() const noexcept { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume) noexcept;
    [[nodiscard]] bool PlayOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) noexcept { _playOnAwake = playOnAwake; }
    [[nodiscard]] const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const noexcept { return _output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }

    // Starts the clip from its beginning (restarting it when it plays). Without a clip, or while the
    // source is not active and enabled, nothing plays.
    void Play();
    // Plays `clip` once over whatever the source plays, at `volumeScale` times the source's volume,
    // without changing the source's clip or looping.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0F);
    // Stops everything the source plays, one-shots included.
    void Stop() noexcept;

    [[nodiscard]] bool IsPlaying() const;
    // Seconds into the clip started with Play; 0 when it does not play.
    [[nodiscard]] float Time() const;

    // The sounds playing now, for audio back ends.
    [[nodiscard]] std::vector<AudioVoice> ActiveVoices() const;
    // How loud the source is heard: volume, mute and the mixer groups it goes through.
    [[nodiscard]] float EffectiveGain(const AudioVoice& voice) const noexcept;

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] double Now() const;
    [[nodiscard]] bool StillPlaying(const AudioVoice& voice, double now) const noexcept;

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
    float _volume = 1.0F;
    std::optional<AudioVoice> _main; // what Play started
    std::vector<AudioVoice> _oneShots;
};

} // namespace Engine
