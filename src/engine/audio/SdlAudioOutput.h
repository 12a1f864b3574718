#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace Engine {

class AudioClip;
class World;

// The SDL_mixer side of the audio device: one open mixer, a chunk per clip in use, a channel per sound.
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

    std::unordered_map<const AudioClip*, Chunk> _chunks;
    // Channel per sound serial; -1 once the sound ended on the device or found no free channel, so that
    // it is not started a second time.
    std::unordered_map<std::uint64_t, int> _voices;
};

} // namespace Engine
