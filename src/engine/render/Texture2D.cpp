#include "engine/render/Texture2D.h"

#include "engine/core/Debug.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace Engine {

namespace {

// Larger sides than any renderer takes; a header claiming more is damaged or hostile.
constexpr std::uint32_t MaximumSide = 16384;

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

std::uint32_t BigEndian32(const unsigned char* bytes) noexcept
{
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16)
        | (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

// The size a PNG file gives in its header, which by the format's rules is its first chunk; nothing for
// a file that is no PNG.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!stream.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return std::nullopt;
    }
    static constexpr std::array<unsigned char, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(Signature.begin(), Signature.end(), header.begin())
        || std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(header.data() + 16);
    const std::uint32_t height = BigEndian32(header.data() + 20);
    if (width == 0 || height == 0 || width > MaximumSide || height > MaximumSide) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

// `surface` as RGBA32 rows without padding: the surface itself when it already is, else a converted
// copy that replaces it.
SDL_Surface* AsRgba32(SDL_Surface* surface)
{
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32 && surface->pitch == surface->w * 4) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (converted == nullptr) {
        throw std::runtime_error(std::string("The image could not be converted to RGBA: ") + SDL_GetError());
    }
    if (converted->pitch != converted->w * 4) {
        SDL_FreeSurface(converted);
        throw std::runtime_error("The image's rows could not be laid out without padding");
    }
    return converted;
}

// Decodes a PNG of `width` × `height` pixels into rows of `pitch` bytes, 4 bytes a pixel in RGBA or,
// with `bgra`, BGRA order. Throws std::runtime_error naming the file when it cannot be read or its
// size is not the one expected.
void DecodePngInto(const std::filesystem::path& file, int width, int height, void* destination, int pitch, bool bgra)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        throw std::runtime_error("The image \"" + file.string() + "\" could not be read: " + image.message);
    }
    if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height)) {
        png_image_free(&image);
        throw std::runtime_error("The image \"" + file.string() + "\" changed its size since it was read");
    }
    // 16-bit files without colour-space chunks are read as the sRGB they almost always are, not as
    // linear light, so their 8-bit pixels are the file's own values, as 8-bit files' are.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.format = bgra ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
    // The stride counts components, which are bytes at 8 bits each.
    if (png_image_finish_read(&image, nullptr, destination, pitch, nullptr) == 0) {
        throw std::runtime_error("The image \"" + file.string() + "\" could not be decoded: " + image.message);
    }
}

SDL_Surface* Decode(const std::filesystem::path& file)
{
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        throw std::runtime_error("The image \"" + file.string() + "\" could not be read: " + IMG_GetError());
    }
    return AsRgba32(surface);
}

SDL_Surface* Blank(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw std::runtime_error(std::string("The texture's pixels could not be made: ") + SDL_GetError());
    }
    // Rows of 32-bit pixels need no padding, and SDL adds none; the span access relies on it.
    if (surface->pitch != width * 4) {
        SDL_FreeSurface(surface);
        throw std::runtime_error("The texture's rows could not be laid out without padding");
    }
    std::memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(height));
    return surface;
}

} // namespace

static_assert(sizeof(Color32) == 4, "pixels are RGBA bytes");

void Texture2D::FreeSurface::operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }

Texture2D::Texture2D(int width, int height, std::string name)
    : _name(std::move(name)), _width(width), _height(height), _id(NextTextureId())
{
    CheckSize(width, height);
    _surface.reset(Blank(width, height));
}

Texture2D::Texture2D(int width, int height, std::span<const Color32> pixels, std::string name)
    : Texture2D(width, height, std::move(name))
{
    // The delegated constructor has already checked the size and allocated the pixels, so a wrong
    // pixel count throws here.
    SetPixels(pixels);
}

