/*
 * Encodes a frame as PNG in memory, writes the finished bytes to disk and picks unused file names
 * from the local time. SDL_image writes through an SDL_RWops whose callbacks find a MemoryStream
 * by the context's user pointer and grow a vector with it. Because the file is written only after
 * encoding succeeded, an encoding error leaves the target file untouched.
 */
#include "engine/render/Screenshot.h"

#include "engine/storage/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cstring>
#include <ctime>
#include <stdexcept>

namespace Engine::Screenshot {

namespace {

// An SDL stream that writes into a growing byte buffer, so the PNG can go through the atomic write.
struct MemoryStream {
    // Borrowed: the vector belongs to EncodePng and must outlive the stream.
    std::vector<std::byte>* bytes = nullptr;
    std::size_t position = 0;
};

MemoryStream& StreamOf(SDL_RWops* context) { return *static_cast<MemoryStream*>(context->hidden.unknown.data1); }

Sint64 StreamSize(SDL_RWops* context) { return static_cast<Sint64>(StreamOf(context).bytes->size()); }

// RW_SEEK_SET keeps base at 0. The target may lie past the end; the next write then fills the gap
// with zero bytes.
Sint64 StreamSeek(SDL_RWops* context, Sint64 offset, int whence)
{
    MemoryStream& stream = StreamOf(context);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) {
        base = static_cast<Sint64>(stream.position);
    } else if (whence == RW_SEEK_END) {
        base = static_cast<Sint64>(stream.bytes->size());
    }
    const Sint64 target = base + offset;
    if (target < 0) {
        // SDL_SetError returns -1, which reports the failed seek; the position stays unchanged.
        return SDL_SetError("Seek before the start of a memory stream");
    }
    stream.position = static_cast<std::size_t>(target);
    return target;
}

size_t StreamRead(SDL_RWops* /*context*/, void* /*data*/, size_t /*size*/, size_t /*count*/)
{
    SDL_SetError("The PNG stream is write-only");
    return 0;
}

size_t StreamWrite(SDL_RWops* context, const void* data, size_t size, size_t count)
{
    MemoryStream& stream = StreamOf(context);
    const std::size_t length = size * count;
    if (length == 0) {
        return 0;
    }
    // Grows only for the part past the end: at position 10 with 12 bytes held, writing 8 resizes
    // to 18 and overwrites the last 2.
    if (stream.position + length > stream.bytes->size()) {
        stream.bytes->resize(stream.position + length);
    }
    std::memcpy(stream.bytes->data() + stream.position, data, length);
    stream.position += length;
    // SDL counts written objects here, not bytes.
    return count;
}

int StreamClose(SDL_RWops* context)
{
    // Frees only the SDL_RWops; the MemoryStream and its bytes stay with EncodePng.
    SDL_FreeRW(context);
    return 0;
}

} // namespace

std::vector<std::byte> EncodePng(const FrameImage& image)
{
    // SDL gets a bare pointer and reads width x height pixels from it, so the count must match;
    // widening before multiplying keeps the product from overflowing int.
    if (image.Width < 1 || image.Height < 1
        || image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height)) {
        throw std::invalid_argument(fmt::format("A {} x {} frame with {} pixels cannot be saved", image.Width,
            image.Height, image.Pixels.size()));
    }
    // SDL only reads the pixels; the cast is how its surface type holds them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.Pixels.data()), image.Width,
        image.Height, 32, image.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw std::runtime_error(std::string("The frame could not be wrapped for saving: ") + SDL_GetError());
    }
    std::vector<std::byte> bytes;
    MemoryStream stream{&bytes, 0};
    SDL_RWops* output = SDL_AllocRW();
    if (output == nullptr) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("No stream for the PNG: ") + SDL_GetError());
    }
    output->type = SDL_RWOPS_UNKNOWN;
    output->size = StreamSize;
    output->seek = StreamSeek;
    output->read = StreamRead;
    output->write = StreamWrite;
    output->close = StreamClose;
    output->hidden.unknown.data1 = &stream;
    // The final 1 makes SDL_image close the stream, which runs StreamClose, so output must not be
    // freed here again.
    const int result = IMG_SavePNG_RW(surface, output, 1);
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error(std::string("The frame could not be encoded as PNG: ") + IMG_GetError());
    }
    return bytes;
}

void SavePng(const FrameImage& image, const std::filesystem::path& file)
{
    const std::vector<std::byte> bytes = EncodePng(image);
    Storage::WriteFileAtomically(file, bytes);
}

std::filesystem::path NextFileIn(const std::filesystem::path& folder, std::chrono::system_clock::time_point now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills the caller's own tm rather than the shared one that localtime uses.
    localtime_r(&seconds, &local);
    const std::string stem = fmt::format("screenshot-{:%Y%m%d-%H%M%S}", local);
    std::filesystem::path candidate = folder / (stem + ".png");
    for (int suffix = 2; std::filesystem::exists(candidate); ++suffix) {
        candidate = folder / fmt::format("{}-{}.png", stem, suffix);
    }
    return candidate;
}

} // namespace Engine::Screenshot
