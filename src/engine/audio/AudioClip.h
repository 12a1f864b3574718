#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound held in memory as interleaved 16-bit samples, one or two channels. Clips are assets: shared,
// never changed after loading, and named after their file.
class AudioClip final {
public:
    static constexpr int MaxFrequency = 384000;

    // Throws std::invalid_argument for a channel count other than 1 or 2, a frequency outside
    // 1..MaxFrequency, or sample data that is not whole frames.
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    // A silent clip of the given length in sample frames, as engines create clips from code.
    [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, std::size_t lengthSamples, int channels,
        int frequency);

    // Reads a RIFF/WAVE file's bytes: PCM of 8, 16, 24 or 32 bits, or 32-bit float, mono or stereo.
    // Throws std::invalid_argument naming what is wrong for bytes that are no such file; a data chunk cut
    // short keeps the whole frames that are there.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);
    // Reads a WAV file; the clip is named after the file without its extension. Throws std::runtime_error
    // when the file cannot be read, std::invalid_argument when it is no WAV file.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] int Channels() const noexcept { return _channels; }
    [[nodiscard]] int Frequency() const noexcept { return _frequency; }
    // The length in sample frames (one sample per channel).
    [[nodiscard]] std::size_t Samples() const noexcept { return _data.size() / static_cast<std::size_t>(_channels); }
    // The length in seconds.
    [[nodiscard]] float Length() const noexcept;
    [[nodiscard]] const std::vector<std::int16_t>& Data() const noexcept { return _data; }

    // The clip as the bytes of a 16-bit PCM WAV file, the form the mixer library takes clips in.
    [[nodiscard]] std::vector<std::uint8_t> EncodeWav() const;

private:
    std::string _name;
    int _channels;
    int _frequency;
    std::vector<std::int16_t> _data;
};

} // namespace Engine
