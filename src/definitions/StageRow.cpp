/*
 * Splits the joined column text of a stage row into cells on first use, and converts the row to
 * and from RecordJson. The JSON carries columnJoin, not the split cells.
 */
#include "definitions/StageRow.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Definitions {

const std::vector<std::string>& StageRow::GetColumns()
{
    // A count of zero or more marks the row as split, and later calls return the stored cells. Set
    // columnJoin before the first call.
    if (columnCount >= 0) {
        return columns;
    }
    if (!columnJoin) {
        throw std::invalid_argument("stage row has no columnJoin to split (stage id " + std::to_string(id) + ")");
    }
    const std::string& join = *columnJoin;
    std::vector<std::string> cells;
    // Counting the separator's first character gives at least the number of separators, and n
    // separators make n + 1 cells.
    cells.reserve(static_cast<std::size_t>(std::count(join.begin(), join.end(), COLUMN_JOIN_SEPARATOR[0])) + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = join.find(COLUMN_JOIN_SEPARATOR, start);
        if (end == std::string::npos) {
            // The rest after the last separator is a cell too, even when empty, so an empty text
            // gives one empty cell.
            cells.push_back(join.substr(start));
            break;
        }
        cells.push_back(join.substr(start, end - start));
        start = end + COLUMN_JOIN_SEPARATOR.size();
    }
    // The count is set last, so an exception during the split leaves the row marked as not yet
    // split.
    columns = std::move(cells);
    columnCount = static_cast<std::int32_t>(columns.size());
    return columns;
}

void to_json(RecordJson& json, const StageRow& row)
{
    json = RecordJson::object();
    json["id"] = row.id;
    json["minLevel"] = row.minLevel;
    json["maxLevel"] = row.maxLevel;
    // A row without the text writes an explicit null, which from_json reads back as an empty
    // optional.
    json["columnJoin"] = row.columnJoin ? RecordJson(*row.columnJoin) : RecordJson(nullptr);
}

void from_json(const RecordJson& json, StageRow& row)
{
    RequireObject(json, "a stage row");
    ReadMember(json, "id", row.id);
    ReadMember(json, "minLevel", row.minLevel);
    ReadMember(json, "maxLevel", row.maxLevel);
    ReadMember(json, "columnJoin", row.columnJoin);
}

} // namespace Corvane::Definitions
