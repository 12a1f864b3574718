#pragma once

#include "asset_generator/WavWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tools::AssetGenerator {

// Music ships compressed: Ogg Vorbis at this variable-bitrate quality (-0.1 … 1; 0.4 is about 128 kbit/s
// for stereo at 44.1 kHz), clear for the synthesised instruments at a tenth of the PCM size.
constexpr float MusicQuality = 0.4F;

// The bytes of an Ogg Vorbis file of the sound. The stream's serial number is fixed, so the same sound
// gives the same bytes. Samples beyond -1..1 are clipped and non-numbers become silence. Throws
// std::invalid_argument for a channel count other than 1 or 2 or a sample rate that is not positive, and
// std::runtime_error when the encoder refuses the settings.
[[nodiscard]] std::vector<std::uint8_t> EncodeOggVorbis(const AudioBuffer& audio, float quality = MusicQuality);

// Writes EncodeOggVorbis's bytes to the file; throws std::runtime_error when it cannot.
void WriteOggVorbis(const std::string& path, const AudioBuffer& audio, float quality = MusicQuality);

} // namespace Tools::AssetGenerator
