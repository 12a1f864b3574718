#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
// Declared as SDL_mixer declares it, reserved name and all, so the two declarations agree.
typedef struct _Mix_Music Mix_Music; // NOLINT(modernize-use-using,bugprone-reserved-identifier)

namespace Engine {

class AudioClip;
class AudioSource;
struct AudioVoice;
class World;

// The SDL_mixer side of the audio device: one open mixer, a chunk per clip in use, a channel per sound.
// Streamed clips (music) go to the mixer's one music stream instead, decoded from their file as they
// play; a second streamed sound at the same time replaces the first.
class SdlAudioOutput final {
public:
    // Opens SDL's audio and the mixer; null with `error` set when that fails.
    [[nodiscard]] static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Sync(World& world);
    [[nodiscard]] std::size_t PlayingVoiceCount() const;

private:
    SdlAudioOutput() = default;

    struct Chunk {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    void FreeUnusedChunks();
    void ReleaseChannel(int channel);
    // Starts or follows the one streamed sound wanted now, or stops the stream when none is.
    void SyncMusic(const AudioSource* source, const AudioVoice* voice);
    void StopMusic() noexcept;

    std::unordered_map<const AudioClip*, Chunk> _chunks;
    // Channel per sound serial; -1 once the sound ended on the device or found no free channel, so that
    // it is not started a second time.
    std::unordered_map<std::uint64_t, int> _voices;
    Mix_Music* _music = nullptr;
    // The serial of the sound on the music stream; 0 for none.
    std::uint64_t _musicSerial = 0;
};

} // namespace Engine
