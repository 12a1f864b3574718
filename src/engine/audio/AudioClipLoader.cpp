#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/ResourceStore.h"

namespace Engine {

void RegisterAudioClipLoader(ResourceStore& store)
{
    store.RegisterLoader<AudioClip>({".wav"},
        [](const std::filesystem::path& file) { return AudioClip::LoadWav(file); });
}

} // namespace Engine
