/*
 * Turns objects into lines of named floats and back through surrogates looked up by type. Writing
 * lets the type's surrogate fill a SerializationInfo and takes that as text; reading parses the
 * text and hands the values to the same surrogate. Without a selector or a matching surrogate,
 * both directions end in an exception.
 */
#include "player/NamedValueFormatter.h"

#include "definitions/RecordJson.h"

#include <charconv>
#include <cmath>

namespace Utils {

void SerializationInfo::AddValue(std::string name, float value) { _values.emplace_back(std::move(name), value); }

float SerializationInfo::GetSingle(std::string_view name) const
{
    // The first match wins, as AddValue does not refuse a repeated name.
    for (const auto& [key, value] : _values) {
        if (key == name) {
            return value;
        }
    }
    throw std::out_of_range("no member named " + std::string(name));
}

std::string SerializationInfo::ToText() const
{
    std::string text;
    for (const auto& [name, value] : _values) {
        text += name + "=" + Corvane::Definitions::FormatFloat(value) + "\n";
    }
    return text;
}

SerializationInfo SerializationInfo::FromText(std::string_view text)
{
    SerializationInfo info;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its newline; the remainder then becomes empty and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        const std::size_t equals = line.find('=');
        float value = 0;
        const char* first = line.data() + (equals == std::string_view::npos ? 0 : equals + 1);
        const char* last = line.data() + line.size();
        const auto parsed = std::from_chars(first, last, value);
        // The number must reach the end of the line: "a=1.5" gives 1.5, while "a=1.5x" stops at
        // the x and throws, as does a line with an empty name.
        if (equals == std::string_view::npos || equals == 0 || parsed.ec != std::errc{} || parsed.ptr != last) {
            throw std::invalid_argument("not a named value: " + std::string(line));
        }
        info.AddValue(std::string(line.substr(0, equals)), value);
    }
    return info;
}

void SurrogateSelector::AddSurrogate(const std::type_info& type, std::unique_ptr<ISerializationSurrogate> surrogate)
{
    // Replaces an earlier surrogate for the type and destroys it, so pointers GetSurrogate gave
    // out for it end here.
    _surrogates[std::type_index(type)] = std::move(surrogate);
}

const ISerializationSurrogate* SurrogateSelector::GetSurrogate(const std::type_info& type) const
{
    const auto found = _surrogates.find(std::type_index(type));
    return found == _surrogates.end() ? nullptr : found->second.get();
}

const ISerializationSurrogate& NamedValueFormatter::SurrogateFor(const std::type_info& type) const
{
    const ISerializationSurrogate* surrogate = _selector ? _selector->GetSurrogate(type) : nullptr;
    if (surrogate == nullptr) {
        throw std::invalid_argument(std::string("no surrogate writes ") + type.name());
    }
    return *surrogate;
}

} // namespace Utils
