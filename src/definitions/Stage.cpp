#include "definitions/Stage.h"

#include <algorithm>

namespace Corvane::Definitions {

Stage::Stage(std::int32_t id, std::int32_t minLevel, std::int32_t maxLevel, GridObjectList gridObjects,
    std::int32_t gridLength)
    : _gridObjects(std::move(gridObjects)), _id(id), _minLevel(minLevel), _maxLevel(maxLevel), _gridLength(gridLength)
{
    // Each object's column is asked for once, as the index needs it in two passes.
    std::vector<std::int32_t> columnOf;
    columnOf.reserve(_gridObjects.size());
    std::int32_t lastColumn = -1;
    for (const auto& gridObject : _gridObjects) {
        columnOf.push_back(gridObject->SpawnColumn());
        lastColumn = std::max(lastColumn, columnOf.back());
    }
    // A counting sort by column: count each column's objects one place up, sum the counts into starts,
    // then fill each column's run with its start as the cursor. That leaves each start at its column's
    // end, which is the next column's start, so the starts move back by one place.
    const std::size_t columns = lastColumn < 0 ? 0 : static_cast<std::size_t>(lastColumn) + 1;
    _columnStarts.assign(columns + 1, 0);
    for (const std::int32_t column : columnOf) {
        if (column >= 0) {
            ++_columnStarts[static_cast<std::size_t>(column) + 1];
        }
    }
    for (std::size_t c = 1; c <= columns; ++c) {
        _columnStarts[c] += _columnStarts[c - 1];
    }
    _byColumn.resize(_columnStarts[columns]);
    for (std::size_t i = 0; i < columnOf.size(); ++i) {
        if (columnOf[i] >= 0) {
            _byColumn[_columnStarts[static_cast<std::size_t>(columnOf[i])]++] = static_cast<std::uint32_t>(i);
        }
    }
    std::move_backward(_columnStarts.begin(), _columnStarts.end() - 1, _columnStarts.end());
    _columnStarts[0] = 0;
}

bool Stage::IsForLevel(std::int32_t level) const noexcept
{
    // With levels 3 to 5, both 3 and 5 match and 6 does not; with a maximum of INF_LEVEL, even
    // 1000000 matches.
    return level >= _minLevel && (_maxLevel >= level || _maxLevel == INF_LEVEL);
}

Stage::GridObjectList Stage::GetObjectForColumn(std::int32_t column) const
{
    const auto objects = ObjectsInColumn(column);
    return GridObjectList(objects.begin(), objects.end());
}

ColumnObjects Stage::ObjectsInColumn(std::int32_t column) const noexcept
{
    std::span<const std::uint32_t> indexes;
    if (column >= 0 && static_cast<std::size_t>(column) + 1 < _columnStarts.size()) {
        const auto c = static_cast<std::size_t>(column);
        indexes = std::span(_byColumn).subspan(_columnStarts[c], _columnStarts[c + 1] - _columnStarts[c]);
    }
    return {_gridObjects.data(), indexes};
}

std::string Stage::ToString() const
{
    std::string text = "{" + MembersText(*this) + ", gridObjects: [";
    for (std::size_t i = 0; i < _gridObjects.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += Corvane::Definitions::ToString(*_gridObjects[i]);
    }
    return text + "]}";
}

Stage StageFromJson(const RecordJson& json)
{
    Stage stage(0, 0, 0, {}, 0);
    ReadRecord(json, stage);
    return stage;
}

} // namespace Corvane::Definitions
