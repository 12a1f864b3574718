/*
 * Mirrors the world's sounding voices onto the mixer once per Sync call. Sync gathers the voices
 * the active sources want, keyed by serial, and hands the newest streamed one to the music stream.
 * It then halts channels whose voice is gone, starts voices it has not seen before and sets
 * volumes. _voices remembers which serials were already started, and _chunks caches decoded sounds
 * per clip for as long as the clip lives. The order inside Sync matters: old voices are dropped
 * before new ones look for a channel, and unused chunks are freed last.
 */
#include "engine/audio/SdlAudioOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Engine {
namespace {

constexpr int Frequency = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024;
constexpr int MixChannels = 32;

// The mixer is one per process.
bool mixerOpen = false;

} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error)
{
    if (mixerOpen) {
        error = "another audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, BufferFrames) != 0) {
        error = Mix_GetError();
        // No object exists yet whose destructor would do this, so the subsystem opened above is
        // given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(MixChannels);
    mixerOpen = true;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
}

SdlAudioOutput::~SdlAudioOutput()
{
    StopMusic();
    // Channels play straight from the chunks' memory, so everything is silenced before the chunks
    // are freed, and the mixer closes only after that.
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : _chunks) {
        if (entry.chunk != nullptr) {
            Mix_FreeChunk(entry.chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<AudioClip>& clip)
{
    const auto found = _chunks.find(clip.get());
    // The key is a bare address, so the weak pointer must confirm it is still the same clip. The
    // chunk returned may be null: that clip failed to load earlier and is not tried again.
    if (found != _chunks.end() && found->second.clip.lock() == clip) {
        return found->second.chunk;
    }
    if (found != _chunks.end()) {
        // A new clip at the address of one that is gone.
        if (found->second.chunk != nullptr) {
            Mix_FreeChunk(found->second.chunk);
        }
        _chunks.erase(found);
    }
    Mix_Chunk* chunk = nullptr;
    if (!clip->File().empty()) {
        // The mixer reads the file straight into its own format; the clip never holds the samples.
        chunk = Mix_LoadWAV(clip->File().string().c_str());
    } else {
        const std::vector<std::uint8_t> wav = clip->EncodeWav();
        // The stream reads from `wav` without copying it, so the vector has to live until the load
        // returns. The 1 makes the mixer close the stream itself.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (chunk == nullptr) {
        // Remembered as failed, so the error is reported once per clip and not every time it plays.
        Debug::LogError("The sound " + clip->Name() + " cannot be played: " + Mix_GetError());
    }
    _chunks.emplace(clip.get(), Chunk{clip, chunk});
    return chunk;
}

void SdlAudioOutput::FreeUnusedChunks()
{
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        if (it->second.clip.expired()) {
            if (it->second.chunk != nullptr) {
                Mix_FreeChunk(it->second.chunk);
            }
            it = _chunks.erase(it);
        } else {
            ++it;
        }
    }
}

// The mixer may hand a new sound the channel of one that ended after Sync last checked it. The
// older serial must let go of the channel, or it would later halt the newcomer or set its volume.
void SdlAudioOutput::ReleaseChannel(int channel)
{
    for (auto& [serial, owned] : _voices) {
        if (owned == channel) {
            owned = -1;
        }
    }
}

void SdlAudioOutput::StopMusic() noexcept
{
    if (_music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
    _musicSerial = 0;
}

void SdlAudioOutput::SyncMusic(const AudioSource* source, const AudioVoice* voice)
{
    if (voice == nullptr) {
        StopMusic();
        return;
    }
    // A different serial means a new start, even of the same clip, so the stream is reopened from
    // the beginning. An unchanged serial only has its volume updated.
    if (voice->serial != _musicSerial) {
        StopMusic();
        _musicSerial = voice->serial;
        _music = Mix_LoadMUS(voice->clip->File().string().c_str());
        if (_music == nullptr) {
            // The serial stays, so a clip that cannot be opened is reported once per start, not per frame.
            Debug::LogError("The music " + voice->clip->Name() + " cannot be played: " + Mix_GetError());
            return;
        }
        if (Mix_PlayMusic(_music, voice->loop ? -1 : 0) != 0) {
            Debug::LogError("The music " + voice->clip->Name() + " cannot be played: " + Mix_GetError());
            return;
        }
    }
    if (_music != nullptr) {
        // The gain is scaled to the mixer's range of 0 to 128, so a gain of 0.5 gives 64.
        Mix_VolumeMusic(static_cast<int>(std::lround(source->EffectiveGain(*voice) * MIX_MAX_VOLUME)));
    }
}

void SdlAudioOutput::Sync(World& world)
{
    struct Wanted {
        AudioSource* source;
        AudioVoice voice;
    };
    std::unordered_map<std::uint64_t, Wanted> wanted;
    const AudioSource* musicSource = nullptr;
    std::optional<AudioVoice> music;
    for (AudioSource* source : world.FindObjectsOfType<AudioSource>()) {
        if (!source->IsActiveAndEnabled()) {
            continue;
        }
        for (AudioVoice& voice : source->ActiveVoices()) {
            if (voice.clip->Streamed()) {
                // The newest start wins the one stream.
                if (!music || voice.serial > music->serial) {
                    musicSource = source;
                    music = std::move(voice);
                }
                continue;
            }
            const std::uint64_t serial = voice.serial;
            wanted.emplace(serial, Wanted{source, std::move(voice)});
        }
    }
    SyncMusic(musicSource, music ? &*music : nullptr);

    for (auto it = _voices.begin(); it != _voices.end();) {
        const int channel = it->second;
        if (!wanted.contains(it->first)) {
            if (channel >= 0) {
                Mix_HaltChannel(channel);
            }
            it = _voices.erase(it);
            continue;
        }
        // Still wanted by its source but finished on the device. The entry stays with -1, since
        // erasing it would make the loop below start the sound again.
        if (channel >= 0 && Mix_Playing(channel) == 0) {
            it->second = -1;
        }
        ++it;
    }

    for (auto& [serial, entry] : wanted) {
        auto found = _voices.find(serial);
        if (found == _voices.end()) {
            Mix_Chunk* chunk = ChunkFor(entry.voice.clip);
            int channel = chunk != nullptr ? Mix_PlayChannel(-1, chunk, entry.voice.loop ? -1 : 0) : -1;
            if (channel >= 0) {
                ReleaseChannel(channel);
            }
            // Stored even when the channel is -1: with all 32 channels busy, a further sound is
            // given up for good instead of starting late.
            found = _voices.emplace(serial, channel).first;
        }
        if (found->second >= 0) {
            const float gain = entry.source->EffectiveGain(entry.voice);
            Mix_Volume(found->second, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
        }
    }
    // Clips of wanted voices are still held by `wanted` here, so only chunks whose clip has no
    // owner left are freed.
    FreeUnusedChunks();
}

std::size_t SdlAudioOutput::PlayingVoiceCount() const
{
    const auto channels = static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(),
        [](const auto& entry) { return entry.second >= 0 && Mix_Playing(entry.second) != 0; }));
    return channels + (_music != nullptr && Mix_PlayingMusic() != 0 ? 1 : 0);
}

} // namespace Engine
