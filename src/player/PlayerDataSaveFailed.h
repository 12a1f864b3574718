#pragma once

#include "app/IEvent.h"

namespace Game::Model::Player {

// Published on the presentation context's aggregator when a save at a save point fails after the last one
// succeeded (or before any did): once for a run of failures, so that the player is told once, not at
// every save point while the disk stays full.
struct PlayerDataSaveFailed : Corvane::Common::IEvent {};

} // namespace Game::Model::Player
