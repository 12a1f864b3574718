#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound as interleaved 16-bit samples, one or two channels. Clips are assets: shared, never changed
// after loading, and named after their file.
//
// A clip read from a file knows its format and length from the file's headers and nothing more until a
// player asks for it: a WAV clip reads its samples on first use of Data(), and an Ogg Vorbis clip is
// streamed from its file by the audio device and never held in memory. A run without a sound device
// loads no sound at all, while every clip still plays for its length.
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
    // Reads a WAV file's headers; the clip is named after the file without its extension, and its samples
    // are read on first use. Throws std::runtime_error when the file cannot be read, std::invalid_argument
    // when it is no WAV file. Samples that can no longer be read then are logged and play as silence.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    // Reads an Ogg Vorbis file's headers for a clip that is streamed from the file (Streamed()); named
    // like LoadWav's. Throws std::runtime_error when the file cannot be read, std::invalid_argument when
    // it is no Ogg Vorbis file.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadOggVorbis(const std::filesystem::path& file);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] int Channels() const noexcept { return _channels; }
    [[nodiscard]] int Frequency() const noexcept { return _frequency; }
    // The length in sample frames (one sample per channel).
    [[nodiscard]] std::size_t Samples() const noexcept { return _frames; }
    // The length in seconds.
    [[nodiscard]] float Length() const noexcept;
    // The samples; read from the file on first use. Empty for a streamed clip.
    [[nodiscard]] const std::vector<std::int16_t>& Data() const;
    // The file the clip plays from, or empty for a clip made in memory.
    [[nodiscard]] const std::filesystem::path& File() const noexcept { return _file; }
    // True for a clip that a player must stream from File(): its samples are never in memory.
    [[nodiscard]] bool Streamed() const noexcept { return _streamed; }
    // Whether the samples are in memory now.
    [[nodiscard]] bool SamplesLoaded() const noexcept { return _loaded; }

    // The clip as the bytes of a 16-bit PCM WAV file, the form the mixer library takes clips in.
    [[nodiscard]] std::vector<std::uint8_t> EncodeWav() const;

private:
    struct FromFile {};
    AudioClip(FromFile, std::string name, int channels, int frequency, std::size_t frames, std::filesystem::path file,
        bool streamed);

    std::string _name;
    int _channels;
    int _frequency;
    std::size_t _frames;
    // Main thread only, as every player of clips: reading the samples in is no change of the clip.
    mutable std::vector<std::int16_t> _data;
    mutable bool _loaded = true;
    std::filesystem::path _file;
    bool _streamed = false;
};

} // namespace Engine
