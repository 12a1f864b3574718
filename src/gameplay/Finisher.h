#pragma once

#include "gameplay/LaneItem.h"

// The finish line: reaching it ends the level successfully.
class Finisher final : public LaneItem {
public:
    void OnFinish() {}
};
