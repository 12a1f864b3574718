/*
 * Converts names to lower-case words joined by underscores, using a regular expression, and turns
 * empty text into an absent value.
 */
#include "utils/StringExtensions.h"

#include <cctype>
#include <regex>

namespace Utils {

std::string StringExtensions::ToUnderscoreCase(std::string_view s)
{
    // Built once, on the first call. Alternatives are tried in order; in "XMLParser" the lookahead
    // makes the capitals give back the "P", leaving "XML" and "Parser".
    static const std::regex words(
        R"(([A-Z][a-z]+)|(\d*[a-z]+)|(\d+[A-Z]?(?=[A-Z][a-z]+|$))|(\d+)|([A-Z]+(?=[A-Z][a-z]+))|([A-Z]+))");
    std::string joined;
    // The matches point into this copy, so it must outlive the loop.
    const std::string text(s);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), words); match != std::sregex_iterator(); ++match) {
        if (!joined.empty()) {
            joined += '_';
        }
        joined += match->str();
    }
    for (char& c : joined) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return joined;
}

std::optional<std::string> StringExtensions::AsNullIfEmpty(std::string_view str)
{
    if (str.empty()) {
        return std::nullopt;
    }
    return std::string(str);
}

} // namespace Utils
