#include "engine/storage/OutsideText.h"

#include <stdexcept>

namespace Engine::Storage {
namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none.
std::size_t SequenceLength(std::string_view text) noexcept
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    // Only the second byte has a narrower range; the others are plain continuation bytes.
    if (byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Where the string opened at `opening` ends, or text.size() when it does not. Most of a table is string
// text, so the quotes are searched for rather than every byte looked at; a quote after an odd run of
// backslashes is escaped and the string goes on.
std::size_t ClosingQuote(std::string_view text, std::size_t opening) noexcept
{
    std::size_t from = opening + 1;
    while (true) {
        const std::size_t quote = text.find('"', from);
        if (quote == std::string_view::npos) {
            return text.size();
        }
        std::size_t backslashes = 0;
        while (quote - backslashes > opening + 1 && text[quote - backslashes - 1] == '\\') {
            ++backslashes;
        }
        if (backslashes % 2 == 0) {
            return quote;
        }
        from = quote + 1;
    }
}

} // namespace

void RequireJsonNesting(std::string_view text, std::size_t maxDepth)
{
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '"': i = ClosingQuote(text, i); break;
        case '[':
        case '{':
            if (++depth > maxDepth) {
                throw std::runtime_error("the JSON nests arrays and objects deeper than " + std::to_string(maxDepth)
                    + " levels (at byte " + std::to_string(i) + ")");
            }
            break;
        case ']':
        case '}': depth -= depth > 0 ? 1 : 0; break;
        default: break;
        }
    }
}

std::string_view LeadingBytes(std::string_view text, std::size_t maxBytes) noexcept
{
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut);
}

std::string Abbreviate(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    return std::string(LeadingBytes(text, maxBytes)) + "\xE2\x80\xA6 (" + std::to_string(text.size()) + " bytes)";
}

std::size_t RepairUtf8(std::string& text)
{
    std::size_t replaced = 0;
    std::size_t i = 0;
    // Most text is well-formed: nothing is copied until the first bad byte.
    while (i < text.size()) {
        const std::size_t length = SequenceLength(std::string_view(text).substr(i));
        if (length == 0) {
            break;
        }
        i += length;
    }
    if (i == text.size()) {
        return 0;
    }
    std::string repaired = text.substr(0, i);
    while (i < text.size()) {
        const std::size_t length = SequenceLength(std::string_view(text).substr(i));
        if (length == 0) {
            repaired += "\xEF\xBF\xBD";
            ++replaced;
            ++i;
        } else {
            repaired.append(text, i, length);
            i += length;
        }
    }
    text = std::move(repaired);
    return replaced;
}

} // namespace Engine::Storage
