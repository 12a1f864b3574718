#pragma once

#include "gameplay/LaneItemType.h"

#include "definitions/GridObject.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The lookup between the stage grid's codes and the lane item kinds.
class LaneItemTypeExtensions final {
public:
    LaneItemTypeExtensions() = delete;

    // Throws std::out_of_range for a code that is not in the map.
    [[nodiscard]] static LaneItemType FromString(std::string_view key);
    // The code of the first entry of the map with that kind; empty when none has it.
    [[nodiscard]] static std::optional<std::string_view> ToString(LaneItemType item) noexcept;
    // The enumeration name ("ObstacleOne"), for log lines.
    [[nodiscard]] static std::string_view Name(LaneItemType item) noexcept;

private:
    using GridObject = Corvane::Definitions::GridObject;
    // In insertion order, which ToString walks. Constant, so no static initialisation order can find
    // it empty.
    static constexpr std::array<std::pair<std::string_view, LaneItemType>, 10> _map{{
        {GridObject::TYPE_COIN, LaneItemType::Coin},
        {GridObject::TYPE_FLOATING_COIN, LaneItemType::FloatingCoin},
        {GridObject::TYPE_HOLE, LaneItemType::Hole},
        {GridObject::TYPE_HEALTH, LaneItemType::HP},
        {GridObject::TYPE_COIN_MAGNET, LaneItemType::CoinMagnet},
        {GridObject::TYPE_WASABI, LaneItemType::Wasabi},
        {GridObject::TYPE_SHIELD, LaneItemType::Shield},
        {GridObject::TYPE_OBSTACLE_ONE, LaneItemType::ObstacleOne},
        {GridObject::TYPE_FLOATING_OBSTACLE, LaneItemType::FloatingObstacle},
        {GridObject::TYPE_FINISH_LINE, LaneItemType::FinishLine},
    }};
};
