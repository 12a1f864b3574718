/*
 * Encodes a sound held in memory as a complete Ogg Vorbis stream, and can write it to a file.
 * Samples go through the Vorbis analyser to become packets, the Ogg stream groups packets into
 * pages, and the pages collect in one byte vector. The calls have a fixed order: headers first,
 * then audio in chunks, then one empty feed that ends the stream, and only then are the bytes
 * taken.
 */
#include "asset_generator/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tools::AssetGenerator {

namespace {

// Any fixed number: players do not care, and a random one would change the file on every build.
constexpr int StreamSerial = 0x5A52;
// Frames handed to the encoder at a time.
constexpr std::size_t ChunkFrames = 4096;

// The encoder's state, cleared in the reverse order of its set-up however the encoding ends.
class Encoder final {
public:
    Encoder(int channels, int sampleRate, float quality)
    {
        vorbis_info_init(&_info);
        if (vorbis_encode_init_vbr(&_info, channels, sampleRate, quality) != 0) {
            // A constructor that throws gets no destructor call, so the one structure set up so
            // far is cleared here.
            vorbis_info_clear(&_info);
            throw std::runtime_error("the Vorbis encoder does not take " + std::to_string(channels) + " channels at "
                + std::to_string(sampleRate) + " Hz and quality " + std::to_string(quality));
        }
        vorbis_comment_init(&_comment);
        vorbis_analysis_init(&_dsp, &_info);
        vorbis_block_init(&_dsp, &_block);
        ogg_stream_init(&_stream, StreamSerial);
    }
    // The library structures own heap memory and point at each other (the block at the DSP state,
    // that at the info), so a member-wise copy would free memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder()
    {
        ogg_stream_clear(&_stream);
        vorbis_block_clear(&_block);
        vorbis_dsp_clear(&_dsp);
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }

    void WriteHeaders()
    {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&_dsp, &_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&_stream, &identification);
        ogg_stream_packetin(&_stream, &comments);
        ogg_stream_packetin(&_stream, &codebooks);
        // The audio starts on a page of its own, as the format asks.
        ogg_page page;
        while (ogg_stream_flush(&_stream, &page) != 0) {
            Append(page);
        }
    }

    // Interleaved samples; no frames at all ends the stream.
    void Feed(const float* samples, std::size_t frames, int channels)
    {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&_dsp, static_cast<int>(frames));
            for (std::size_t frame = 0; frame < frames; ++frame) {
                for (int c = 0; c < channels; ++c) {
                    const float value =
                        samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
                    // Turns interleaved samples into one array per channel: in stereo, frame 3 of
                    // channel 1 is samples[7] and lands in buffer[1][3]. The finite test comes
                    // first because clamp would let a NaN through.
                    buffer[c][frame] = std::isfinite(value) ? std::clamp(value, -1.0F, 1.0F) : 0.0F;
                }
            }
        }
        // A count of zero tells the library that the input is over, so it marks the last packet as
        // the end of the stream.
        vorbis_analysis_wrote(&_dsp, static_cast<int>(frames));
        Drain();
    }

    [[nodiscard]] std::vector<std::uint8_t> TakeBytes() noexcept { return std::move(_bytes); }

private:
    void Drain()
    {
        // The analyser holds samples back until a block is full, so one feed may give no block or
        // several.
        while (vorbis_analysis_blockout(&_dsp, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&_dsp, &packet) != 0) {
                ogg_stream_packetin(&_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&_stream, &page) != 0) {
                    Append(page);
                }
            }
        }
        // The last packets sit in a page that only a flush writes out.
        if (_stream.e_o_s != 0) {
            ogg_page page;
            while (ogg_stream_flush(&_stream, &page) != 0) {
                Append(page);
            }
        }
    }

    void Append(const ogg_page& page)
    {
        // A page only points into the stream's own buffers, which later calls reuse, so its bytes
        // are copied at once.
        _bytes.insert(_bytes.end(), page.header, page.header + page.header_len);
        _bytes.insert(_bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info _info{};
    vorbis_comment _comment{};
    vorbis_dsp_state _dsp{};
    vorbis_block _block{};
    ogg_stream_state _stream{};
    std::vector<std::uint8_t> _bytes;
};

} // namespace

std::vector<std::uint8_t> EncodeOggVorbis(const AudioBuffer& audio, float quality)
{
    if (audio.channels != 1 && audio.channels != 2) {
        throw std::invalid_argument("Ogg Vorbis music has one or two channels, not " + std::to_string(audio.channels));
    }
    if (audio.sampleRate <= 0) {
        throw std::invalid_argument("a sound needs a positive sample rate");
    }
    Encoder encoder(audio.channels, audio.sampleRate, quality);
    encoder.WriteHeaders();
    const std::size_t frames = audio.Frames();
    // 10000 stereo frames go in as 4096, 4096 and 1808, the last starting at sample 16384. An
    // empty sound skips the loop and still gets its headers and ending.
    for (std::size_t at = 0; at < frames; at += ChunkFrames) {
        const std::size_t count = std::min(ChunkFrames, frames - at);
        encoder.Feed(audio.samples.data() + at * static_cast<std::size_t>(audio.channels), count, audio.channels);
    }
    encoder.Feed(nullptr, 0, audio.channels);
    return encoder.TakeBytes();
}

void WriteOggVorbis(const std::string& path, const AudioBuffer& audio, float quality)
{
    // Encoding finishes before the writer is called, so a refused sound throws without touching
    // the file.
    WriteSoundFile(path, EncodeOggVorbis(audio, quality));
}

} // namespace Tools::AssetGenerator
