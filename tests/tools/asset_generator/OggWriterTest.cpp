/*
 * Encodes synthetic tones in memory and checks the result by decoding it again with libvorbisfile.
 * Tone builds an interleaved sine signal, EncodeOggVorbis turns it into bytes, and MemoryFile with
 * Read presents those bytes to the decoder as a file. Other cases compare two encodings of one
 * sound and pass in unusable formats and sample values.
 */
#include "asset_generator/OggWriter.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

using namespace Tools::AssetGenerator;

// Reads encoded bytes back from memory with the reference decoder.
struct MemoryFile {
    // Borrowed, so the vector has to outlive the decoder that reads through this.
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t at = 0;
};

// Follows the contract of fread: the result counts whole items, not bytes. At the end of the data
// left is 0, so it returns 0 and the decoder sees the end of the stream.
std::size_t Read(void* out, std::size_t size, std::size_t count, void* source)
{
    auto& file = *static_cast<MemoryFile*>(source);
    const std::size_t wanted = size * count;
    const std::size_t left = file.bytes->size() - file.at;
    const std::size_t taken = std::min(wanted, left);
    std::memcpy(out, file.bytes->data() + file.at, taken);
    file.at += taken;
    return size == 0 ? 0 : taken / size;
}

// Channel c runs at c + 1 times the base frequency, so the channels differ. The amplitude is 0.5,
// which the peak check relies on.
AudioBuffer Tone(int channels, int rate, std::size_t frames)
{
    AudioBuffer audio{channels, rate, {}};
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            audio.samples.push_back(0.5F * std::sin(static_cast<float>(i) * 0.05F * static_cast<float>(c + 1)));
        }
    }
    return audio;
}

TEST(OggWriterTest, DecodesToTheSameFormatAndExactLength)
{
    struct Case {
        int channels;
        int rate;
        std::size_t frames;
    };
    // 44117 frames is an odd length, so it cannot fall on a boundary of Vorbis' power-of-two
    // blocks. Zero frames must still give a stream that opens.
    for (const Case& c : {Case{1, 22050, 1000}, Case{2, 44100, 44100 + 17}, Case{2, 44100, 0}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.frames) + " frames");
        const std::vector<std::uint8_t> bytes = EncodeOggVorbis(Tone(c.channels, c.rate, c.frames));
        MemoryFile file{&bytes};
        OggVorbis_File ogg;
        // Without a seek callback the decoder reads straight through once, and without a close
        // callback the bytes stay with the test.
        ASSERT_EQ(ov_open_callbacks(&file, &ogg, nullptr, 0, {Read, nullptr, nullptr, nullptr}), 0);
        EXPECT_EQ(ov_info(&ogg, -1)->channels, c.channels);
        EXPECT_EQ(ov_info(&ogg, -1)->rate, c.rate);
        std::size_t frames = 0;
        double peak = 0;
        float** pcm = nullptr;
        int section = 0;
        for (long read = 0; (read = ov_read_float(&ogg, &pcm, 4096, &section)) > 0;) {
            frames += static_cast<std::size_t>(read);
            for (long i = 0; i < read; ++i) {
                // The peak is taken from the first channel alone.
                peak = std::max(peak, std::abs(static_cast<double>(pcm[0][i])));
            }
        }
        ov_clear(&ogg);
        EXPECT_EQ(frames, c.frames) << "the last granule position trims the padding";
        if (c.frames > 0) {
            EXPECT_NEAR(peak, 0.5, 0.05) << "the tone survives compression";
        }
    }
}

TEST(OggWriterTest, TheSameSoundGivesTheSameBytes)
{
    const AudioBuffer audio = Tone(2, 44100, 5000);
    EXPECT_EQ(EncodeOggVorbis(audio), EncodeOggVorbis(audio)) << "builds must be reproducible";
}

TEST(OggWriterTest, RefusesWhatVorbisMusicCannotHold)
{
    EXPECT_THROW((void)EncodeOggVorbis(Tone(3, 44100, 10)), std::invalid_argument);
    EXPECT_THROW((void)EncodeOggVorbis(Tone(1, 0, 10)), std::invalid_argument);
    // In mono the sample index is the frame index, so the two bad values sit next to each other
    // early in the tone.
    AudioBuffer wild = Tone(1, 8000, 4000);
    wild.samples[10] = std::numeric_limits<float>::quiet_NaN();
    wild.samples[11] = 40.0F;
    EXPECT_FALSE(EncodeOggVorbis(wild).empty()) << "out-of-range samples are clipped, not refused";
}

} // namespace
