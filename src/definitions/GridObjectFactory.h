#pragma once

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
    // A cell whose code is known, its object not made yet: stages collect these and make all their
    // objects at once.
    class Placement final {
    private:
        friend class GridObjectFactory;
        Placement(std::uint32_t type, std::int32_t row, std::int32_t column) noexcept
            : _type(type), _row(row), _column(column)
        {
        }
        std::uint32_t _type;
        std::int32_t _row;
        std::int32_t _column;
    };
    // Adds the cell to `placements`, or raises the same error as Create and adds nothing.
    void Place(std::vector<Placement>& placements, std::string_view code, std::int32_t row, std::int32_t column) const;
    // The objects of the placements, in their order, in one block that the pointers share: each pointer
    // keeps the whole block alive, so none dangles while anyone holds it, and a stage's objects cost one
    // allocation instead of one each.
    [[nodiscard]] static std::vector<std::shared_ptr<const IGridObject>> CreateAll(
        std::span<const Placement> placements);

    [[nodiscard]] static bool IsKnownType(std::string_view code) noexcept;
};

} // namespace Corvane::Definitions
