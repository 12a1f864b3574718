#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tools::AssetGenerator {

// Interleaved float samples, nominally in -1..1.
struct AudioBuffer final {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;

    [[nodiscard]] std::size_t Frames() const noexcept
    {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    [[nodiscard]] double Seconds() const noexcept { return static_cast<double>(Frames()) / sampleRate; }
};

// The bytes of a RIFF/WAVE file with 16-bit PCM samples. Samples beyond -1..1 are clipped and
// non-numbers become silence. Throws std::invalid_argument for a channel count other than 1 or 2,
// a sample rate that is not positive, or sample data that is not whole frames.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(const AudioBuffer& audio);

// Writes EncodeWav's bytes to the file; throws std::runtime_error when it cannot.
void WriteWav(const std::string& path, const AudioBuffer& audio);

// Writes encoded sound bytes to a file, replacing it; throws std::runtime_error when it cannot.
void WriteSoundFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace Tools::AssetGenerator
