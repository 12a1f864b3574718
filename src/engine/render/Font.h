#pragma once

#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A TrueType font at one pixel size, drawn by SDL_ttf into textures. Opening one starts SDL_ttf if
// needed (it counts its users), closing the last stops it.
class Font final {
public:
    struct Extent {
        int width = 0;
        int height = 0;
    };

    // Throws std::runtime_error naming the file when it cannot be opened.
    Font(const std::filesystem::path& file, int pixelSize);
    // The default interface font (FontLocator::DefaultFont) at a size.
    explicit Font(int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] int PixelSize() const noexcept { return _size; }
    [[nodiscard]] const std::filesystem::path& File() const noexcept { return _file; }
    // Distance between the baselines of two lines.
    [[nodiscard]] int LineSkip() const noexcept;
    [[nodiscard]] int Ascent() const noexcept;
    // The size of one line of UTF-8 text as it would be drawn.
    [[nodiscard]] Extent Measure(std::string_view text) const;

    // Anti-aliased text in one colour on a transparent background. Line breaks ("\n") start new lines;
    // with a wrap width above 0, lines also break at spaces to stay within it. An empty text gives a
    // 1 × line-height transparent texture, so callers need no special case.
    [[nodiscard]] std::shared_ptr<Texture2D> Render(std::string_view text, Color32 color, int wrapWidth = 0) const;

    // The SDL_ttf font, for code that draws text itself (rich text, per-run colours). Owned here.
    [[nodiscard]] void* Handle() const noexcept { return _font; }

private:
    std::filesystem::path _file;
    int _size;
    void* _font = nullptr; // TTF_Font, kept opaque so that this header needs no SDL
};

} // namespace Engine
