#pragma once

#include "engine/core/Component.h"

// Marks an object whose sorting order the game sets from its row.
class Sortable final : public Engine::Behaviour {};
