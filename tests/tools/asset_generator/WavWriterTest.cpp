/*
 * Checks WAV encoding at three levels: the header fields byte by byte, the conversion of float
 * samples to 16-bit integers, and a whole file that SDL loads back. The small readers U32, U16 and
 * Tag pick values out of the encoded bytes at the fixed offsets of a 44-byte header, after which
 * the samples begin. Sounds the format cannot describe and a path that cannot be written must end
 * in different exceptions.
 */
#include "asset_generator/WavWriter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace Tools::AssetGenerator;

// Builds the value from little-endian bytes whatever the byte order of the host. Each byte is
// widened before its shift, because a promoted int shifted by 24 could run into the sign bit.
// Indexing is unchecked, so four bytes must exist from at onwards.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8
        | static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Chunk names are four characters without a terminating zero, so the length is fixed here.
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

TEST(WavWriterTest, HeaderDescribesSixteenBitPcm)
{
    struct Case {
        int channels;
        int rate;
        std::size_t frames;
    };
    // For 37 stereo frames the data takes 37 * 2 * 2 = 148 bytes, so the file has 192 and the RIFF
    // size field holds 184. With no frames just the 44-byte header remains.
    for (const Case& c : {Case{1, 44100, 100}, Case{2, 44100, 37}, Case{2, 22050, 0}}) {
        AudioBuffer audio{c.channels, c.rate,
            std::vector<float>(c.frames * static_cast<std::size_t>(c.channels), 0.25f)};
        const auto bytes = EncodeWav(audio);
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(c.frames * static_cast<std::size_t>(c.channels) * 2);
        SCOPED_TRACE(c.channels);
        // Fatal on a mismatch, since the reads below index into the bytes without a range check.
        ASSERT_EQ(bytes.size(), 44u + dataBytes);
        EXPECT_EQ(Tag(bytes, 0), "RIFF");
        // The RIFF size leaves out the tag and the size field themselves, 8 bytes in all, which
        // turns 44 into 36.
        EXPECT_EQ(U32(bytes, 4), 36u + dataBytes);
        EXPECT_EQ(Tag(bytes, 8), "WAVE");
        EXPECT_EQ(Tag(bytes, 12), "fmt ");
        EXPECT_EQ(U32(bytes, 16), 16u);
        EXPECT_EQ(U16(bytes, 20), 1u) << "PCM";
        EXPECT_EQ(U16(bytes, 22), static_cast<std::uint16_t>(c.channels));
        EXPECT_EQ(U32(bytes, 24), static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(U32(bytes, 28), static_cast<std::uint32_t>(c.rate * c.channels * 2)) << "bytes per second";
        EXPECT_EQ(U16(bytes, 32), static_cast<std::uint16_t>(c.channels * 2)) << "bytes per frame";
        EXPECT_EQ(U16(bytes, 34), 16u);
        EXPECT_EQ(Tag(bytes, 36), "data");
        EXPECT_EQ(U32(bytes, 40), dataBytes);
    }
}

TEST(WavWriterTest, SamplesAreScaledClippedAndCleaned)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Samples are scaled by 32768, so 0.5 gives 16384 and -1.0 just fits as -32768. 1.0 would give
    // 32768, one more than 16 bits hold, and is cut to 32767. NaN becomes silence, while the
    // infinities are clipped like other loud samples.
    const std::vector<std::pair<float, std::int16_t>> cases{
        {0.0f, 0},
        {0.5f, 16384},
        {-0.5f, -16384},
        {1.0f, 32767},
        {-1.0f, -32768},
        {1.7f, 32767},
        {-3.0f, -32768},
        {std::nanf(""), 0},
        {inf, 32767},
        {-inf, -32768},
    };
    AudioBuffer audio;
    for (const auto& c : cases) {
        audio.samples.push_back(c.first);
    }
    const auto bytes = EncodeWav(audio);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // U16 returns the raw bits, and the cast brings back the sign.
        EXPECT_EQ(static_cast<std::int16_t>(U16(bytes, 44 + 2 * i)), cases[i].second) << "sample " << cases[i].first;
    }
}

TEST(WavWriterTest, RefusesSoundsItCannotDescribe)
{
    // These are no channels, three channels, a rate of 0 and three samples for two channels.
    EXPECT_THROW(static_cast<void>(EncodeWav({0, 44100, {}})), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(EncodeWav({3, 44100, {0, 0, 0}})), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(EncodeWav({1, 0, {0}})), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(EncodeWav({2, 44100, {0, 0, 0}})), std::invalid_argument) << "half a frame";
    // The sound itself is valid here, so the failure comes from the path and has another exception
    // type.
    EXPECT_THROW(WriteWav("/nonexistent-folder/x.wav", {1, 44100, {0}}), std::runtime_error);
}

TEST(WavWriterTest, SdlReadsWhatItWrites)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("zarezora-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "tone.wav").string();
    // The rate keeps its default, which the frequency check below expects to be 44100.
    AudioBuffer audio;
    audio.channels = 2;
    for (int i = 0; i < 4410; ++i) {
        const float v = std::sin(static_cast<float>(i) * 0.05f) * 0.5f;
        audio.samples.push_back(v);
        // The right channel is the left one negated, so a mix-up of channels would show.
        audio.samples.push_back(-v);
    }
    WriteWav(path, audio);
    SDL_AudioSpec audioFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // SDL allocates the sample buffer, which is why it goes back through SDL_FreeWAV.
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &audioFormat, &data, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(audioFormat.freq, 44100);
    EXPECT_EQ(audioFormat.channels, 2);
    EXPECT_EQ(audioFormat.format, AUDIO_S16LSB);
    EXPECT_EQ(length, 4410u * 2 * 2);
    std::int16_t second[2];
    // Four bytes skip the first stereo frame, where both channels are 0 and would prove nothing.
    std::memcpy(second, data + 4, sizeof(second));
    // sin(0.05) * 0.5 * 32768 is about 818.9, so the left sample is 819 and the right one -819.
    EXPECT_EQ(second[0], static_cast<std::int16_t>(std::lround(std::sin(0.05f) * 0.5f * 32768.0f)));
    EXPECT_EQ(second[1], -second[0]);
    SDL_FreeWAV(data);
    std::filesystem::remove_all(folder);
}

} // namespace
