#pragma once

#include "app/IEvent.h"

namespace Game::Model::Definitions {

// Published on the presentation context's aggregator each time something stands in the way of the
// definitions (a table the service could not give, a table that cannot be built); the model's Problem()
// then says it in words for the player. The load goes on waiting for the tables still missing.
struct DefinitionsProblemEvent : Corvane::Common::IEvent {};

} // namespace Game::Model::Definitions
