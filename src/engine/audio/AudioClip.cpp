/*
 * Turns WAV files into clips of 16-bit samples, opens Ogg Vorbis files for their format and
 * length, and writes samples out as WAV. LoadWav and LoadOggVorbis read just enough of a file to
 * know its channels, rate and frame count, and leave the samples for later. The first call to Data
 * then reads a WAV file through FromWav and keeps the result, while a streamed clip gets no
 * samples from it. Both ways of reading WAV go through ReadFormat, so they accept the same
 * formats, and ConvertSamples relies on its checks.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
// Says that the real format code stands further on in the chunk; ReadFormat replaces it with that
// code.
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Low byte first, as WAV and Ogg store numbers: 0x44 0xAC gives 0xAC44, which is 44100. The caller
// must have checked that the bytes exist.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Each byte is widened to 32 unsigned bits before the shift, because a byte of 128 or more shifted
// by 24 does not fit a signed int.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8)
        | (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Compares four bytes without a terminator and without a bounds check, so callers first make sure
// that four bytes are there.
bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag)
{
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// Writes byte by byte, so the output is little-endian whatever the byte order of the machine.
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

// The array parameter lets only literals of four characters compile; their terminator is not
// written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// NaN and infinity become silence, since lround has no usable result for them. Scaling by 32767
// keeps both ends in range: 1 gives 32767, -1 gives -32767 and 0.5 gives 16384.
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
    // Bytes in one frame, which is one sample for each channel: 4 for 16-bit stereo.
    int blockAlign = 0;
};

// Needs a format that passed ReadFormat, which rules out a block alignment of 0. Bytes after the
// last whole frame are dropped: 10 bytes of 16-bit stereo make 2 frames, so 4 samples, and the
// last 2 bytes are ignored.
std::vector<std::int16_t> ConvertSamples(const WavFormat& format, std::span<const std::uint8_t> data)
{
    const auto bytesPerSample = static_cast<std::size_t>(format.bitsPerSample / 8);
    const auto frames = data.size() / static_cast<std::size_t>(format.blockAlign);
    const auto count = frames * static_cast<std::size_t>(format.channels);
    std::vector<std::int16_t> samples;
    samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * bytesPerSample;
        // Tested before the sample size, because 32-bit floats would otherwise be taken for 32-bit
        // integers in the default case. ReadFormat lets floats through only at 32 bits.
        if (format.tag == FormatFloat) {
            samples.push_back(FromFloat(std::bit_cast<float>(ReadU32(data, at))));
            continue;
        }
        switch (format.bitsPerSample) {
        // Shifts the range to be signed and scales it up: 0 gives -32768, 128 gives 0 and 255
        // gives 32512.
        case 8:
            // 8-bit WAV samples are unsigned around 128.
            samples.push_back(static_cast<std::int16_t>((static_cast<int>(data[at]) - 128) * 256));
            break;
        case 16: samples.push_back(static_cast<std::int16_t>(ReadU16(data, at))); break;
        case 24:
            // Keep the top two bytes of the little-endian 24-bit sample.
            samples.push_back(static_cast<std::int16_t>(data[at + 1] | (data[at + 2] << 8)));
            break;
        // Only 32-bit integers get here; the upper half of the sample is kept.
        default: samples.push_back(static_cast<std::int16_t>(ReadU32(data, at) >> 16)); break;
        }
    }
    return samples;
}

// Throws std::invalid_argument for whatever ConvertSamples cannot handle, so a returned format has
// a plain PCM or float tag, one or two channels and a block alignment above 0.
WavFormat ReadFormat(std::span<const std::uint8_t> chunk)
{
    // The basic fields end with the bits per sample at bytes 14 and 15.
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
        // The real code is the two bytes at offset 24, so the chunk must reach byte 26.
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
    // Checked while still unsigned, since a huge rate could turn negative as an int and pass an
    // upper limit.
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
    // ConvertSamples steps by the sample size alone, so padded samples would be misread. 24-bit
    // stereo must have 6 here; 8 is refused.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        throw std::invalid_argument("the WAV block alignment does not match its channels and sample size");
    }
    return format;
}

struct WavHeader {
    WavFormat format;
    std::size_t frames = 0;
};

// The format and length of a WAV file, from its chunk headers alone: the samples are skipped.
WavHeader ReadWavHeader(std::istream& stream, const std::string& name)
{
    std::array<std::uint8_t, 12> riff{};
    if (!stream.read(reinterpret_cast<char*>(riff.data()), riff.size()) || !TagIs(riff, 0, "RIFF")
        || !TagIs(riff, 8, "WAVE")) {
        throw std::invalid_argument("not a RIFF/WAVE file: " + name);
    }
    // The real file size limits the chunk sizes below, which come from the file and may be too
    // large.
    stream.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(stream.tellg());
    std::uint64_t at = 12;
    std::optional<WavFormat> format;
    std::optional<std::uint64_t> dataBytes;
    // Ends as soon as both chunks are known, in whichever order they come. Each chunk starts with
    // 8 bytes of tag and size, and 64-bit positions keep a large declared size from wrapping.
    while (at + 8 <= fileSize && !(format && dataBytes)) {
        std::array<std::uint8_t, 8> chunk{};
        stream.seekg(static_cast<std::streamoff>(at));
        if (!stream.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
            break;
        }
        const std::uint32_t declared = ReadU32(chunk, 4);
        const std::uint64_t body = at + 8;
        // A chunk that claims more than the file holds is read as far as the file goes.
        const std::uint64_t size = std::min<std::uint64_t>(declared, fileSize - body);
        if (TagIs(chunk, 0, "fmt ")) {
            // ReadFormat looks no further than byte 26, so a cap of 64 bytes loses nothing and
            // keeps a wrong size from causing a large allocation.
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, 64)));
            if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
                break;
            }
            format = ReadFormat(bytes);
        } else if (TagIs(chunk, 0, "data")) {
            dataBytes = size;
        }
        // An odd chunk is followed by a padding byte that its size leaves out: a body at 20 with 5
        // bytes puts the next chunk at 26. Using the declared size makes a chunk that overruns the
        // file end the loop.
        at = body + declared + (declared & 1U);
    }
    if (!format) {
        throw std::invalid_argument("the WAV file has no format chunk: " + name);
    }
    if (!dataBytes) {
        throw std::invalid_argument("the WAV file has no data chunk: " + name);
    }
    // Rounds down to whole frames, as ConvertSamples does, so the promised length matches what is
    // read later.
    return WavHeader{*format, static_cast<std::size_t>(*dataBytes / static_cast<std::uint64_t>(format->blockAlign))};
}

struct OggVorbisHeader {
    int channels = 0;
    int frequency = 0;
    std::size_t frames = 0;
};

// The low half comes first, as in the smaller reads.
std::uint64_t ReadU64(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint64_t>(ReadU32(bytes, at)) | (static_cast<std::uint64_t>(ReadU32(bytes, at + 4)) << 32);
}

// A page header is 27 bytes and a page at most 65307, so the last page starts within this many bytes
// of the end of the file.
constexpr std::uint64_t OggTailBytes = 65536 + 27;

// Whether `bytes` hold a whole page of version 0 from `at` on: its header, segment table and body.
bool IsWholeOggPage(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // The size test comes first because the tag and version reads do not check bounds.
    if (at + 27 > bytes.size() || !TagIs(bytes, at, "OggS") || bytes[at + 4] != 0) {
        return false;
    }
    const std::size_t segments = bytes[at + 26];
    if (at + 27 + segments > bytes.size()) {
        return false;
    }
    // The body's length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes,
    // and the whole page 27 + 3 + 520 = 550.
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        body += bytes[at + 27 + i];
    }
    return at + 27 + segments + body <= bytes.size();
}

// The format from the first page (which holds the Vorbis identification header alone) and the length
// from the granule position of the stream's last page, which for Vorbis counts the sample frames:
// nothing is decoded.
OggVorbisHeader ReadOggVorbisHeader(std::istream& stream, const std::string& name)
{
    // Room for a 27-byte page header, a table of one segment and the 30-byte packet.
    std::array<std::uint8_t, 58> first{};
    if (!stream.read(reinterpret_cast<char*>(first.data()), first.size()) || !TagIs(first, 0, "OggS")
        || first[4] != 0) {
        throw std::invalid_argument("not an Ogg file: " + name);
    }
    // Identifies the stream. Pages of another stream in the same file are passed over when looking
    // for the length.
    const std::uint32_t serial = ReadU32(first, 14);
    // One segment holding the 30-byte identification packet: type 1, "vorbis", version, channels, rate.
    const std::size_t packet = 27 + static_cast<std::size_t>(first[26]);
    // The segment count must be tested first: with one segment the packet starts at 28 and fits
    // the array, while a count of 255 would put it at 282, far outside. The short circuit keeps
    // the later reads from happening then.
    if (first[26] != 1 || first[27] < 30 || first[packet] != 1
        || std::memcmp(first.data() + packet + 1, "vorbis", 6) != 0 || ReadU32(first, packet + 7) != 0) {
        throw std::invalid_argument("the Ogg file holds no Vorbis stream: " + name);
    }
    OggVorbisHeader header;
    // The type, the name and the version take 1 + 6 + 4 bytes, so the channel count is at 11 and
    // the rate follows at 12.
    header.channels = first[packet + 11];
    const std::uint32_t rate = ReadU32(first, packet + 12);
    if (header.channels != 1 && header.channels != 2) {
        throw std::invalid_argument(
            "an Ogg Vorbis file with " + std::to_string(header.channels) + " channels is not supported: " + name);
    }
    if (rate == 0 || rate > static_cast<std::uint32_t>(AudioClip::MaxFrequency)) {
        throw std::invalid_argument(
            "the Ogg Vorbis sample rate " + std::to_string(rate) + " is not supported: " + name);
    }
    header.frequency = static_cast<int>(rate);

    stream.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(stream.tellg());
    // A file shorter than the tail is read whole, from 0.
    const std::uint64_t start = fileSize > OggTailBytes ? fileSize - OggTailBytes : 0;
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(fileSize - start));
    stream.seekg(static_cast<std::streamoff>(start));
    if (!stream.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()))) {
        throw std::runtime_error("cannot read the end of the Ogg file " + name);
    }
    // Scanning back from the end, the first whole page of this stream on which a packet ends. The first
    // page of the file holds only the identification header, and a page cut short by a truncated file
    // would promise samples that are not there.
    for (std::size_t at = tail.size() >= 27 ? tail.size() - 27 : 0; at > 0 || start > 0; --at) {
        // A whole page has its 27 header bytes, so the serial at 14 and the position at 6 can be
        // read without another check.
        if (IsWholeOggPage(tail, at) && ReadU32(tail, at + 14) == serial) {
            const std::uint64_t granule = ReadU64(tail, at + 6);
            // All ones marks a page on which no packet ends; an earlier page has the position.
            if (granule != ~std::uint64_t{0}) {
                header.frames = static_cast<std::size_t>(granule);
                return header;
            }
        }
        // The index is unsigned and would wrap below 0. Index 0 is examined only when the tail
        // starts inside the file, as otherwise it is the file's first page.
        if (at == 0) {
            break;
        }
    }
    throw std::invalid_argument("the Ogg Vorbis file has no page that gives its length: " + name);
}

} // namespace

// The members are set before the checks in the body run, so the frame count guards its own
// division: 0 channels gives 0 frames, and then the constructor throws.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : _name(std::move(name))
    , _channels(channels)
    , _frequency(frequency)
    , _frames(channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0)
    , _data(std::move(samples))
{
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("an audio clip has one or two channels, not " + std::to_string(channels));
    }
    if (frequency <= 0 || frequency > MaxFrequency) {
        throw std::invalid_argument("an audio clip's frequency must lie in 1.." + std::to_string(MaxFrequency));
    }
    // Five samples in stereo, for example, would leave half a frame.
    if (_data.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("an audio clip's samples must be whole frames");
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::size_t lengthSamples, int channels, int frequency)
{
    // Checked before the multiplication below, where a negative count would turn into a huge size
    // and fail in the allocation instead of with this message.
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("an audio clip has one or two channels, not " + std::to_string(channels));
    }
    // The length is in frames: 44100 with two channels makes 88200 zero samples, a second of
    // silence at 44100 Hz.
    return std::make_shared<AudioClip>(std::move(name), channels, frequency,
        std::vector<std::int16_t>(lengthSamples * static_cast<std::size_t>(channels), 0));
}

// Takes its values unchecked, because the header readers have already refused bad ones, and marks
// the samples as not loaded.
AudioClip::AudioClip(FromFile /*tag*/, std::string name, int channels, int frequency, std::size_t frames,
    std::filesystem::path file, bool streamed)
    : _name(std::move(name))
    , _channels(channels)
    , _frequency(frequency)
    , _frames(frames)
    , _loaded(false)
    , _file(std::move(file))
    , _streamed(streamed)
{
}

