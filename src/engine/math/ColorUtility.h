#pragma once

#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace Engine::ColorUtility {

// Reads "#RGB", "#RRGGBB", "#RGBA" or "#RRGGBBAA" (hex digits in either case; alpha defaults to opaque)
// or one of the HTML colour names red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia,
// white, silver, grey, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta (any case).
// Returns false and leaves `color` as it was for anything else.
[[nodiscard]] bool TryParseHtmlString(std::string_view text, Color& color);

// "RRGGBB" and "RRGGBBAA" in upper-case hex, without '#', from the channels clamped and rounded to bytes.
[[nodiscard]] std::string ToHtmlStringRGB(const Color& color);
[[nodiscard]] std::string ToHtmlStringRGBA(const Color& color);

} // namespace Engine::ColorUtility
