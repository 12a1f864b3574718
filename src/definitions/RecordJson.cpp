/*
 * Reads typed members out of JSON records and turns records and floats into text. The record
 * templates in the header check the value with RequireObject and then call one ReadMember overload
 * per listed member. Most overloads look the member up through FindMember and leave the field
 * alone when it finds nothing. A value of the wrong kind ends in a RecordFieldError that names the
 * member and describes what was found, and the field keeps its old value.
 */
#include "definitions/RecordJson.h"

#include "engine/storage/OutsideText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Corvane::Definitions {
namespace {

// What a wrong value is, for a message: its type and a short prefix of a scalar. An array or object is
// never written out: it can be of any size and depth.
std::string Describe(const RecordJson& value)
{
    // Numbers, booleans and null take the default branch, where dump() gives their JSON text, as
    // in "number 2147483648".
    switch (value.type()) {
    case RecordJson::value_t::array:
        return "array of " + std::to_string(value.size()) + (value.size() == 1 ? " element" : " elements");
    case RecordJson::value_t::object:
        return "object of " + std::to_string(value.size()) + (value.size() == 1 ? " member" : " members");
    case RecordJson::value_t::string:
        return "string \"" + Engine::Storage::Abbreviate(value.get_ref<const std::string&>(), 40) + "\"";
    default: return std::string(value.type_name()) + " " + value.dump();
    }
}

[[noreturn]] void WrongType(const char* name, const char* expected, const RecordJson& value)
{
    // For example, a coins member holding the text 12 gives: expected a 32-bit integer, found
    // string "12".
    throw RecordFieldError(name, std::string("expected ") + expected + ", found " + Describe(value));
}

} // namespace

const RecordJson* FindMember(const RecordJson& object, const char* name)
{
    // The pointer returned leads into `object`, so it is good only while that object lives and is
    // not changed.
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

RecordJson ParseRecordJson(std::string_view text)
{
    // The depth is checked on the raw text, so text nested too deep is refused before any tree is
    // built from it.
    Engine::Storage::RequireJsonNesting(text);
    return RecordJson::parse(text.begin(), text.end());
}

std::string DumpRecordJson(const RecordJson& json)
{
    return json.dump(-1, ' ', false, RecordJson::error_handler_t::replace);
}

void RequireObject(const RecordJson& json, std::string_view record)
{
    // On a value that is no object, find() returns end(), so without this check an array would
    // read as a record with every member missing.
    if (!json.is_object()) {
        throw std::runtime_error(std::string(record) + " must be a JSON object, found " + json.type_name());
    }
}

void ReadMember(const RecordJson& object, const char* name, std::int32_t& field)
{
    const RecordJson* value = FindMember(object, name);
    if (value == nullptr) {
        return;
    }
    // Unsigned comes first because is_number_integer() is true for unsigned values too. Read as
    // signed, 18446744073709551615 would become -1 and pass the range test.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            field = static_cast<std::int32_t>(number);
            return;
        }
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            field = static_cast<std::int32_t>(number);
            return;
        }
    }
    // Reached by values that are no integer, 3.0 included, and by integers that do not fit:
    // 2147483647 is stored, 2147483648 ends here.
    WrongType(name, "a 32-bit integer", *value);
}

void ReadMember(const RecordJson& object, const char* name, float& field)
{
    const RecordJson* value = FindMember(object, name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_number()) {
        WrongType(name, "a number", *value);
    }
    const float number = value->get<float>();
    if (!std::isfinite(number)) {
        WrongType(name, "a number in the range of a 32-bit float", *value);
    }
    field = number;
}

void ReadMember(const RecordJson& object, const char* name, bool& field)
{
    const RecordJson* value = FindMember(object, name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_boolean()) {
        WrongType(name, "true or false", *value);
    }
    field = value->get<bool>();
}

void ReadMember(const RecordJson& object, const char* name, std::string& field)
{
    const RecordJson* value = FindMember(object, name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_string()) {
        WrongType(name, "a string", *value);
    }
    field = value->get<std::string>();
}

void ReadMember(const RecordJson& object, const char* name, std::optional<std::string>& field)
{
    // FindMember is not used here because it answers the same for null and missing: null must
    // empty the optional, while a missing member leaves it as it was.
    const auto found = object.find(name);
    if (found == object.end()) {
        return;
    }
    if (found->is_null()) {
        field.reset();
        return;
    }
    if (!found->is_string()) {
        WrongType(name, "a string", *found);
    }
    field = found->get<std::string>();
}

void ReadMember(const RecordJson& object, const char* name, std::vector<std::string>& field)
{
    const RecordJson* value = FindMember(object, name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_array()) {
        WrongType(name, "an array of strings", *value);
    }
    // Collected aside so that a wrong item leaves `field` whole. An empty array does replace the
    // field, with an empty list.
    std::vector<std::string> items;
    items.reserve(value->size());
    for (const auto& item : *value) {
        if (!item.is_string()) {
            // The index is the item's distance from the first one, which works because the array's
            // items lie side by side in a std::vector.
            throw RecordFieldError(name,
                "expected an array of strings, found " + Describe(item) + " at index "
                    + std::to_string(&item - &value->front()));
        }
        items.push_back(item.get<std::string>());
    }
    field = std::move(items);
}

std::string FormatFloat(float value)
{
    std::array<char, 64> buffer{};
    // to_chars writes no closing zero, so the text ends at result.ptr; 64 bytes hold the shortest
    // text of any float.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace Corvane::Definitions
