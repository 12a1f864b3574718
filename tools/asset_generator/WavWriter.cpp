/*
 * Turns float audio into the bytes of a 16-bit PCM WAV file and puts such bytes on disk. EncodeWav
 * checks the buffer, then appends a 44-byte header and the samples to one vector through small
 * helpers that fix the byte order. Writing is a separate step that takes finished bytes, so
 * encoding can be used without touching a file. Failures at either step are reported by
 * exceptions.
 */
#include "asset_generator/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace Tools::AssetGenerator {

namespace {

// Low byte first, as RIFF requires, whatever the host's byte order: 44100 (0xAC44) goes out as 44
// AC. Bits above the low 16 are dropped.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The array reference accepts four-character literals and leaves out their terminating zero.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::int16_t ToPcm16(float sample) noexcept
{
    // Handled before scaling because std::lround has no defined result for NaN or infinity.
    // Infinities go to the nearest end of the range.
    if (!std::isfinite(sample)) {
        return std::isnan(sample)
            ? 0
            : (sample > 0 ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int16_t>::min());
    }
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32768.0f;
    // The positive side has one step fewer: 1.0 scales to 32768 and is held at 32767, while -1.0
    // gives exactly -32768 and 0.5 gives 16384.
    return static_cast<std::int16_t>(std::clamp(std::lround(scaled), -32768L, 32767L));
}

} // namespace

std::vector<std::uint8_t> EncodeWav(const AudioBuffer& audio)
{
    if (audio.channels != 1 && audio.channels != 2) {
        throw std::invalid_argument("a sound must have one or two channels");
    }
    if (audio.sampleRate <= 0) {
        throw std::invalid_argument("a sound must have a positive sample rate");
    }
    // The channel check above has already ruled out a zero divisor here.
    if (audio.samples.size() % static_cast<std::size_t>(audio.channels) != 0) {
        throw std::invalid_argument("a sound's samples must be whole frames");
    }
    constexpr std::uint32_t bytesPerSample = 2;
    const std::uint64_t dataBytes = audio.samples.size() * bytesPerSample;
    // The RIFF size field is 32 bits and counts everything after itself.
    if (dataBytes + 36 > std::numeric_limits<std::uint32_t>::max()) {
        throw std::invalid_argument("a sound is too long for a WAV file");
    }
    const auto channels = static_cast<std::uint32_t>(audio.channels);
    const auto rate = static_cast<std::uint32_t>(audio.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // 36 is the 44-byte header less the RIFF tag and this size field.
    PutU32(out, static_cast<std::uint32_t>(36 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16); // size of the format block
    PutU16(out, 1); // PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * bytesPerSample); // bytes per second
    PutU16(out, channels * bytesPerSample); // bytes per frame
    PutU16(out, bytesPerSample * 8);
    PutTag(out, "data");
    PutU32(out, static_cast<std::uint32_t>(dataBytes));
    for (float sample : audio.samples) {
        // The cast keeps the two's complement bits, so -32768 is stored as 00 80.
        PutU16(out, static_cast<std::uint16_t>(ToPcm16(sample)));
    }
    return out;
}

// Encoding runs first, so an invalid buffer throws before an existing file is truncated.
void WriteWav(const std::string& path, const AudioBuffer& audio) { WriteSoundFile(path, EncodeWav(audio)); }

void WriteSoundFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot open " + path + " for writing");
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out errors on buffered bytes; the stream's destructor would swallow
    // them.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace Tools::AssetGenerator
