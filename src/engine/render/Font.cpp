/*
 * Owns one SDL_ttf font, measures text with it and draws text into textures. Each object holds one
 * TTF_Init and one open font from constructor to destructor, and failures of SDL_ttf to open,
 * measure or draw become exceptions.
 */
#include "engine/render/Font.h"

#include "engine/render/FontLocator.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

TTF_Font* AsFont(void* handle) noexcept { return static_cast<TTF_Font*>(handle); }

} // namespace

Font::Font(const std::filesystem::path& file, int pixelSize) : _file(file), _size(pixelSize)
{
    // Checked before TTF_Init, so that throwing here leaves nothing to undo.
    if (pixelSize < 1) {
        throw std::invalid_argument("A font needs a size of at least one pixel, not " + std::to_string(pixelSize));
    }
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    _font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (_font == nullptr) {
        // The destructor does not run when this constructor throws, so the TTF_Init is given back
        // here. The message is copied first, before another library call can replace it.
        const std::string error = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error("The font \"" + file.string() + "\" could not be opened: " + error);
    }
}

Font::Font(int pixelSize) : Font(FontLocator::DefaultFont(), pixelSize) {}

Font::~Font()
{
    // The font must be closed while SDL_ttf is still running, since this TTF_Quit may be the last.
    TTF_CloseFont(AsFont(_font));
    TTF_Quit();
}

int Font::LineSkip() const noexcept { return TTF_FontLineSkip(AsFont(_font)); }

int Font::Ascent() const noexcept { return TTF_FontAscent(AsFont(_font)); }

Font::Extent Font::Measure(std::string_view text) const
{
    Extent extent;
    // A string_view need not end in a zero byte, which the C function relies on.
    const std::string copy(text);
    if (TTF_SizeUTF8(AsFont(_font), copy.c_str(), &extent.width, &extent.height) != 0) {
        throw std::runtime_error(std::string("The text could not be measured: ") + TTF_GetError());
    }
    return extent;
}

std::shared_ptr<Texture2D> Font::Render(std::string_view text, Color32 color, int wrapWidth) const
{
    if (text.empty()) {
        return std::make_shared<Texture2D>(1, std::max(LineSkip(), 1), "text");
    }
    const std::string copy(text);
    const SDL_Color sdlColor{color.r, color.g, color.b, color.a};
    // The wrapped form also honours line breaks; 0 means "break only at line breaks".
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(AsFont(_font), copy.c_str(), sdlColor,
        static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (surface == nullptr) {
        throw std::runtime_error(std::string("The text could not be drawn: ") + TTF_GetError());
    }
    // The surface still has to be freed here whether the texture is made or the call throws.
    try {
        auto texture = Texture2D::FromSurface(surface, "text");
        SDL_FreeSurface(surface);
        return texture;
    } catch (...) {
        SDL_FreeSurface(surface);
        throw;
    }
}

} // namespace Engine
