/*
 * Hands files with the exact extension ".ogg" to the streaming Vorbis reader and all other paths
 * to the WAV reader.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/ResourceStore.h"

namespace Engine {

void RegisterAudioClipLoader(ResourceStore& store)
{
    store.RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const std::filesystem::path& file) {
        return file.extension() == ".ogg" ? AudioClip::LoadOggVorbis(file) : AudioClip::LoadWav(file);
    });
}

} // namespace Engine
