/*
 * Tests how audio clips are read from WAV and Ogg Vorbis data, written back as WAV, and served by
 * the resource store. The WAV tests assemble bytes with a builder, change one field or cut the
 * result, and expect either exact samples or std::invalid_argument. The loader tests write such
 * bytes into a temporary folder and load them through a ResourceStore, where a bad file gives a
 * null clip and a log message instead of an exception. There WAV samples are read on first use,
 * while Ogg clips are only measured and marked as streamed.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Debug.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

// Builds WAV bytes field by field, so each test can break exactly one thing.
struct WavBuilder {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // Negative means derived, which leaves 0 free as a wrong value that a test can write on
    // purpose.
    std::int32_t blockAlign = -1; // derived unless set
    std::vector<std::uint8_t> data;
    bool withFormat = true;
    bool withData = true;
    std::vector<std::uint8_t> extraChunkBeforeData; // an unknown chunk the reader must skip

    static void U16(std::vector<std::uint8_t>& out, std::uint16_t v)
    {
        // WAV numbers are little-endian, low byte first: 0x1234 is written as 0x34, 0x12.
        out.push_back(v & 0xFF);
        out.push_back(v >> 8);
    }
    static void U32(std::vector<std::uint8_t>& out, std::uint32_t v)
    {
        for (int s = 0; s < 32; s += 8) {
            out.push_back(static_cast<std::uint8_t>((v >> s) & 0xFF));
        }
    }
    // Taking an array of exactly five chars lets the compiler refuse a literal that is not four
    // characters long; the closing null is not written.
    static void Tag(std::vector<std::uint8_t>& out, const char (&t)[5])
    {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(t[i]));
        }
    }

    [[nodiscard]] std::vector<std::uint8_t> Bytes() const
    {
        // Everything after the RIFF size field is collected first, because that field holds the
        // length of this body.
        std::vector<std::uint8_t> body;
        Tag(body, "WAVE");
        if (withFormat) {
            Tag(body, "fmt ");
            U32(body, 16);
            U16(body, format);
            U16(body, channels);
            U32(body, rate);
            // Bytes per frame: 2 channels of 16 bits give 2 * 16 / 8 = 4. The byte rate below uses
            // the same value, so an overridden alignment changes both fields.
            const auto align = static_cast<std::uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
            U32(body, rate * align);
            U16(body, align);
            U16(body, bits);
        }
        if (!extraChunkBeforeData.empty()) {
            Tag(body, "LIST");
            U32(body, static_cast<std::uint32_t>(extraChunkBeforeData.size()));
            body.insert(body.end(), extraChunkBeforeData.begin(), extraChunkBeforeData.end());
            // RIFF chunks start at even offsets. The pad byte is not counted in the chunk's size,
            // so a reader has to add it when it steps on.
            if (extraChunkBeforeData.size() % 2 == 1) {
                body.push_back(0);
            }
        }
        if (withData) {
            Tag(body, "data");
            // An odd data size gets no pad byte here. Nothing follows this chunk, and the reader
            // has to cope with the file ending right there.
            U32(body, static_cast<std::uint32_t>(data.size()));
            body.insert(body.end(), data.begin(), data.end());
        }
        std::vector<std::uint8_t> out;
        Tag(out, "RIFF");
        U32(out, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

TEST(AudioClipTest, ReadsSampleFormatsIntoSixteenBitSamples)
{
    struct Case {
        const char* name;
        std::uint16_t format;
        std::uint16_t bits;
        std::vector<std::uint8_t> data;
        std::vector<std::int16_t> expected;
    };
    // 8-bit samples are centred on 0x80, so 0xFF becomes (255 - 128) * 256 and 0x00 becomes -128 *
    // 256. Wider integers keep their upper 16 bits: 0xAA, 0x34, 0x12 is 0x1234AA and turns into
    // 0x1234.
    const std::vector<Case> cases = {
        {"8-bit unsigned", 1, 8, {0x80, 0xFF, 0x00}, {0, 127 * 256, -128 * 256}},
        {"16-bit", 1, 16, {0x34, 0x12, 0x00, 0x80}, {0x1234, -32768}},
        {"24-bit keeps the top bytes", 1, 24, {0xAA, 0x34, 0x12}, {0x1234}},
        {"32-bit keeps the top bytes", 1, 32, {0xAA, 0xBB, 0x34, 0x12}, {0x1234}},
        // 1.0f = 0x3F800000, -0.5f = 0xBF000000, 2.0f clips to full scale.
        {"32-bit float", 3, 32, {0, 0, 0x80, 0x3F, 0, 0, 0, 0xBF, 0, 0, 0, 0x40}, {32767, -16384, 32767}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavBuilder wav;
        wav.format = c.format;
        wav.bits = c.bits;
        wav.data = c.data;
        const auto clip = AudioClip::FromWav("clip", wav.Bytes());
        EXPECT_EQ(clip->Data(), c.expected);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 8000);
    }
}

TEST(AudioClipTest, LengthFollowsFramesAndRate)
{
    WavBuilder wav;
    wav.channels = 2;
    wav.rate = 4000;
    // 4000 frames of 2 channels with 2 bytes each. Samples() counts frames, not single values, so
    // it reports 4000, and 4000 / 4000 Hz is 1 s.
    wav.data.assign(4000 * 2 * 2, 0); // one second of stereo 16-bit
    // A reader that forgot the pad byte would look for the next chunk one byte too early and miss
    // the data.
    wav.extraChunkBeforeData = {1, 2, 3}; // odd-sized chunk with padding in between
    const auto clip = AudioClip::FromWav("stereo", wav.Bytes());
    EXPECT_EQ(clip->Samples(), 4000U);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0F);
    EXPECT_EQ(clip->Name(), "stereo");
}

TEST(AudioClipTest, DataCutShortKeepsWholeFrames)
{
    WavBuilder wav;
    wav.channels = 2;
    wav.data = {1, 0, 2, 0, 3, 0, 4, 0};
    auto bytes = wav.Bytes();
    // Of 8 data bytes 5 remain while the header still promises 8. With 4 bytes per frame that is
    // one whole frame, and the odd byte is dropped.
    bytes.resize(bytes.size() - 3); // the last frame loses bytes
    const auto clip = AudioClip::FromWav("cut", bytes);
    EXPECT_EQ(clip->Samples(), 1U);
    EXPECT_EQ(clip->Data(), (std::vector<std::int16_t>{1, 2}));
}

TEST(AudioClipTest, RejectsWhatIsNoPlayableWav)
{
    struct Case {
        const char* name;
        WavBuilder wav;
    };
    std::vector<Case> cases;
    // Each case starts from a builder whose file would be valid, one 16-bit mono sample, so the
    // exception can be put down to the single change.
    auto add = [&](const char* name, auto change) {
        WavBuilder wav;
        wav.data = {0, 0};
        change(wav);
        cases.push_back({name, wav});
    };
    add("no format chunk", [](WavBuilder& w) { w.withFormat = false; });
    add("no data chunk", [](WavBuilder& w) { w.withData = false; });
    add("compressed format", [](WavBuilder& w) { w.format = 2; });
    add("six channels", [](WavBuilder& w) { w.channels = 6; });
    add("no channels", [](WavBuilder& w) { w.channels = 0; });
    add("zero rate", [](WavBuilder& w) { w.rate = 0; });
    // 12 * 1 / 8 rounds down to an alignment of 1 byte, so the header agrees with the builder's
    // own formula and the bit depth is what has to be refused.
    add("12-bit samples", [](WavBuilder& w) { w.bits = 12; });
    add("16-bit float", [](WavBuilder& w) { w.format = 3; });
    add("block alignment that lies", [](WavBuilder& w) { w.blockAlign = 0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW((void)AudioClip::FromWav("bad", c.wav.Bytes()), std::invalid_argument);
    }
    // Differs from a proper start only in the fourth letter. The empty input after it shows that
    // the length is checked before the header is read.
    const std::vector<std::uint8_t> notRiff = {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    EXPECT_THROW((void)AudioClip::FromWav("bad", notRiff), std::invalid_argument);
    EXPECT_THROW((void)AudioClip::FromWav("bad", std::vector<std::uint8_t>{}), std::invalid_argument);
}

TEST(AudioClipTest, ChunkSizesBeyondTheFileNeverReadPastIt)
{
    WavBuilder wav;
    wav.data = {1, 0, 2, 0};
    auto bytes = wav.Bytes();
    // Claim a gigantic data chunk.
    const std::size_t sizeAt = bytes.size() - 4 - 4;
    // The file ends with a 4-byte size and 4 bytes of data, so the size field starts 8 bytes
    // before the end. All ones claims 4294967295 bytes; the reader must take only the 4 that are
    // there, which are two samples.
    bytes[sizeAt] = bytes[sizeAt + 1] = bytes[sizeAt + 2] = bytes[sizeAt + 3] = 0xFF;
    const auto clip = AudioClip::FromWav("huge", bytes);
    EXPECT_EQ(clip->Data(), (std::vector<std::int16_t>{1, 2}));
}

TEST(AudioClipTest, EncodedWavReadsBackTheSameClip)
{
    // Three stereo frames with both extremes of the 16-bit range, so an overflow or a lost sign on
    // the way out or back would show.
    const auto original = std::make_shared<AudioClip>("tone", 2, 22050,
        std::vector<std::int16_t>{1, -1, 300, -300, 32767, -32768});
    const auto copy = AudioClip::FromWav("tone", original->EncodeWav());
    EXPECT_EQ(copy->Data(), original->Data());
    EXPECT_EQ(copy->Channels(), 2);
    EXPECT_EQ(copy->Frequency(), 22050);
}

TEST(AudioClipTest, ConstructorRefusesBadShapes)
{
    EXPECT_THROW(AudioClip("x", 3, 44100, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 1, 0, {}), std::invalid_argument);
    // Three values cannot be split into whole stereo frames.
    EXPECT_THROW(AudioClip("x", 2, 44100, {1, 2, 3}), std::invalid_argument);
    // The count given to Create is in frames: 100 frames at 100 Hz last 1 s whatever the number of
    // channels.
    EXPECT_EQ(AudioClip::Create("silence", 100, 2, 100)->Length(), 1.0F);
}

// Gives each test an empty resource root of its own and removes it afterwards. The process id and
// the test's name are part of the path, so tests running side by side do not see each other's
// files.
class AudioClipLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _root = std::filesystem::temp_directory_path()
            / ("zarezora-audio-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Write opens files but makes no folders, so the clip folder must be there before the
        // first call.
        std::filesystem::create_directories(_root / "AudioClips");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes)
    {
        // The stream closes when the method returns, so the bytes are on disk before a test loads
        // them. Writing to an existing name replaces the old contents.
        std::ofstream out(_root / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path _root;
};

TEST_F(AudioClipLoaderTest, StoreServesClipsByPathAndFolder)
{
    WavBuilder wav;
    wav.data.assign(16000, 0); // one second at 8 kHz
    Write("AudioClips/UI_open.wav", wav.Bytes());
    Write("AudioClips/UI_close.wav", wav.Bytes());
    Write("AudioClips/broken.wav", {'n', 'o', 'p', 'e'});
    ResourceStore store(_root);
    RegisterAudioClipLoader(store);
    // Set up before the first load, so that the message about the broken file is caught whichever
    // call causes it.
    LogCapture log;

    const auto open = store.Load<AudioClip>("AudioClips/UI_open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Name(), "UI_open");
    EXPECT_FLOAT_EQ(open->Length(), 1.0F);

    std::vector<std::string> names;
    for (const auto& clip : store.LoadAll<AudioClip>("AudioClips")) {
        // Guards against an empty entry for the broken file, so just the clips that loaded are
        // compared.
        if (clip) {
            names.push_back(clip->Name());
        }
    }
    // UI_close comes first although UI_open was written first: the order does not follow the order
    // of writing.
    EXPECT_EQ(names, (std::vector<std::string>{"UI_close", "UI_open"}));
    EXPECT_EQ(store.Load<AudioClip>("AudioClips/broken"), nullptr);
    EXPECT_TRUE(log.Contains("broken.wav"));
}

TEST_F(AudioClipLoaderTest, WavClipsReadOnlyTheirHeadersUntilPlayed)
{
    WavBuilder wav;
    wav.channels = 2;
    wav.data = {1, 0, 2, 0, 3, 0, 4, 0, 5}; // two whole frames and a byte of a third
    wav.extraChunkBeforeData = {9, 9, 9}; // an odd chunk the header walk must step over
    Write("AudioClips/tick.wav", wav.Bytes());
    ResourceStore store(_root);
    RegisterAudioClipLoader(store);

    const auto clip = store.Load<AudioClip>("AudioClips/tick");
    ASSERT_NE(clip, nullptr);
    // The frame count, channels and path below come from the headers alone. The first call of
    // Data() reads the samples, after which SamplesLoaded() turns true.
    EXPECT_FALSE(clip->SamplesLoaded());
    // 9 bytes at 4 per frame make 2 whole frames, and the header walk must already leave out the
    // ninth byte.
    EXPECT_EQ(clip->Samples(), 2U);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->File(), _root / "AudioClips" / "tick.wav");
    EXPECT_FALSE(clip->Streamed());
    EXPECT_EQ(clip->Data(), (std::vector<std::int16_t>{1, 2, 3, 4}));
    EXPECT_TRUE(clip->SamplesLoaded());

    // A file that goes bad after opening plays silent and says why, once.
    const auto later = AudioClip::LoadWav(_root / "AudioClips" / "tick.wav");
    Write("AudioClips/tick.wav", {'g', 'o', 'n', 'e'});
    LogCapture log;
    EXPECT_TRUE(later->Data().empty());
    // Asking again must neither throw nor log a second error, which the count below confirms.
    EXPECT_TRUE(later->Data().empty());
    EXPECT_EQ(log.Count(LogType::Error), 1U);
    EXPECT_TRUE(log.Contains("tick"));
}

// Ogg pages as the reader sees them: the capture pattern, version 0, a granule position, the stream
// serial and a segment table; the checksum is not looked at.
std::vector<std::uint8_t> OggPage(std::uint64_t granule, std::uint32_t serial, const std::vector<std::uint8_t>& packet)
{
    std::vector<std::uint8_t> page{'O', 'g', 'g', 'S', 0, 0};
    for (int s = 0; s < 64; s += 8) {
        page.push_back(static_cast<std::uint8_t>((granule >> s) & 0xFF));
    }
    WavBuilder::U32(page, serial);
    WavBuilder::U32(page, 0); // sequence
    WavBuilder::U32(page, 0); // checksum
    // One segment, whose length byte is the packet size. Packets must therefore stay below 255
    // bytes, since 255 would mean that the packet goes on in another segment. The header is 27
    // bytes, so a page takes 27 + 1 + packet size.
    page.push_back(1);
    page.push_back(static_cast<std::uint8_t>(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

std::vector<std::uint8_t> VorbisIdentification(std::uint8_t channels, std::uint32_t rate)
{
    // Fixed layout: the packet type and the name take 7 bytes, the version 4, so the channel count
    // sits at byte 11 and the rate at bytes 12 to 15.
    std::vector<std::uint8_t> packet{1, 'v', 'o', 'r', 'b', 'i', 's'};
    WavBuilder::U32(packet, 0); // version
    packet.push_back(channels);
    WavBuilder::U32(packet, rate);
    // Fills up to the 30 bytes of a Vorbis identification header; the remaining fields stay 0.
    packet.resize(30, 0);
    return packet;
}

TEST_F(AudioClipLoaderTest, OggVorbisClipsAreMeasuredFromTheirPagesAndStreamed)
{
    // All bits set, which Ogg uses for a page on which no packet ends. Taken as a number it would
    // be an absurd length.
    const std::uint64_t noPosition = ~std::uint64_t{0};
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint8_t>> pages;
        std::size_t frames; // 0: no clip
        std::size_t cut = 0; // bytes missing from the end, as in a truncated download
    };
    const std::vector<std::uint8_t> filler(200, 7);
    // The length is the granule position of the last complete page of the clip's own stream,
    // counted in frames: 16000 for stereo at 8000 Hz is 2 s. Cutting 50 bytes leaves 178 of the
    // last 228-byte page; its header still says 16000 but the length falls back to 4000. Cutting
    // 248 bytes removes the second page and 20 bytes of the first, so not even the identification
    // is whole.
    const std::vector<Case> cases = {
        {"the last page gives the length",
            {OggPage(0, 5, VorbisIdentification(2, 8000)), OggPage(4000, 5, filler), OggPage(16000, 5, filler)}, 16000},
        {"a last page where no packet ends is passed over",
            {OggPage(0, 5, VorbisIdentification(1, 8000)), OggPage(8000, 5, filler), OggPage(noPosition, 5, filler)},
            8000},
        {"pages of another stream do not count",
            {OggPage(0, 5, VorbisIdentification(1, 8000)), OggPage(800, 5, filler), OggPage(99999, 6, filler)}, 800},
        {"a last page cut short is passed over",
            {OggPage(0, 5, VorbisIdentification(2, 8000)), OggPage(4000, 5, filler), OggPage(16000, 5, filler)}, 4000,
            50},
        {"cut inside the first page", {OggPage(0, 5, VorbisIdentification(2, 8000)), OggPage(800, 5, filler)}, 0,
            200 + 27 + 1 + 20},
        {"no page gives a length", {OggPage(0, 5, VorbisIdentification(1, 8000))}, 0},
        {"six channels", {OggPage(0, 5, VorbisIdentification(6, 8000)), OggPage(800, 5, filler)}, 0},
        {"no rate", {OggPage(0, 5, VorbisIdentification(2, 0)), OggPage(800, 5, filler)}, 0},
        {"not Vorbis", {OggPage(0, 5, std::vector<std::uint8_t>(30, 'x')), OggPage(800, 5, filler)}, 0},
        {"not Ogg", {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0}}, 0},
    };
    ResourceStore store(_root);
    RegisterAudioClipLoader(store);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::vector<std::uint8_t> bytes;
        for (const auto& page : c.pages) {
            bytes.insert(bytes.end(), page.begin(), page.end());
        }
        bytes.resize(bytes.size() - c.cut);
        // A new name per case, so no case can be answered with a clip the store loaded earlier.
        const std::string name = "music" + std::to_string(i);
        Write("AudioClips/" + name + ".ogg", bytes);
        LogCapture log;
        const auto clip = store.Load<AudioClip>("AudioClips/" + name);
        // Refused files must give no clip and name the file in the log. The capture is made anew
        // in each round, so the message belongs to this case.
        if (c.frames == 0) {
            EXPECT_EQ(clip, nullptr) << c.name;
            EXPECT_TRUE(log.Contains(name + ".ogg")) << c.name;
            continue;
        }
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_TRUE(clip->Streamed()) << c.name;
        EXPECT_EQ(clip->Samples(), c.frames) << c.name;
        EXPECT_EQ(clip->Frequency(), 8000) << c.name;
        EXPECT_TRUE(clip->Data().empty()) << c.name << ": a streamed clip holds no samples";
    }
}

} // namespace
} // namespace Engine
