#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Storage {

// Checks and cuts for text that comes from outside the game: files a player or a tester may have put in
// the data folder, tables, settings, answers of web services.

// Deeper than any file or answer the game reads (the player file nests three levels); what goes deeper
// is refused before it is parsed, so that nothing that walks the parsed value recursively can overflow
// the stack.
inline constexpr std::size_t MaxJsonNesting = 64;

// Throws std::runtime_error when the arrays and objects of the JSON text nest deeper than maxDepth.
// Brackets inside strings do not count. Text that is no JSON at all is left for the parser to refuse.
void RequireJsonNesting(std::string_view text, std::size_t maxDepth = MaxJsonNesting);

// The longest start of text that has at most maxBytes and ends where a character starts: a cut never
// splits a UTF-8 sequence.
[[nodiscard]] std::string_view LeadingBytes(std::string_view text, std::size_t maxBytes) noexcept;

// The text itself when it has at most maxBytes, else its first maxBytes (cut where a character starts)
// followed by "… (<n> bytes)": a value from outside can be any size, a log line should not be.
[[nodiscard]] std::string Abbreviate(std::string_view text, std::size_t maxBytes = 120);

// Replaces every byte that is not part of well-formed UTF-8 with U+FFFD, the replacement character;
// returns how many bytes were replaced. Overlong forms, surrogates and code points above U+10FFFF count
// as malformed, as JSON readers take them.
std::size_t RepairUtf8(std::string& text);

} // namespace Engine::Storage
