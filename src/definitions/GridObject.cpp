#include "definitions/GridObject.h"

#include "definitions/GridObjectFactory.h"

#include "engine/storage/OutsideText.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <variant>

namespace Corvane::Definitions {

std::string ToString(const IGridObject& gridObject)
{
    return "{GridObject type: " + std::string(gridObject.TypeConst()) + ", row: "
        + std::to_string(gridObject.SpawnRow()) + ", column: " + std::to_string(gridObject.SpawnColumn()) + "}";
}

namespace {

// Every code is one or two bytes, so a code and its length fit one number and a cell is matched by
// comparing numbers, not text; longer text has no key and matches no code.
constexpr std::uint32_t ShortKey(std::string_view code) noexcept
{
    if (code.empty() || code.size() > 2) {
        return 0;
    }
    const auto byte = [&code](
                          std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(code[i])); };
    return static_cast<std::uint32_t>(code.size()) << 16 | byte(0) << 8 | (code.size() == 2 ? byte(1) : 0);
}

constexpr auto TypeKeys = [] {
    std::array<std::uint32_t, GridObject::AllTypes.size()> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = ShortKey(GridObject::AllTypes[i]);
    }
    return keys;
}();
static_assert(std::find(TypeKeys.begin(), TypeKeys.end(), 0U) == TypeKeys.end(), "a code too long for its key");

// A code's place in AllTypes, which is its class's place among the alternatives of GridObjectValue.
std::size_t TypeIndex(std::string_view code)
{
    const std::uint32_t key = ShortKey(code);
    const auto found = key == 0 ? TypeKeys.end() : std::find(TypeKeys.begin(), TypeKeys.end(), key);
    if (found == TypeKeys.end()) {
        throw std::invalid_argument("unknown grid object type: " + Engine::Storage::Abbreviate(code, 100));
    }
    return static_cast<std::size_t>(found - TypeKeys.begin());
}

// The placed objects by value, their alternatives in the order of GridObject::AllTypes, so that a
// stage keeps all of its objects in one block.
using GridObjectValue = std::variant<Coin, FloatingCoin, Hole, Health, CoinMagent, Wasabi, Shield, ObstacleOne,
    FloatingObstacle, FinishLine>;
static_assert(std::variant_size_v<GridObjectValue> == GridObject::AllTypes.size());

using MakeShared = std::shared_ptr<const IGridObject> (*)(std::int32_t row, std::int32_t column);
using MakeInBlock = const IGridObject& (*)(std::vector<GridObjectValue>& objects, std::int32_t row,
    std::int32_t column);

template <std::size_t... Alternative>
constexpr std::array<MakeShared, sizeof...(Alternative)> SharedMakers(std::index_sequence<Alternative...> /*unused*/)
{
    return {[](std::int32_t row, std::int32_t column) -> std::shared_ptr<const IGridObject> {
        return std::make_shared<std::variant_alternative_t<Alternative, GridObjectValue>>(row, column);
    }...};
}

// Each object is built in its place in the block and never copied or moved: the objects' classes vary
// from cell to cell, so every copy of a value would be a jump the processor cannot foresee.
template <std::size_t... Alternative>
constexpr std::array<MakeInBlock, sizeof...(Alternative)> BlockMakers(std::index_sequence<Alternative...> /*unused*/)
{
    return {[](std::vector<GridObjectValue>& objects, std::int32_t row, std::int32_t column) -> const IGridObject& {
        return std::get<Alternative>(objects.emplace_back(std::in_place_index<Alternative>, row, column));
    }...};
}

constexpr auto Alternatives = std::make_index_sequence<std::variant_size_v<GridObjectValue>>{};

} // namespace

std::shared_ptr<const IGridObject> GridObjectFactory::Create(std::string_view code, std::int32_t row,
    std::int32_t column) const
{
    static constexpr auto makers = SharedMakers(Alternatives);
    return makers[TypeIndex(code)](row, column);
}

// Written straight into the list: a placement handed back in registers is put together through the
// stack, and reading it back stalls on the stores not yet done.
void GridObjectFactory::Place(std::vector<Placement>& placements, std::string_view code, std::int32_t row,
    std::int32_t column) const
{
    placements.push_back(Placement(static_cast<std::uint32_t>(TypeIndex(code)), row, column));
}

std::vector<std::shared_ptr<const IGridObject>> GridObjectFactory::CreateAll(std::span<const Placement> placements)
{
    static constexpr auto makers = BlockMakers(Alternatives);
    const auto block = std::make_shared<std::vector<GridObjectValue>>();
    // Sized once, so that the block never moves under the pointers taken while it fills.
    block->reserve(placements.size());
    std::vector<std::shared_ptr<const IGridObject>> objects;
    objects.reserve(placements.size());
    for (const Placement& placement : placements) {
        objects.emplace_back(block, &makers[placement._type](*block, placement._row, placement._column));
    }
    return objects;
}

bool GridObjectFactory::IsKnownType(std::string_view code) noexcept
{
    const std::uint32_t key = ShortKey(code);
    return key != 0 && std::find(TypeKeys.begin(), TypeKeys.end(), key) != TypeKeys.end();
}

} // namespace Corvane::Definitions
