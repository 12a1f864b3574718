/*
 * Keeps the sounds of a source as records with a start time, and works out from the game clock
 * whether each has ended, so no update per frame is needed. Play replaces the single main voice,
 * while PlayOneShot adds to a list beside it; both stamp the voice with a new serial. IsPlaying,
 * Time and ActiveVoices share one test for the end of a sound and so agree with each other.
 * Finished voices may stay stored until a later call drops them, and the queries leave them out.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

std::uint64_t NextSerial() noexcept
{
    // Main thread only, like every component call.
    static std::uint64_t serial = 0;
    // Counting starts at 1, so 0 remains the mark of a voice that was never started.
    return ++serial;
}

} // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other)
    , _clip(other._clip)
    , _output(other._output)
    , _loop(other._loop)
    , _mute(other._mute)
    , _playOnAwake(other._playOnAwake)
    , _volume(other._volume)
{
}

double AudioSource::Now() const { return GetWorld().GetTime().TimeSinceStart(); }

bool AudioSource::StillPlaying(const AudioVoice& voice, double now) const noexcept
{
    // An empty clip counts as finished even when looping, which also keeps its length from being
    // the divisor in Time.
    if (!voice.clip || voice.clip->Samples() == 0) {
        return false;
    }
    // The end is exclusive: a 2 second clip started at 10 still plays at 11.9 and is over at 12.
    return voice.loop || now - voice.startTime < static_cast<double>(voice.clip->Length());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == _clip) {
        return;
    }
    _main.reset();
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) noexcept
{
    _loop = loop;
    // The running voice has its own copy of the flag, so a change must reach it too.
    if (_main) {
        _main->loop = loop;
    }
}

void AudioSource::SetVolume(float volume) noexcept
{
    _volume = std::isnan(volume) ? 0.0F : std::clamp(volume, 0.0F, 1.0F);
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source: " + GetGameObject().Path());
        return;
    }
    // Dropping the old voice before the clip check means that Play without a clip ends the current
    // sound.
    _main.reset();
    if (!_clip) {
        return;
    }
    _main = AudioVoice{_clip, NextSerial(), Now(), 1.0F, _loop};
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source: " + GetGameObject().Path());
        return;
    }
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with no clip on " + GetGameObject().Path());
        return;
    }
    const double now = Now();
    // Finished one-shots are dropped here so a source that plays many does not keep them all.
    std::erase_if(_oneShots, [&](const AudioVoice& voice) { return !StillPlaying(voice, now); });
    // Only the lower end is limited here; EffectiveGain caps the final product.
    const float scale = std::isnan(volumeScale) ? 0.0F : std::max(volumeScale, 0.0F);
    _oneShots.push_back(AudioVoice{std::move(clip), NextSerial(), now, scale, false});
}

void AudioSource::Stop() noexcept
{
    _main.reset();
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const
{
    // An idle source answers without asking its world for the time.
    if (!_main && _oneShots.empty()) {
        return false;
    }
    const double now = Now();
    return (_main && StillPlaying(*_main, now))
        || std::any_of(_oneShots.begin(), _oneShots.end(),
            [&](const AudioVoice& voice) { return StillPlaying(voice, now); });
}

float AudioSource::Time() const
{
    if (!_main) {
        return 0.0F;
    }
    const AudioVoice& voice = *_main;
    const double now = Now();
    if (!StillPlaying(voice, now)) {
        return 0.0F;
    }
    const double elapsed = now - voice.startTime;
    const auto length = static_cast<double>(voice.clip->Length());
    // A 2 second loop that started 5 seconds ago is 1 second into its clip.
    return static_cast<float>(voice.loop ? std::fmod(elapsed, length) : elapsed);
}

std::vector<AudioVoice> AudioSource::ActiveVoices() const
{
    std::vector<AudioVoice> active;
    if (!_main && _oneShots.empty()) {
        return active;
    }
    const double now = Now();
    if (_main && StillPlaying(*_main, now)) {
        active.push_back(*_main);
    }
    for (const AudioVoice& voice : _oneShots) {
        if (StillPlaying(voice, now)) {
            active.push_back(voice);
        }
    }
    return active;
}

float AudioSource::EffectiveGain(const AudioVoice& voice) const noexcept
{
    if (_mute) {
        return 0.0F;
    }
    const float groupGain = _output ? _output->EffectiveGain() : 1.0F;
    // Capping only the product lets a boost make up for a low volume: 0.05 * 1 * 10 gives 0.5,
    // while 0.5 * 1 * 10 is cut to 1.
    return std::clamp(_volume * voice.volumeScale * groupGain, 0.0F, 1.0F);
}

void AudioSource::OnEnable()
{
    // Testing the clip here keeps Play from being called with nothing to start. Each call begins
    // the clip anew, since OnDisable has dropped the earlier voices.
    if (_playOnAwake && _clip) {
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Engine
