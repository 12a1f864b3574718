#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::Definitions {

// An object placed in a stage's grid: where it spawns and what it is (its type code).
class IGridObject {
public:
    virtual ~IGridObject() = default;
    [[nodiscard]] virtual std::int32_t SpawnRow() const = 0;
    [[nodiscard]] virtual std::int32_t SpawnColumn() const = 0;
    [[nodiscard]] virtual std::string_view TypeConst() const = 0;
};

// The log text of a placed object: "{GridObject type: C, row: 2, column: 14}".
[[nodiscard]] std::string ToString(const IGridObject& gridObject);

} // namespace Corvane::Definitions
