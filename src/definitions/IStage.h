#pragma once

#include "definitions/ColumnObjects.h"
#include "definitions/IGridObject.h"

#include <cstdint>
#include <memory>
#include <vector>

// A stage as the runner sees it: a grid of RowCount rows and ColumnCount columns.
class IStage {
public:
    virtual ~IStage() = default;
    // A new list of the objects in `column`, in grid order; empty for a column without objects or
    // outside the grid.
    [[nodiscard]] virtual std::vector<std::shared_ptr<const Corvane::Definitions::IGridObject>> GetObjectForColumn(
        std::int32_t column) const = 0;
    // The same objects without making a list, valid while the stage lives: for the runner, which asks
    // for the next columns while a level runs.
    [[nodiscard]] virtual Corvane::Definitions::ColumnObjects ObjectsInColumn(std::int32_t column) const noexcept = 0;
    [[nodiscard]] virtual std::int32_t RowCount() const = 0;
    [[nodiscard]] virtual std::int32_t ColumnCount() const = 0;
};
