#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8)
        | (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag)
{
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

std::int16_t FromFloat(float value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    const float clamped = std::clamp(value, -1.0F, 1.0F);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0F));
}

struct WavFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

std::vector<std::int16_t> ConvertSamples(const WavFormat& format, std::span<const std::uint8_t> data)
{
    const auto bytesPerSample = static_cast<std::size_t>(format.bitsPerSample / 8);
    const auto frames = data.size() / static_cast<std::size_t>(format.blockAlign);
    const auto count = frames * static_cast<std::size_t>(format.channels);
    std::vector<std::int16_t> samples;
    samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * bytesPerSample;
        if (format.tag == FormatFloat) {
            samples.push_back(FromFloat(std::bit_cast<float>(ReadU32(data, at))));
            continue;
        }
        switch (format.bitsPerSample) {
        case 8:
            // 8-bit WAV samples are unsigned around 128.
            samples.push_back(static_cast<std::int16_t>((static_cast<int>(data[at]) - 128) * 256));
            break;
        case 16: samples.push_back(static_cast<std::int16_t>(ReadU16(data, at))); break;
        case 24:
            // Keep the top two bytes of the little-endian 24-bit sample.
            samples.push_back(static_cast<std::int16_t>(data[at + 1] | (data[at + 2] << 8)));
            break;
        default: samples.push_back(static_cast<std::int16_t>(ReadU32(data, at) >> 16)); break;
        }
    }
    return samples;
}

WavFormat ReadFormat(std::span<const std::uint8_t> chunk)
{
    if (chunk.size() < 16) {
        throw std::invalid_argument("the WAV format chunk is too short");
    }
    WavFormat format;
    format.tag = ReadU16(chunk, 0);
    format.channels = ReadU16(chunk, 2);
    const std::uint32_t frequency = ReadU32(chunk, 4);
    format.blockAlign = ReadU16(chunk, 12);
    format.bitsPerSample = ReadU16(chunk, 14);
    if (format.tag == FormatExtensible) {
        if (chunk.size() < 26) {
            throw std::invalid_argument("the WAV extensible format chunk is too short");
        }
        format.tag = ReadU16(chunk, 24);
    }
    if (format.tag != FormatPcm && format.tag != FormatFloat) {
        throw std::invalid_argument("the WAV sample format " + std::to_string(format.tag) + " is not supported");
    }
    if (format.channels != 1 && format.channels != 2) {
        throw std::invalid_argument(
            "a WAV file with " + std::to_string(format.channels) + " channels is not supported");
    }
    if (frequency == 0 || frequency > static_cast<std::uint32_t>(AudioClip::MaxFrequency)) {
        throw std::invalid_argument("the WAV sample rate " + std::to_string(frequency) + " is not supported");
    }
    format.frequency = static_cast<int>(frequency);
    const bool pcmBits = format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24
        || format.bitsPerSample == 32;
    if ((format.tag == FormatPcm && !pcmBits) || (format.tag == FormatFloat && format.bitsPerSample != 32)) {
        throw std::invalid_argument(
            "WAV samples of " + std::to_string(format.bitsPerSample) + " bits are not supported");
    }
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        throw std::invalid_argument("the WAV block alignment does not match its channels and sample size");
    }
    return format;
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _data(std::move(samples))
{
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("an audio clip has one or two channels, not " + std::to_string(channels));
    }
    if (frequency <= 0 || frequency > MaxFrequency) {
        throw std::invalid_argument("an audio clip's frequency must lie in 1.." + std::to_string(MaxFrequency));
    }
    if (_data.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("an audio clip's samples must be whole frames");
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::size_t lengthSamples, int channels, int frequency)
{
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("an audio clip has one or two channels, not " + std::to_string(channels));
    }
    return std::make_shared<AudioClip>(std::move(name), channels, frequency,
        std::vector<std::int16_t>(lengthSamples * static_cast<std::size_t>(channels), 0));
}

float AudioClip::Length() const noexcept
{
    return static_cast<float>(static_cast<double>(Samples()) / static_cast<double>(_frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        throw std::invalid_argument("not a RIFF/WAVE file: " + name);
    }
    std::optional<WavFormat> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && !(format && data)) {
        const std::uint32_t declared = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more than the file holds is read as far as the file goes.
        const std::size_t size = std::min<std::size_t>(declared, bytes.size() - body);
        const std::span<const std::uint8_t> chunk = bytes.subspan(body, size);
        if (TagIs(bytes, at, "fmt ")) {
            format = ReadFormat(chunk);
        } else if (TagIs(bytes, at, "data")) {
            data = chunk;
        }
        // Chunks are padded to an even size.
        const std::size_t advance = static_cast<std::size_t>(declared) + (declared & 1U);
        if (advance > bytes.size() - body) {
            break;
        }
        at = body + advance;
    }
    if (!format) {
        throw std::invalid_argument("the WAV file has no format chunk: " + name);
    }
    if (!data) {
        throw std::invalid_argument("the WAV file has no data chunk: " + name);
    }
    return std::make_shared<AudioClip>(std::move(name), format->channels, format->frequency,
        ConvertSamples(*format, *data));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot open the sound file " + file.string());
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        throw std::runtime_error("cannot read the sound file " + file.string());
    }
    return FromWav(file.stem().string(), bytes);
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const
{
    const auto dataBytes = static_cast<std::uint32_t>(_data.size() * sizeof(std::int16_t));
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, FormatPcm);
    PutU16(out, static_cast<std::uint16_t>(_channels));
    PutU32(out, static_cast<std::uint32_t>(_frequency));
    PutU32(out, static_cast<std::uint32_t>(_frequency * _channels * 2));
    PutU16(out, static_cast<std::uint16_t>(_channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const std::int16_t sample : _data) {
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

} // namespace Engine
