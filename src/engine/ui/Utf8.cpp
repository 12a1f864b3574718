/*
 * Steps through UTF-8 text by whole characters, forwards and backwards. SequenceLength does the
 * strict decoding and gives 0 for malformed bytes or the end of the text. IsValid stops at that 0,
 * while the other walkers treat a bad byte as one unit, so they always advance.
 */
#include "engine/ui/Utf8.h"

namespace Engine::Utf8 {

std::size_t SequenceLength(std::string_view text, std::size_t offset) noexcept
{
    if (offset >= text.size()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    std::size_t length = 0;
    unsigned int codePoint = 0;
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so leaving them out here spares
    // length 2 a later check.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07U;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected before the loop reads past it.
    if (offset + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(offset + i);
        if ((next & 0xC0U) != 0x80U) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6U) | (next & 0x3FU);
    }
    // Overlong forms, surrogates and values past the last code point are no characters.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF))
        || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsValid(std::string_view text) noexcept
{
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = SequenceLength(text, offset);
        if (length == 0) {
            return false;
        }
        offset += length;
    }
    return true;
}

std::string Sanitize(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t length = SequenceLength(text, offset);
        if (length == 0) {
            // Each bad byte gets its own U+FFFD, three bytes long, so the result can outgrow the
            // reserved size: a trailing E2 82 becomes six bytes.
            clean += "\xEF\xBF\xBD";
            ++offset;
            continue;
        }
        clean.append(text.substr(offset, length));
        offset += length;
    }
    return clean;
}

std::size_t CodePointCount(std::string_view text) noexcept
{
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset = NextBoundary(text, offset)) {
        ++count;
    }
    return count;
}

std::string_view Prefix(std::string_view text, std::size_t count) noexcept
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count && offset < text.size(); ++i) {
        offset = NextBoundary(text, offset);
    }
    // The view points into the caller's text, and offset never passes its end.
    return text.substr(0, offset);
}

std::size_t NextBoundary(std::string_view text, std::size_t offset) noexcept
{
    if (offset >= text.size()) {
        return text.size();
    }
    const std::size_t length = SequenceLength(text, offset);
    return offset + (length == 0 ? 1 : length);
}

std::size_t PreviousBoundary(std::string_view text, std::size_t offset) noexcept
{
    if (offset > text.size()) {
        offset = text.size();
    }
    if (offset == 0) {
        return 0;
    }
    std::size_t start = offset - 1;
    // Backs over continuation bytes, looking at no more than four bytes in all, the longest
    // sequence.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0U) == 0x80U && offset - start < 4) {
        --start;
    }
    // The start counts only if its sequence ends exactly at offset. For 'a' followed by a stray
    // 0x80, offset 2 leads back to 'a', whose length 1 is not 2, so the result is 1.
    return SequenceLength(text, start) == offset - start ? start : offset - 1;
}

} // namespace Engine::Utf8
