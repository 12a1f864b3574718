#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Text from outside (typed, pasted, injected, read from tables) may hold bytes that are no UTF-8;
// these helpers never split a character and never read past the end.

// The text with every invalid byte sequence replaced by U+FFFD.
[[nodiscard]] std::string Sanitize(std::string_view text);
// Whether the text is valid UTF-8 all through, so Sanitize would return it unchanged.
[[nodiscard]] bool IsValid(std::string_view text) noexcept;
// Characters (code points) in valid UTF-8.
[[nodiscard]] std::size_t CodePointCount(std::string_view text) noexcept;
// The first `count` characters.
[[nodiscard]] std::string_view Prefix(std::string_view text, std::size_t count) noexcept;
// Byte offset of the character boundary after / before `offset` (clamped to the text).
[[nodiscard]] std::size_t NextBoundary(std::string_view text, std::size_t offset) noexcept;
[[nodiscard]] std::size_t PreviousBoundary(std::string_view text, std::size_t offset) noexcept;
// The length of the valid sequence starting at text[offset], or 0 when it is not one.
[[nodiscard]] std::size_t SequenceLength(std::string_view text, std::size_t offset) noexcept;

} // namespace Engine::Utf8
