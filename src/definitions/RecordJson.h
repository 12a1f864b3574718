#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Definitions {

// The JSON of the game's records: members stay in the order they were written, and numbers with a
// fraction are 32-bit floats, so the writer gives each float its shortest text that reads back to the
// same float (1.49, not 1.4900000095367432).
using RecordJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// A member of a record whose JSON value has the wrong type. Field names the member, so the table checker
// can point at it.
class RecordFieldError final : public std::runtime_error {
public:
    RecordFieldError(std::string field, std::string detail)
        : std::runtime_error("member \"" + field + "\": " + detail), Field(std::move(field)), Detail(std::move(detail))
    {
    }
    std::string Field;
    std::string Detail;
};

// Parses record text; text that is no JSON raises the JSON reader's error, text nested deeper than any
// record raises std::runtime_error.
[[nodiscard]] RecordJson ParseRecordJson(std::string_view text);
// Compact record text. Bytes that are no UTF-8 (a name typed on a broken keyboard) are written as
// U+FFFD instead of failing the write: a save must not be lost over a name.
[[nodiscard]] std::string DumpRecordJson(const RecordJson& json);

// Throws std::runtime_error naming `record` when `json` is no JSON object.
void RequireObject(const RecordJson& json, std::string_view record);

// Every record lists its members once, in the order they are written, in a static
//
//   template <typename Self, typename Visit> static void Members(Self& record, Visit&& visit)
//
// that calls visit("name", record.member) for each (Self is the record or the const record), and names
// itself in RecordName for the error a value that is no JSON object raises. The JSON writer, the JSON
// reader and the log text below all walk that one list, so a member is added in one line.
template <typename Record>
concept DescribedRecord = std::convertible_to<decltype(Record::RecordName), std::string_view>;

template <DescribedRecord Record>
void ReadRecord(const RecordJson& json, Record& record);

// Member readers: a missing member (or null) leaves the field as it was; members nobody reads are
// ignored by never being asked for; a value of the wrong type raises RecordFieldError.
void ReadMember(const RecordJson& object, const char* name, std::int32_t& field);
void ReadMember(const RecordJson& object, const char* name, float& field);
void ReadMember(const RecordJson& object, const char* name, bool& field);
void ReadMember(const RecordJson& object, const char* name, std::string& field);
// Null stays distinguishable from a missing member's initial value only through the optional.
void ReadMember(const RecordJson& object, const char* name, std::optional<std::string>& field);
void ReadMember(const RecordJson& object, const char* name, std::vector<std::string>& field);
// A record or a list of records; what goes wrong inside is named "<name>.<member>".
template <DescribedRecord Record>
void ReadMember(const RecordJson& object, const char* name, Record& field);
template <DescribedRecord Record>
void ReadMember(const RecordJson& object, const char* name, std::vector<Record>& field);

// The member's value when it is there and not null, else nullptr.
[[nodiscard]] const RecordJson* FindMember(const RecordJson& object, const char* name);

// The record's members from a JSON object, each by ReadMember.
template <DescribedRecord Record>
void ReadRecord(const RecordJson& json, Record& record)
{
    RequireObject(json, Record::RecordName);
    Record::Members(record, [&json](const char* name, auto& field) { ReadMember(json, name, field); });
}

namespace Detail {
// Reads one nested record, naming the member it sits in.
template <DescribedRecord Record>
void ReadNested(const RecordJson& json, const char* name, Record& record)
{
    try {
        ReadRecord(json, record);
    } catch (const RecordFieldError& error) {
        throw RecordFieldError(std::string(name) + "." + error.Field, error.Detail);
    } catch (const std::runtime_error& error) {
        throw RecordFieldError(name, error.what());
    }
}
} // namespace Detail

template <DescribedRecord Record>
void ReadMember(const RecordJson& object, const char* name, Record& field)
{
    if (const RecordJson* value = FindMember(object, name)) {
        Detail::ReadNested(*value, name, field);
    }
}

template <DescribedRecord Record>
void ReadMember(const RecordJson& object, const char* name, std::vector<Record>& field)
{
    const RecordJson* value = FindMember(object, name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_array()) {
        throw RecordFieldError(name, std::string("expected an array, found ") + value->type_name());
    }
    std::vector<Record> items;
    items.reserve(value->size());
    for (const auto& item : *value) {
        Record record;
        Detail::ReadNested(item, name, record);
        items.push_back(std::move(record));
    }
    field = std::move(items);
}

// The record as one JSON object, its members in their listed order. A member without a value (an empty
// optional) is written as null.
template <typename Record>
void WriteRecord(RecordJson& json, const Record& record)
{
    json = RecordJson::object();
    Record::Members(record, [&json](const char* name, const auto& field) {
        if constexpr (requires { field.has_value(); }) {
            json[name] = field ? RecordJson(*field) : RecordJson(nullptr);
        } else {
            json[name] = field;
        }
    });
}

// A float in its shortest general form that reads back to the same float ("1.49", "3", "1e+20"), as the
// log texts of the records show floats.
[[nodiscard]] std::string FormatFloat(float value);

// The log text of one member's value: integers in plain decimal, floats as FormatFloat, text as it is.
[[nodiscard]] inline std::string MemberText(std::int32_t value) { return std::to_string(value); }
[[nodiscard]] inline std::string MemberText(float value) { return FormatFloat(value); }
[[nodiscard]] inline const std::string& MemberText(const std::string& value) { return value; }

// "name: value, name: value" over the record's members, for its log text.
template <typename Record>
[[nodiscard]] std::string MembersText(const Record& record)
{
    std::string text;
    bool first = true;
    Record::Members(record, [&text, &first](const char* name, const auto& field) {
        text += first ? "" : ", ";
        text += name;
        text += ": ";
        text += MemberText(field);
        first = false;
    });
    return text;
}

// "{name: value, ...}"
template <typename Record>
[[nodiscard]] std::string RecordText(const Record& record)
{
    return "{" + MembersText(record) + "}";
}

} // namespace Corvane::Definitions