// Divides in double, since a float counts whole numbers exactly only up to 16777216, a little over
// six minutes at 44100 Hz.
float AudioClip::Length() const noexcept
{
    return static_cast<float>(static_cast<double>(Samples()) / static_cast<double>(_frequency));
}

// Parses a whole file in memory and throws std::invalid_argument when it is not a usable WAV.
// Conversion waits until the loop is over, so the data chunk may come before the format.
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
        // Compared with what is left instead of added first, so the position cannot pass the end.
        // A cut-off last chunk has already been taken by now.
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

// Only the chunk headers are read here. Data opens the file again by the kept path, so the file
// has to stay in place until then.
std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot open the sound file " + file.string());
    }
    const WavHeader header = ReadWavHeader(stream, file.stem().string());
    return std::shared_ptr<AudioClip>(new AudioClip(FromFile{}, file.stem().string(), header.format.channels,
        header.format.frequency, header.frames, file, false));
}

// Marks the clip as streamed, so its Data stays empty although its length is known.
std::shared_ptr<AudioClip> AudioClip::LoadOggVorbis(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot open the sound file " + file.string());
    }
    const OggVorbisHeader header = ReadOggVorbisHeader(stream, file.stem().string());
    return std::shared_ptr<AudioClip>(
        new AudioClip(FromFile{}, file.stem().string(), header.channels, header.frequency, header.frames, file, true));
}

