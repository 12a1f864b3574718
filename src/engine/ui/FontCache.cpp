#include "engine/ui/FontCache.h"

#include "engine/render/FontLocator.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace Engine::FontCache {

const Font& Get(bool bold, bool italic, int pixelSize)
{
    static std::map<std::tuple<bool, bool, int>, std::unique_ptr<Font>> fonts;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto& slot = fonts[{bold, italic, pixelSize}];
    if (!slot) {
        slot = std::make_unique<Font>(bold ? FontLocator::DefaultBoldFont() : FontLocator::DefaultFont(), pixelSize);
        if (italic) {
            // DejaVu's oblique faces would need two more lookups; SDL_ttf slants the upright face well enough.
            TTF_SetFontStyle(static_cast<TTF_Font*>(slot->Handle()), TTF_STYLE_ITALIC);
        }
    }
    return *slot;
}

} // namespace Engine::FontCache
