#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace Tools::AssetGenerator {

// A colour with straight (not premultiplied) alpha, each channel in 0..1.
struct Color final {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // "#rrggbb" or "#rrggbbaa"; the palette is written this way so it reads like a designer's swatch list.
    [[nodiscard]] static constexpr Color Hex(std::string_view text)
    {
        if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
            throw std::invalid_argument("colour must be #rrggbb or #rrggbbaa");
        }
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9') {
                return c - '0';
            }
            if (c >= 'a' && c <= 'f') {
                return c - 'a' + 10;
            }
            if (c >= 'A' && c <= 'F') {
                return c - 'A' + 10;
            }
            throw std::invalid_argument("colour has a character that is not a hex digit");
        };
        auto channel = [&](std::size_t at) {
            return static_cast<float>(nibble(text[at]) * 16 + nibble(text[at + 1])) / 255.0f;
        };
        Color result{channel(1), channel(3), channel(5), 1.0f};
        if (text.size() == 9) {
            result.a = channel(7);
        }
        return result;
    }

    [[nodiscard]] constexpr Color WithAlpha(float alpha) const noexcept { return {r, g, b, alpha}; }

    // Towards white (amount > 0) or black (amount < 0), keeping alpha.
    [[nodiscard]] constexpr Color Shade(float amount) const noexcept
    {
        if (amount >= 0.0f) {
            return {r + (1.0f - r) * amount, g + (1.0f - g) * amount, b + (1.0f - b) * amount, a};
        }
        const float keep = 1.0f + amount;
        return {r * keep, g * keep, b * keep, a};
    }
};

[[nodiscard]] constexpr Color Mix(const Color& from, const Color& to, float t) noexcept
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
        from.a + (to.a - from.a) * t};
}

// Multiplies the colour channels, as a tinted shadow does.
[[nodiscard]] constexpr Color Multiply(const Color& c, const Color& tint) noexcept
{
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
}

} // namespace Tools::AssetGenerator
