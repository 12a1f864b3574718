#pragma once

#include "app/IEvent.h"

namespace Game::Model::Player {

// Published on the presentation context's aggregator after every change made through the player model;
// handlers read the new values from the model.
struct PlayerDataChanged : Corvane::Common::IEvent {};

} // namespace Game::Model::Player
