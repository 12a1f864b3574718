#pragma once

#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace Utils {

class ColorUtils final {
public:
    ColorUtils() = delete;

    // The opening tag of a coloured run of rich text, "<color=#RRGGBB>" (alpha left out).
    [[nodiscard]] static std::string ToTag(const Engine::Color& color);
    // "ff0000" or "#ff0000" (and the other forms the engine's colour parser reads); white for an empty
    // text or one that does not parse, so a bad table cell shows plainly instead of failing.
    [[nodiscard]] static Engine::Color FromHexStringOrWhite(std::string_view hexString);
    [[nodiscard]] static Engine::Color FromColorAndAlpha(const Engine::Color& color, float alpha);
};

} // namespace Utils
