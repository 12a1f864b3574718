#pragma once

#include "definitions/GridObject.h"
#include "definitions/IGridObject.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Corvane::Definitions {

// Makes the placed object for a cell's code. Codes match exactly and case-sensitively.
class GridObjectFactory final {
public:
    // Throws std::invalid_argument "unknown grid object type: <code>" for any other code, "" included.
    [[nodiscard]] std::shared_ptr<const IGridObject> Create(std::string_view code, std::int32_t row,
        std::int32_t column) const;
    // The same object by value, for a stage that keeps its objects in one block; the same error.
    [[nodiscard]] GridObjectValue MakeValue(std::string_view code, std::int32_t row, std::int32_t column) const;
    // Pointers to the objects, in their order, that share one block: each pointer keeps the whole block
    // alive, so none dangles while anyone holds it, and a stage's objects cost one allocation.
    [[nodiscard]] static std::vector<std::shared_ptr<const IGridObject>> ShareAsOneBlock(
        std::span<const GridObjectValue> objects);

    [[nodiscard]] static bool IsKnownType(std::string_view code) noexcept;
};

} // namespace Corvane::Definitions
