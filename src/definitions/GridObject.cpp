#include "definitions/GridObject.h"

#include "definitions/GridObjectFactory.h"

#include "engine/storage/OutsideText.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace Corvane::Definitions {

std::string ToString(const IGridObject& gridObject)
{
    return "{GridObject type: " + std::string(gridObject.TypeConst()) + ", row: "
        + std::to_string(gridObject.SpawnRow()) + ", column: " + std::to_string(gridObject.SpawnColumn()) + "}";
}

namespace {

using MakeAt = GridObjectValue (*)(std::int32_t row, std::int32_t column);

// One maker per code, at the code's place in AllTypes, which is its alternative's place in the value.
template <std::size_t... Alternative>
constexpr std::array<MakeAt, sizeof...(Alternative)> MakersFor(std::index_sequence<Alternative...> /*unused*/)
{
    return {[](std::int32_t row, std::int32_t column) {
        return GridObjectValue(std::in_place_index<Alternative>, row, column);
    }...};
}

constexpr auto Makers = MakersFor(std::make_index_sequence<GridObject::AllTypes.size()>{});

} // namespace

GridObjectValue GridObjectFactory::MakeValue(std::string_view code, std::int32_t row, std::int32_t column) const
{
    const auto found = std::find(GridObject::AllTypes.begin(), GridObject::AllTypes.end(), code);
    if (found == GridObject::AllTypes.end()) {
        throw std::invalid_argument("unknown grid object type: " + Engine::Storage::Abbreviate(code, 100));
    }
    return Makers[static_cast<std::size_t>(found - GridObject::AllTypes.begin())](row, column);
}

std::shared_ptr<const IGridObject> GridObjectFactory::Create(std::string_view code, std::int32_t row,
    std::int32_t column) const
{
    return std::visit(
        [](const auto& object) -> std::shared_ptr<const IGridObject> {
            return std::make_shared<std::decay_t<decltype(object)>>(object);
        },
        MakeValue(code, row, column));
}

std::vector<std::shared_ptr<const IGridObject>> GridObjectFactory::ShareAsOneBlock(
    std::span<const GridObjectValue> objects)
{
    // The block is complete before any pointer into it is taken: it never reallocates under them.
    const auto block = std::make_shared<const std::vector<GridObjectValue>>(objects.begin(), objects.end());
    std::vector<std::shared_ptr<const IGridObject>> shared;
    shared.reserve(block->size());
    for (const GridObjectValue& value : *block) {
        shared.emplace_back(block, &AsGridObject(value));
    }
    return shared;
}

bool GridObjectFactory::IsKnownType(std::string_view code) noexcept
{
    return std::find(GridObject::AllTypes.begin(), GridObject::AllTypes.end(), code) != GridObject::AllTypes.end();
}

} // namespace Corvane::Definitions
