#pragma once

#include "gameplay/LaneItem.h"
#include "gameplay/LaneItemType.h"

// An item the runner collects: coins, gems, health and the power-ups. Picked up, it is gone.
class Pickable final : public LaneItem {
public:
    // Scene set-up.
    float Amount = 1.0F;
    LaneItemType Type = LaneItemType::Coin;

    void OnPickup();
};
