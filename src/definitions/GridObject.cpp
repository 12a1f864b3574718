#include "definitions/GridObject.h"

#include "definitions/GridObjectFactory.h"

#include "engine/storage/OutsideText.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Definitions {

std::string ToString(const IGridObject& gridObject)
{
    return "{GridObject type: " + std::string(gridObject.TypeConst()) + ", row: "
        + std::to_string(gridObject.SpawnRow()) + ", column: " + std::to_string(gridObject.SpawnColumn()) + "}";
}

std::shared_ptr<const IGridObject> GridObjectFactory::Create(std::string_view code, std::int32_t row,
    std::int32_t column) const
{
    using G = GridObject;
    if (code == G::TYPE_COIN) {
        return std::make_shared<Coin>(row, column);
    }
    if (code == G::TYPE_FLOATING_COIN) {
        return std::make_shared<FloatingCoin>(row, column);
    }
    if (code == G::TYPE_HOLE) {
        return std::make_shared<Hole>(row, column);
    }
    if (code == G::TYPE_HEALTH) {
        return std::make_shared<Health>(row, column);
    }
    if (code == G::TYPE_COIN_MAGNET) {
        return std::make_shared<CoinMagent>(row, column);
    }
    if (code == G::TYPE_WASABI) {
        return std::make_shared<Wasabi>(row, column);
    }
    if (code == G::TYPE_SHIELD) {
        return std::make_shared<Shield>(row, column);
    }
    if (code == G::TYPE_OBSTACLE_ONE) {
        return std::make_shared<ObstacleOne>(row, column);
    }
    if (code == G::TYPE_FLOATING_OBSTACLE) {
        return std::make_shared<FloatingObstacle>(row, column);
    }
    if (code == G::TYPE_FINISH_LINE) {
        return std::make_shared<FinishLine>(row, column);
    }
    throw std::invalid_argument("unknown grid object type: " + Engine::Storage::Abbreviate(code, 100));
}

bool GridObjectFactory::IsKnownType(std::string_view code) noexcept
{
    return std::find(GridObject::AllTypes.begin(), GridObject::AllTypes.end(), code) != GridObject::AllTypes.end();
}

} // namespace Corvane::Definitions
