#include "definitions/Stage.h"

#include <algorithm>

namespace Corvane::Definitions {

Stage::Stage(std::int32_t id, std::int32_t minLevel, std::int32_t maxLevel, GridObjectList gridObjects,
    std::int32_t gridLength)
    : _gridObjects(std::move(gridObjects)), _id(id), _minLevel(minLevel), _maxLevel(maxLevel), _gridLength(gridLength)
{
    // Each object's column is asked for once: the index needs it in three passes.
    std::vector<std::int32_t> columnOf;
    columnOf.reserve(_gridObjects.size());
    std::int32_t lastColumn = -1;
    for (const auto& gridObject : _gridObjects) {
        columnOf.push_back(gridObject->SpawnColumn());
        lastColumn = std::max(lastColumn, columnOf.back());
    }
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
    std::vector<std::size_t> next(_columnStarts.begin(), _columnStarts.end() - 1);
    for (std::size_t i = 0; i < _gridObjects.size(); ++i) {
        if (columnOf[i] >= 0) {
            _byColumn[next[static_cast<std::size_t>(columnOf[i])]++] = _gridObjects[i];
        }
    }
}

bool Stage::IsForLevel(std::int32_t level) const noexcept
{
    return level >= _minLevel && (_maxLevel >= level || _maxLevel == INF_LEVEL);
}

Stage::GridObjectList Stage::GetObjectForColumn(std::int32_t column) const
{
    const auto objects = ObjectsInColumn(column);
    return GridObjectList(objects.begin(), objects.end());
}

std::span<const std::shared_ptr<const IGridObject>> Stage::ObjectsInColumn(std::int32_t column) const noexcept
{
    if (column < 0 || static_cast<std::size_t>(column) + 1 >= _columnStarts.size()) {
        return {};
    }
    const auto c = static_cast<std::size_t>(column);
    return std::span(_byColumn).subspan(_columnStarts[c], _columnStarts[c + 1] - _columnStarts[c]);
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