const std::vector<std::int16_t>& AudioClip::Data() const
{
    if (_loaded) {
        return _data;
    }
    // Set before reading, so a file that fails is tried and logged once, not on each call.
    _loaded = true;
    if (_streamed) {
        return _data;
    }
    try {
        std::ifstream stream(_file, std::ios::binary);
        if (!stream) {
            throw std::runtime_error("cannot open the sound file " + _file.string());
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        const auto read = FromWav(_name, bytes);
        // The channels and rate were given out when the clip was opened, and samples in another
        // format would not fit them.
        if (read->Channels() != _channels || read->Frequency() != _frequency) {
            throw std::runtime_error("the sound file " + _file.string() + " changed since it was opened");
        }
        // At most the length promised when the clip was opened.
        _data = read->_data;
        // Taking the smaller size means this never pads. A file that has become shorter yields
        // fewer samples than the clip's length says, so go by the vector's size.
        _data.resize(std::min(_data.size(), _frames * static_cast<std::size_t>(_channels)));
    } catch (const std::exception& error) {
        Debug::LogError("The samples of the sound " + _name + " cannot be read, so it plays silent: " + error.what());
        _data.clear();
    }
    return _data;
}

// Writes a 44-byte header, then the samples as 16-bit PCM.
std::vector<std::uint8_t> AudioClip::EncodeWav() const
{
    const auto dataBytes = static_cast<std::uint32_t>(_data.size() * sizeof(std::int16_t));
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header, plus the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, FormatPcm);
    PutU16(out, static_cast<std::uint16_t>(_channels));
    PutU32(out, static_cast<std::uint32_t>(_frequency));
    // Bytes per second at 2 bytes a sample: 176400 for 44100 Hz stereo.
    PutU32(out, static_cast<std::uint32_t>(_frequency * _channels * 2));
    PutU16(out, static_cast<std::uint16_t>(_channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const std::int16_t sample : _data) {
        // The cast keeps the bits of negative samples: -1 is written as 0xFFFF.
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

} // namespace Engine
