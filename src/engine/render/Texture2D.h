#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct SDL_Surface;

namespace Engine {

enum class FilterMode { Point, Bilinear };

// An image, RGBA with 8 bits per channel and straight (not premultiplied) alpha. Pixel rows are stored
// from the top of the image down, as image files hold them. Texture coordinates follow the engine
// convention instead: (0, 0) is the lower-left corner of the image, (1, 1) the upper-right.
//
// The back ends keep their own copy on the graphics device; Version() tells them when to refresh it.
// A texture read from a file knows only its size until its pixels are first asked for: a run that
// draws nothing (the null back end) never decodes it, and a back end that has copied the pixels to
// the device lets them go again (ReleasePixels), since the file can give them once more.
class Texture2D final {
public:
    // A transparent black image; sizes below one pixel are refused (std::invalid_argument).
    Texture2D(int width, int height, std::string name = {});
    // From `width` × `height` pixels, rows from the top down; the span must hold exactly that many.
    Texture2D(int width, int height, std::span<const Color32> pixels, std::string name = {});
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Reads a PNG (or any format SDL_image reads); throws std::runtime_error naming the file when it
    // cannot. The name is the file's stem. A PNG is only measured here, and decoded on first use of
    // its pixels; a file that then fails to decode gives transparent pixels and an error in the log.
    [[nodiscard]] static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);
    // Copies a surface of any pixel format, e.g. text rendered by SDL_ttf. Throws on a null surface.
    [[nodiscard]] static std::shared_ptr<Texture2D> FromSurface(SDL_Surface* surface, std::string name = {});
    // A one-colour image.
    [[nodiscard]] static std::shared_ptr<Texture2D> Solid(int width, int height, Color32 color, std::string name = {});

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }

    // (x, y) from the top-left corner. Reads outside the image give transparent black; writes there are
    // ignored.
    [[nodiscard]] Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    [[nodiscard]] std::span<const Color32> Pixels() const;
    // Replaces every pixel; the span must hold Width() × Height() pixels (std::invalid_argument).
    void SetPixels(std::span<const Color32> pixels);

    // Writes the pixels as `height` rows of `pitch` bytes from the top down into `destination`, in SDL's
    // pixel `format`. A PNG whose pixels are not in memory is decoded straight into it and stays out of
    // memory, so a back end that keeps its own copy never holds the picture twice. Throws
    // std::invalid_argument for rows shorter than a pixel row; a file gone bad gives transparent pixels
    // and an error in the log.
    void WritePixels(void* destination, int pitch, std::uint32_t format) const;

    // Whether the pixels are in memory now.
    [[nodiscard]] bool PixelsLoaded() const noexcept { return _surface != nullptr; }
    // Frees the pixels of a texture that can read them from its file again; the next use reads them.
    // Textures made or changed in memory keep theirs, as nothing else holds them.
    void ReleasePixels() const noexcept;

    [[nodiscard]] FilterMode GetFilterMode() const noexcept { return _filterMode; }
    void SetFilterMode(FilterMode mode) noexcept;

    // A process-unique identity (addresses are reused after a texture is freed; identities are not) and
    // a counter that moves on every change of the pixels or the filter.
    [[nodiscard]] std::uint64_t Id() const noexcept { return _id; }
    [[nodiscard]] std::uint64_t Version() const noexcept { return _version; }

private:
    struct FromFile {};
    Texture2D(FromFile, int width, int height, std::filesystem::path file, std::string name);
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const noexcept;
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

    SDL_Surface& LoadedSurface() const;
    [[nodiscard]] Color32* PixelData() const;
    // Keeps the pixels from now on: they no longer match the file.
    void Detach() noexcept { _file.clear(); }

    std::string _name;
    int _width;
    int _height;
    // RGBA32 rows without padding. The image decoder's own surface is kept as it is, so a file's pixels
    // are never copied. Null until first use for a texture read from a file: the pixels are then a cache
    // of the file, and reading them in is no change of the texture.
    mutable SurfacePtr _surface;
    // The file the pixels come from, while they are still what it holds.
    std::filesystem::path _file;
    FilterMode _filterMode = FilterMode::Bilinear;
    std::uint64_t _id;
    std::uint64_t _version = 1;
};

} // namespace Engine
