/*
 * Connects a world's rendering signal to the SDL output, so that each signal passes the world on
 * to be mirrored, and treats a missing output as the null back end.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

#include <string>

namespace Engine {

AudioDevice::AudioDevice(World& world, AudioBackend requested) : _world(&world)
{
    if (requested == AudioBackend::Sdl) {
        std::string error;
        // On failure _sdl stays null, and the other methods test that pointer instead of a
        // separate flag.
        _sdl = SdlAudioOutput::Open(error);
        if (!_sdl) {
            Debug::LogWarning("The audio device could not be opened (" + error + "); the game goes on without sound");
        }
    }
    _rendering = world.Rendering.Connect([this] { Sync(); });
}

AudioDevice::~AudioDevice()
{
    // The connected handler captures this, so it must be cut off before the members go away.
    _rendering.Disconnect();
    LeaveWorlds();
}

void AudioDevice::OnWorldDestroyed(World& world) noexcept
{
    if (&world == _world) {
        _rendering.Disconnect();
        _world = nullptr;
    }
}

AudioBackend AudioDevice::Backend() const noexcept { return _sdl ? AudioBackend::Sdl : AudioBackend::Null; }

std::size_t AudioDevice::PlayingVoiceCount() const { return _sdl ? _sdl->PlayingVoiceCount() : 0; }

void AudioDevice::Sync()
{
    if (_sdl && _world != nullptr) {
        _sdl->Sync(*_world);
    }
}

} // namespace Engine
