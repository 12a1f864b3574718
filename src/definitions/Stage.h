#pragma once

#include "definitions/ColumnObjects.h"
#include "definitions/IGridObject.h"
#include "definitions/IStage.h"
#include "definitions/RecordJson.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Definitions {

// One stage: its placed objects and the range of player levels it serves. The objects are indexed by
// column once, at construction, because the runner asks for every column of a level in turn.
class Stage final : public IStage {
public:
    using GridObjectList = std::vector<std::shared_ptr<const IGridObject>>;

    Stage(std::int32_t id, std::int32_t minLevel, std::int32_t maxLevel, GridObjectList gridObjects,
        std::int32_t gridLength);

    [[nodiscard]] std::int32_t Id() const noexcept { return _id; }
    [[nodiscard]] std::int32_t MinLevel() const noexcept { return _minLevel; }
    [[nodiscard]] std::int32_t MaxLevel() const noexcept { return _maxLevel; }
    [[nodiscard]] std::int32_t GridLength() const noexcept { return _gridLength; }
    // In the order the table was read.
    [[nodiscard]] const GridObjectList& GridObjects() const noexcept { return _gridObjects; }

    // Both bounds inclusive; a maximum of 999999 has no upper bound.
    [[nodiscard]] bool IsForLevel(std::int32_t level) const noexcept;

    [[nodiscard]] GridObjectList GetObjectForColumn(std::int32_t column) const override;
    [[nodiscard]] ColumnObjects ObjectsInColumn(std::int32_t column) const noexcept override;
    [[nodiscard]] std::int32_t RowCount() const override { return 5; }
    [[nodiscard]] std::int32_t ColumnCount() const override { return _gridLength; }

    [[nodiscard]] std::string ToString() const;

    // The grid objects are not part of the JSON form; the log text adds them after these.
    static constexpr std::string_view RecordName = "a stage";
    template <typename Self, typename Visit>
    static void Members(Self& stage, Visit&& visit)
    {
        visit("id", stage._id);
        visit("minLevel", stage._minLevel);
        visit("maxLevel", stage._maxLevel);
        visit("gridLength", stage._gridLength);
    }

private:
    static constexpr std::int32_t INF_LEVEL = 999999;

    GridObjectList _gridObjects;
    std::int32_t _id;
    std::int32_t _minLevel;
    std::int32_t _maxLevel;
    std::int32_t _gridLength;
    // Where each object sits in _gridObjects, column by column (in table order within a column);
    // column c's run is [_columnStarts[c], _columnStarts[c + 1]). One list for all columns keeps a
    // stage to a few allocations, where a list per column cost one for every occupied column.
    std::vector<std::uint32_t> _byColumn;
    std::vector<std::size_t> _columnStarts;
};

inline void to_json(RecordJson& json, const Stage& stage) { WriteRecord(json, stage); }
// The stage of a JSON object, without grid objects (the JSON form does not carry them).
[[nodiscard]] Stage StageFromJson(const RecordJson& json);

} // namespace Corvane::Definitions
