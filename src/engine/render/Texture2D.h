#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Engine {

enum class FilterMode { Point, Bilinear };
// SDL clamps texture coordinates, so Repeat is carried out by the world drawer, which cuts geometry at
// the texture's edges; interface drawing always clamps.
enum class TextureWrapMode { Clamp, Repeat };

// An image in memory, RGBA with 8 bits per channel and straight (not premultiplied) alpha. Pixel rows
// are stored from the top of the image down, as image files hold them. Texture coordinates follow the
// engine convention instead: (0, 0) is the lower-left corner of the image, (1, 1) the upper-right.
//
// The back ends keep their own copy on the graphics device; Version() tells them when to refresh it.
class Texture2D final {
public:
    // A transparent black image; sizes below one pixel are refused (std::invalid_argument).
    Texture2D(int width, int height, std::string name = {});
    // From `width` × `height` pixels, rows from the top down; the span must hold exactly that many.
    Texture2D(int width, int height, std::span<const Color32> pixels, std::string name = {});
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Reads a PNG (or any format SDL_image reads); throws std::runtime_error naming the file when it
    // cannot. The name is the file's stem.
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
    [[nodiscard]] Color32 GetPixel(int x, int y) const noexcept;
    void SetPixel(int x, int y, Color32 color) noexcept;
    [[nodiscard]] std::span<const Color32> Pixels() const noexcept { return _pixels; }
    // Replaces every pixel; the span must hold Width() × Height() pixels (std::invalid_argument).
    void SetPixels(std::span<const Color32> pixels);

    [[nodiscard]] FilterMode GetFilterMode() const noexcept { return _filterMode; }
    void SetFilterMode(FilterMode mode) noexcept;
    [[nodiscard]] TextureWrapMode GetWrapMode() const noexcept { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) noexcept { _wrapMode = mode; }

    // A process-unique identity (addresses are reused after a texture is freed; identities are not) and
    // a counter that moves on every change of the pixels or the filter.
    [[nodiscard]] std::uint64_t Id() const noexcept { return _id; }
    [[nodiscard]] std::uint64_t Version() const noexcept { return _version; }

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<Color32> _pixels;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Clamp;
    std::uint64_t _id;
    std::uint64_t _version = 1;
};

} // namespace Engine
