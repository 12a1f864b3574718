#pragma once

#include "app/IEvent.h"

namespace Game::Model::Definitions {

// Published once, on the presentation context's aggregator, when the definitions are in.
struct DefinitionsLoadedEvent : Corvane::Common::IEvent {};

} // namespace Game::Model::Definitions
