/*
 * Defines the placed objects and the codes that stand for them in a stage's grid. The base keeps
 * the cell, and each final class adds only its own code through TypeConst. The order of AllTypes
 * ties the two together: the factory looks up a code's position there and builds the variant
 * alternative at the same position, so the list and the variant must change together.
 */
#pragma once

#include "definitions/IGridObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::Definitions {

// The base of the placed objects. An object carries nothing but its cell and its code; what it does
// in play is the runner's business.
class GridObject : public IGridObject {
public:
    // Codes must be one or two bytes long, since the factory packs length and bytes into one
    // number: "C" gives 0x14300 and "C1" gives 0x24331. An empty or longer code would get key 0
    // and stop the build at a static_assert.
    static constexpr std::string_view TYPE_COIN = "C";
    static constexpr std::string_view TYPE_FLOATING_COIN = "C1";
    static constexpr std::string_view TYPE_HOLE = "H";
    static constexpr std::string_view TYPE_HEALTH = "HP";
    static constexpr std::string_view TYPE_COIN_MAGNET = "CM";
    static constexpr std::string_view TYPE_WASABI = "W";
    static constexpr std::string_view TYPE_SHIELD = "S";
    static constexpr std::string_view TYPE_OBSTACLE_ONE = "A1";
    static constexpr std::string_view TYPE_FLOATING_OBSTACLE = "AF";
    static constexpr std::string_view TYPE_FINISH_LINE = "F";

    // The ten codes in the order of their lane item enumeration values (Coin = 0 ... FinishLine = 9).
    static constexpr std::array<std::string_view, 10> AllTypes{TYPE_COIN, TYPE_FLOATING_COIN, TYPE_HOLE, TYPE_HEALTH,
        TYPE_COIN_MAGNET, TYPE_WASABI, TYPE_SHIELD, TYPE_OBSTACLE_ONE, TYPE_FLOATING_OBSTACLE, TYPE_FINISH_LINE};

    // Row and column are stored as given, with no range check here.
    GridObject(std::int32_t row, std::int32_t column) noexcept : _spawnRow(row), _spawnColumn(column) {}

    // Final, as is SpawnColumn, so a derived class cannot report another cell than the one it was
    // built with.
    [[nodiscard]] std::int32_t SpawnRow() const final { return _spawnRow; }
    [[nodiscard]] std::int32_t SpawnColumn() const final { return _spawnColumn; }
    [[nodiscard]] std::string_view TypeConst() const override = 0;

    // The qualified name is needed: a plain ToString(*this) would find this member, which takes no
    // argument, and not the free function.
    [[nodiscard]] std::string ToString() const { return Corvane::Definitions::ToString(*this); }

private:
    std::int32_t _spawnRow;
    std::int32_t _spawnColumn;
};

// The inherited constructor matters for this and the classes below, because the factory's makers
// build every alternative from a row and a column.
class Coin final : public GridObject {
public:
    using GridObject::GridObject;
    // The view refers to a string literal, so it stays valid after the object is gone.
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_COIN; }
};

class FloatingCoin final : public GridObject {
public:
    using GridObject::GridObject;
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_FLOATING_COIN; }
};

class Hole final : public GridObject {
public:
    using GridObject::GridObject;
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_HOLE; }
};

class Health final : public GridObject {
public:
    using GridObject::GridObject;
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_HEALTH; }
};

// Fifth in AllTypes, so "CM" yields index 4 and the factory builds alternative 4, this class.
class CoinMagent final : public GridObject {
public:
    using GridObject::GridObject;
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_COIN_MAGNET; }
};

class Wasabi final : public GridObject {
public:
    using GridObject::GridObject;
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_WASABI; }
};

class Shield final : public GridObject {
public:
    using GridObject::GridObject;
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_SHIELD; }
};

class ObstacleOne final : public GridObject {
public:
    using GridObject::GridObject;
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_OBSTACLE_ONE; }
};

class FloatingObstacle final : public GridObject {
public:
    using GridObject::GridObject;
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_FLOATING_OBSTACLE; }
};

// Last in the list, at index 9. A new class needs a place in both AllTypes and the variant; a
// static_assert catches differing sizes, but not a differing order, which would build the wrong
// class for a code.
class FinishLine final : public GridObject {
public:
    using GridObject::GridObject;
    [[nodiscard]] std::string_view TypeConst() const override { return TYPE_FINISH_LINE; }
};

} // namespace Corvane::Definitions
