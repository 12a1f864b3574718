#pragma once

#include "asset_generator/WavWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace Tools::AssetGenerator {

// One sound file the generator writes, by its path under Resources/ (for example "AudioClips/UI_open.wav"):
// WAV for effects, which are played from memory, and Ogg Vorbis for music (".ogg"), which is streamed.
struct SoundAsset final {
    std::string path;
    std::function<AudioBuffer()> render;
};

// Interface sounds and game effects, in the clip folder "AudioClips".
[[nodiscard]] std::vector<SoundAsset> SoundEffects();

// The music clips, in "Music", as Ogg Vorbis.
[[nodiscard]] std::vector<SoundAsset> MusicClips();

// The music playlist: one list of clip names per track, in playing order.
[[nodiscard]] std::vector<std::vector<std::string>> MusicPlaylist();

} // namespace Tools::AssetGenerator
