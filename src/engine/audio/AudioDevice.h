#pragma once

#include "engine/core/Connection.h"
#include "engine/core/WorldService.h"

#include <cstddef>
#include <memory>

namespace Engine {

class World;
class SdlAudioOutput;

enum class AudioBackend { Sdl, Null };

// Makes a world's audio sources heard. The sources keep what plays (see AudioSource); each frame, after
// late update, the device mirrors them onto SDL_mixer channels: new sounds start, stopped ones halt,
// volumes follow mute, source volume and mixer groups. The null back end keeps nothing and plays nothing,
// which is all a headless run needs.
//
// Owned by whoever runs the frame loop and set on the world as a service; either may go first. Only one
// SDL device can be open in a process; asking for a second one gives the null back end.
class AudioDevice final : public WorldService {
public:
    // When the SDL device cannot be opened (no sound card, no driver), the device falls back to the null
    // back end with one warning and the game goes on.
    AudioDevice(World& world, AudioBackend requested);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    [[nodiscard]] AudioBackend Backend() const noexcept;
    // How many sounds the back end is playing right now, the music stream included; always 0 for the null
    // back end.
    [[nodiscard]] std::size_t PlayingVoiceCount() const;
    // Mirrors the sources now; the world's frame does it after late update. Once the world is gone there
    // is nothing to mirror.
    void Sync();

private:
    void OnWorldDestroyed(World& world) noexcept override;

    World* _world;
    std::unique_ptr<SdlAudioOutput> _sdl;
    Connection _rendering;
};

} // namespace Engine
