#pragma once

#include "gameplay/LaneItem.h"
#include "gameplay/LaneItemType.h"

// An item that harms the runner: a hole or an obstacle. It stays on its lane after a contact.
class Hurtable final : public LaneItem {
public:
    // Scene set-up.
    float Damage = 1.0F;
    LaneItemType Type = LaneItemType::ObstacleOne;

    void OnHurt() {}
};
