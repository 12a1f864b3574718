/*
 * Writes colours as rich-text tags and reads them from hex text, leaving the format itself to the
 * engine's colour utility.
 */
#include "utils/ColorUtils.h"

#include "engine/math/ColorUtility.h"

namespace Utils {

std::string ColorUtils::ToTag(const Engine::Color& color)
{
    return "<color=#" + Engine::ColorUtility::ToHtmlStringRGB(color) + ">";
}

Engine::Color ColorUtils::FromHexStringOrWhite(std::string_view hexString)
{
    const Engine::Color white(1.0F, 1.0F, 1.0F, 1.0F);
    if (hexString.empty()) {
        return white;
    }
    // The '#' is added where it is missing, so a bare word is parsed as hex digits and not as a
    // colour name.
    const std::string text = hexString.front() == '#' ? std::string(hexString) : "#" + std::string(hexString);
    Engine::Color color = white;
    // White is returned explicitly, since a failed parse may have changed color.
    return Engine::ColorUtility::TryParseHtmlString(text, color) ? color : white;
}

Engine::Color ColorUtils::FromColorAndAlpha(const Engine::Color& color, float alpha)
{
    return {color.r, color.g, color.b, alpha};
}

} // namespace Utils
