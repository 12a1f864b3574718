#pragma once

#include <cstdint>

// What a lane item is; each kind has its code in the stage grid (LaneItemTypeExtensions).
enum class LaneItemType : std::int32_t {
    Coin = 0,
    FloatingCoin = 1,
    Hole = 2,
    HP = 3,
    CoinMagnet = 4,
    Wasabi = 5,
    Shield = 6,
    ObstacleOne = 7,
    FloatingObstacle = 8,
    FinishLine = 9,
};
