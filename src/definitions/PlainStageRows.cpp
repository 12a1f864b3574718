#include "definitions/PlainStageRows.h"

#include "definitions/RecordJson.h"

#include "engine/storage/OutsideText.h"

#include <cstdint>
#include <limits>

namespace Corvane::Definitions {
namespace {

// Takes the parser's events for a stage table and refuses, by answering false, at the first that the
// tree reader would not take as it stands. Members read as ReadRecord reads them: the last of two
// members of one name counts, and a null member is as if it were missing.
class PlainRowsReader final {
public:
    explicit PlainRowsReader(std::vector<StageRow>& rows) noexcept : _rows(rows) {}

    bool null()
    {
        if (_depth != InRow) {
            return _depth > InRow;
        }
        switch (_member) {
        case Member::Id: Row().id = 0; break;
        case Member::MinLevel: Row().minLevel = 0; break;
        case Member::MaxLevel: Row().maxLevel = 0; break;
        case Member::ColumnJoin: Row().columnJoin.reset(); break;
        case Member::Other: break;
        }
        return true;
    }
    bool boolean(bool /*value*/) { return OtherValue(); }
    bool number_integer(std::int64_t value)
    {
        return Integer(value >= std::numeric_limits<std::int32_t>::min()
                && value <= std::numeric_limits<std::int32_t>::max(),
            value);
    }
    bool number_unsigned(std::uint64_t value)
    {
        return Integer(value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()),
            static_cast<std::int64_t>(value));
    }
    bool number_float(float /*value*/, const std::string& /*text*/) { return OtherValue(); }
    bool string(std::string& value)
    {
        if (_depth == InRow && _member == Member::ColumnJoin) {
            Row().columnJoin = value;
            return true;
        }
        return OtherValue();
    }
    bool binary(RecordJson::binary_t& /*value*/) { return false; }

    bool start_object(std::size_t /*elements*/)
    {
        if (_depth == InTable) {
            _rows.emplace_back();
            _depth = InRow;
            return true;
        }
        return Nested();
    }
    bool key(std::string& name)
    {
        if (_depth == InRow) {
            _member = name == "id"     ? Member::Id
                : name == "minLevel"   ? Member::MinLevel
                : name == "maxLevel"   ? Member::MaxLevel
                : name == "columnJoin" ? Member::ColumnJoin
                                       : Member::Other;
        }
        return true;
    }
    bool end_object()
    {
        --_depth;
        return true;
    }
    bool start_array(std::size_t /*elements*/)
    {
        if (_depth == Outside) {
            _depth = InTable;
            return true;
        }
        return Nested();
    }
    bool end_array()
    {
        --_depth;
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
        const nlohmann::detail::exception& /*error*/)
    {
        return false;
    }

private:
    enum class Member { Id, MinLevel, MaxLevel, ColumnJoin, Other };
    // Outside the table, between its rows, among a row's members, and any deeper inside a member.
    static constexpr int Outside = 0;
    static constexpr int InTable = 1;
    static constexpr int InRow = 2;

    StageRow& Row() { return _rows.back(); }

    // A value that only a member nobody reads may have: inside a row it must belong to such a member; a
    // row or a table that is no object or array is refused.
    [[nodiscard]] bool OtherValue() const noexcept
    {
        return _depth > InRow || (_depth == InRow && _member == Member::Other);
    }

    // An array or object other than the table and its rows: only inside a member nobody reads.
    bool Nested()
    {
        if (!OtherValue()) {
            return false;
        }
        ++_depth;
        return true;
    }

    // A 32-bit member takes an integer that fits; any other member that is read takes none.
    bool Integer(bool fits, std::int64_t value)
    {
        if (_depth != InRow) {
            return _depth > InRow;
        }
        std::int32_t* field = _member == Member::Id ? &Row().id
            : _member == Member::MinLevel           ? &Row().minLevel
            : _member == Member::MaxLevel           ? &Row().maxLevel
                                                    : nullptr;
        if (field == nullptr) {
            return _member == Member::Other;
        }
        if (!fits) {
            return false;
        }
        *field = static_cast<std::int32_t>(value);
        return true;
    }

    std::vector<StageRow>& _rows;
    int _depth = Outside;
    Member _member = Member::Other;
};

} // namespace

std::optional<std::vector<StageRow>> ReadPlainStageRows(std::string_view rowsJson)
{
    Engine::Storage::RequireJsonNesting(rowsJson);
    std::vector<StageRow> rows;
    PlainRowsReader reader(rows);
    if (!RecordJson::sax_parse(rowsJson.begin(), rowsJson.end(), &reader)) {
        return std::nullopt;
    }
    return rows;
}

} // namespace Corvane::Definitions