Texture2D::Texture2D(FromFile /*tag*/, int width, int height, std::filesystem::path file, std::string name)
    : _name(std::move(name)), _width(width), _height(height), _file(std::move(file)), _id(NextTextureId())
{
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file)
{
    if (const auto size = PngSize(file)) {
        return std::shared_ptr<Texture2D>(
            new Texture2D(FromFile{}, size->first, size->second, file, file.stem().string()));
    }
    // Other formats have no header this reads; they are decoded now, and stay in memory.
    SurfacePtr surface(Decode(file));
    auto texture = std::shared_ptr<Texture2D>(
        new Texture2D(FromFile{}, surface->w, surface->h, std::filesystem::path(), file.stem().string()));
    texture->_surface = std::move(surface);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* surface, std::string name)
{
    if (surface == nullptr) {
        throw std::invalid_argument("Texture2D::FromSurface needs a surface");
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (converted == nullptr) {
        throw std::runtime_error(std::string("The image could not be converted to RGBA: ") + SDL_GetError());
    }
    SurfacePtr owned(AsRgba32(converted));
    auto texture = std::shared_ptr<Texture2D>(
        new Texture2D(FromFile{}, owned->w, owned->h, std::filesystem::path(), std::move(name)));
    texture->_surface = std::move(owned);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, Color32 color, std::string name)
{
    auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
    Color32* pixels = texture->PixelData();
    std::fill_n(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
    return texture;
}

SDL_Surface& Texture2D::LoadedSurface() const
{
    if (!_surface) {
        SurfacePtr surface(Blank(_width, _height));
        try {
            DecodePngInto(_file, _width, _height, surface->pixels, surface->pitch, false);
        } catch (const std::exception& error) {
            // The size is promised already; a file gone bad since shows as a transparent picture.
            Debug::LogError(error.what());
            std::memset(surface->pixels, 0,
                static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(_height));
        }
        _surface = std::move(surface);
    }
    return *_surface;
}

Color32* Texture2D::PixelData() const { return static_cast<Color32*>(LoadedSurface().pixels); }

std::span<const Color32> Texture2D::Pixels() const
{
    return {PixelData(), static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)};
}

void Texture2D::WritePixels(void* destination, int pitch, std::uint32_t format) const
{
    if (destination == nullptr || pitch < _width * 4) {
        throw std::invalid_argument("Texture2D::WritePixels needs rows of at least " + std::to_string(_width * 4)
            + " bytes, not " + std::to_string(pitch));
    }
    const bool rgba = format == SDL_PIXELFORMAT_RGBA32;
    const bool bgra = format == SDL_PIXELFORMAT_BGRA32;
    if (!_surface && !_file.empty() && (rgba || bgra)) {
        try {
            DecodePngInto(_file, _width, _height, destination, pitch, bgra);
        } catch (const std::exception& error) {
            Debug::LogError(error.what());
            std::memset(destination, 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(_height));
        }
        return;
    }
    const std::span<const Color32> pixels = Pixels();
    if (SDL_ConvertPixels(_width, _height, SDL_PIXELFORMAT_RGBA32, pixels.data(), _width * 4, format, destination,
            pitch)
        != 0) {
        throw std::runtime_error("The texture \"" + _name + "\" could not be converted: " + SDL_GetError());
    }
}

void Texture2D::ReleasePixels() const noexcept
{
    if (!_file.empty()) {
        _surface.reset();
    }
}

Color32 Texture2D::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {0, 0, 0, 0};
    }
    return PixelData()[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    PixelData()[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = color;
    Detach();
    ++_version;
}

void Texture2D::SetPixels(std::span<const Color32> pixels)
{
    const std::size_t count = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    if (pixels.size() != count) {
        throw std::invalid_argument("Texture2D::SetPixels got " + std::to_string(pixels.size()) + " pixels for a "
            + std::to_string(_width) + " x " + std::to_string(_height) + " texture");
    }
    // Every pixel is replaced, so a file's are not worth reading first.
    if (!_surface) {
        _surface.reset(Blank(_width, _height));
    }
    std::copy(pixels.begin(), pixels.end(), PixelData());
    Detach();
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
