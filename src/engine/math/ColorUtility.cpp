/*
 * Converts between colours and their HTML text. Reading goes through Color32: the text is matched
 * as hex digits or as a name, and the bytes found are turned into float channels at the end.
 * Writing goes the other way, rounding a Color to bytes and printing them as hex. Failure travels
 * up as an empty optional, and the caller's colour is touched only on success.
 */
#include "engine/math/ColorUtility.h"

#include "engine/math/Color32.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <optional>

namespace Engine::ColorUtility {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// Some names differ from the Color constants: "green" is half-bright (0x80) while "lime" is full
// green, and "yellow" is pure where Color::yellow is warmer. The array size has to follow the
// number of entries.
constexpr std::array<NamedColor, 22> NamedColors{{
    {"red", {0xFF, 0x00, 0x00, 0xFF}},
    {"cyan", {0x00, 0xFF, 0xFF, 0xFF}},
    {"blue", {0x00, 0x00, 0xFF, 0xFF}},
    {"darkblue", {0x00, 0x00, 0xA0, 0xFF}},
    {"lightblue", {0xAD, 0xD8, 0xE6, 0xFF}},
    {"purple", {0x80, 0x00, 0x80, 0xFF}},
    {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},
    {"lime", {0x00, 0xFF, 0x00, 0xFF}},
    {"fuchsia", {0xFF, 0x00, 0xFF, 0xFF}},
    {"white", {0xFF, 0xFF, 0xFF, 0xFF}},
    {"silver", {0xC0, 0xC0, 0xC0, 0xFF}},
    {"grey", {0x80, 0x80, 0x80, 0xFF}},
    {"black", {0x00, 0x00, 0x00, 0xFF}},
    {"orange", {0xFF, 0xA5, 0x00, 0xFF}},
    {"brown", {0xA5, 0x2A, 0x2A, 0xFF}},
    {"maroon", {0x80, 0x00, 0x00, 0xFF}},
    {"green", {0x00, 0x80, 0x00, 0xFF}},
    {"olive", {0x80, 0x80, 0x00, 0xFF}},
    {"navy", {0x00, 0x00, 0x80, 0xFF}},
    {"teal", {0x00, 0x80, 0x80, 0xFF}},
    {"aqua", {0x00, 0xFF, 0xFF, 0xFF}},
    {"magenta", {0xFF, 0x00, 0xFF, 0xFF}},
}};

// An empty result marks a character that is not a hex digit; 0 could not, since it is a digit's
// value.
std::optional<std::uint8_t> HexDigit(char c) noexcept
{
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint8_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Folds just the ASCII letters, so the result does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<Color32> ParseHex(std::string_view digits) noexcept
{
    // Short forms carry one digit per channel, which stands for that digit twice (#F80 is #FF8800).
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    const std::size_t width = shortForm ? 1 : 2;
    // Alpha starts opaque and stays so when the text has three or six digits, as the loop then
    // ends after the third channel.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 0xFF};
    for (std::size_t channel = 0; channel * width < digits.size(); ++channel) {
        unsigned value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const auto digit = HexDigit(digits[channel * width + i]);
            if (!digit) {
                return std::nullopt;
            }
            value = value * 16 + *digit;
        }
        // Repeating a digit means d * 16 + d, which is d * 17: the digit 8 gives 136, or 0x88.
        channels[channel] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
    }
    return Color32(channels[0], channels[1], channels[2], channels[3]);
}

} // namespace

bool TryParseHtmlString(std::string_view text, Color& color)
{
    std::optional<Color32> parsed;
    if (!text.empty() && text.front() == '#') {
        // A leading '#' settles the matter: text after it is read as hex and never looked up as a
        // name, so "#red" fails.
        parsed = ParseHex(text.substr(1));
    } else {
        for (const auto& named : NamedColors) {
            if (EqualsIgnoringCase(text, named.name)) {
                parsed = named.value;
                break;
            }
        }
    }
    if (!parsed) {
        return false;
    }
    color = static_cast<Color>(*parsed);
    return true;
}

// Alpha is dropped. Color::gray gives "808080", as 0.5 * 255 + 0.5 = 128, which is 0x80.
std::string ToHtmlStringRGB(const Color& color)
{
    const Color32 bytes(color);
    return fmt::format("{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

std::string ToHtmlStringRGBA(const Color& color)
{
    const Color32 bytes(color);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

} // namespace Engine::ColorUtility
