#pragma once

#include "definitions/IGridObject.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Corvane::Definitions {

// Makes the placed object for a cell's code. Codes match exactly and case-sensitively.
class GridObjectFactory final {
public:
    // Throws std::invalid_argument "unknown grid object type: <code>" for any other code, "" included.
    [[nodiscard]] std::shared_ptr<const IGridObject> Create(std::string_view code, std::int32_t row,
        std::int32_t column) const;

    [[nodiscard]] static bool IsKnownType(std::string_view code) noexcept;
};

} // namespace Corvane::Definitions
