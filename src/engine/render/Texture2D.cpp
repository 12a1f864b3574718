/*
 * Holds an image in memory as rows of RGBA pixels, with an id and a version by which a render back
 * end can keep its own copy up to date. Load and FromSurface convert SDL surfaces through
 * CopyRgba32, and the constructors and Solid fill the pixels directly. Changes made through the
 * setters raise the version, which tells SdlRenderBackend to upload again.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace Engine {

namespace {

std::uint64_t NextTextureId() noexcept
{
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough because only the uniqueness of the number matters, not its order
    // against other memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void CheckSize(int width, int height)
{
    if (width < 1 || height < 1) {
        throw std::invalid_argument("Texture2D needs a size of at least 1 x 1 pixels, not " + std::to_string(width)
            + " x " + std::to_string(height));
    }
}

std::vector<Color32> CopyRgba32(SDL_Surface& source)
{
    // RGBA32 means the bytes lie as R, G, B, A on any machine, which is the layout Color32 is
    // filled with below.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(&source, SDL_PIXELFORMAT_RGBA32, 0);
    if (converted == nullptr) {
        throw std::runtime_error(std::string("The image could not be converted to RGBA: ") + SDL_GetError());
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(converted->w) * static_cast<std::size_t>(converted->h));
    SDL_LockSurface(converted);
    const auto* bytes = static_cast<const unsigned char*>(converted->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * sizeof(Color32);
    // Copied row by row because a surface row may be padded: pitch is the distance between rows in
    // bytes and can exceed width times 4.
    for (int row = 0; row < converted->h; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(converted->w),
            bytes + static_cast<std::size_t>(row) * static_cast<std::size_t>(converted->pitch), rowBytes);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return pixels;
}

} // namespace

static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA bytes");

Texture2D::Texture2D(int width, int height, std::string name)
    : _name(std::move(name)), _width(width), _height(height), _id(NextTextureId())
{
    // Comes before the allocation, where a negative size cast to size_t would become a huge count.
    CheckSize(width, height);
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
}

Texture2D::Texture2D(int width, int height, std::span<const Color32> pixels, std::string name)
    : Texture2D(width, height, std::move(name))
{
    // The delegated constructor has already checked the size and allocated the pixels, so a wrong
    // pixel count throws here.
    SetPixels(pixels);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file)
{
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        throw std::runtime_error("The image \"" + file.string() + "\" could not be read: " + IMG_GetError());
    }
    // The loaded surface belongs to this function, and FromSurface can throw, so it is freed on
    // both ways out.
    try {
        auto texture = FromSurface(surface, file.stem().string());
        SDL_FreeSurface(surface);
        return texture;
    } catch (...) {
        SDL_FreeSurface(surface);
        throw;
    }
}

std::shared_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* surface, std::string name)
{
    if (surface == nullptr) {
        throw std::invalid_argument("Texture2D::FromSurface needs a surface");
    }
    // The pixels are copied out; the surface stays the caller's to free.
    const std::vector<Color32> pixels = CopyRgba32(*surface);
    return std::make_shared<Texture2D>(surface->w, surface->h, pixels, std::move(name));
}

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, Color32 color, std::string name)
{
    // Made first so that a bad size is refused before the fill buffer below is allocated.
    auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
    const std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
    texture->SetPixels(pixels);
    return texture;
}

Color32 Texture2D::GetPixel(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {0, 0, 0, 0};
    }
    // Pixels lie row after row: in a texture 4 wide, (1, 2) is element 2 * 4 + 1 = 9.
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) noexcept
{
    // A write outside the texture is ignored and leaves the version alone, so it causes no upload.
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = color;
    ++_version;
}

void Texture2D::SetPixels(std::span<const Color32> pixels)
{
    // The count must match exactly; on a mismatch neither pixels nor version change.
    if (pixels.size() != _pixels.size()) {
        throw std::invalid_argument("Texture2D::SetPixels got " + std::to_string(pixels.size()) + " pixels for a "
            + std::to_string(_width) + " x " + std::to_string(_height) + " texture");
    }
    std::copy(pixels.begin(), pixels.end(), _pixels.begin());
    ++_version;
}

void Texture2D::SetFilterMode(FilterMode mode) noexcept
{
    // Setting the mode it already has costs nothing; a real change raises the version because the
    // back end applies the filter along with the pixels.
    if (mode != _filterMode) {
        _filterMode = mode;
        ++_version;
    }
}

} // namespace Engine
