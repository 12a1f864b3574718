#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// Parses record text; text that is no JSON raises the JSON reader's error.
[[nodiscard]] RecordJson ParseRecordJson(std::string_view text);

// Throws std::runtime_error naming `record` when `json` is no JSON object.
void RequireObject(const RecordJson& json, std::string_view record);

// Member readers: a missing member (or null) leaves the field as it was; members nobody reads are
// ignored by never being asked for; a value of the wrong type raises RecordFieldError.
void ReadMember(const RecordJson& object, const char* name, std::int32_t& field);
void ReadMember(const RecordJson& object, const char* name, float& field);
void ReadMember(const RecordJson& object, const char* name, bool& field);
void ReadMember(const RecordJson& object, const char* name, std::string& field);
// Null stays distinguishable from a missing member's initial value only through the optional.
void ReadMember(const RecordJson& object, const char* name, std::optional<std::string>& field);
void ReadMember(const RecordJson& object, const char* name, std::vector<std::string>& field);

// A float in its shortest general form that reads back to the same float ("1.49", "3", "1e+20"), as the
// log texts of the records show floats.
[[nodiscard]] std::string FormatFloat(float value);

} // namespace Corvane::Definitions
