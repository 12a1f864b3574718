/*
 * Splits a row's joined cells on the first call and keeps the list, so a columnJoin changed after
 * that is not split again.
 */
#include "definitions/StageRow.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Definitions {

const std::vector<std::string>& StageRow::GetColumns()
{
    // The initial -1 means not split yet. A finished split has at least one cell, since even an
    // empty join gives one empty cell.
    if (columnCount >= 0) {
        return columns;
    }
    if (!columnJoin) {
        throw std::invalid_argument("stage row has no columnJoin to split (stage id " + std::to_string(id) + ")");
    }
    const std::string& join = *columnJoin;
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(std::count(join.begin(), join.end(), COLUMN_JOIN_SEPARATOR[0])) + 1);
    ForEachCell(join, [&cells](std::string_view cell, std::size_t) { cells.emplace_back(cell); });
    columns = std::move(cells);
    columnCount = static_cast<std::int32_t>(columns.size());
    return columns;
}

} // namespace Corvane::Definitions
