/*
 * Takes a service out of the slots of the worlds that hold it.
 */
#include "engine/core/WorldService.h"

#include "engine/core/World.h"

#include <utility>

namespace Engine {

WorldService::~WorldService() { LeaveWorlds(); }

void WorldService::OnWorldDestroyed(World& /*world*/) noexcept {}

void WorldService::LeaveWorlds() noexcept
{
    // The list is emptied before the worlds are called, so nothing they do to it disturbs the
    // loop, and a second call finds nothing left to do.
    const std::vector<World*> worlds = std::exchange(_worlds, {});
    for (World* world : worlds) {
        world->Forget(*this);
    }
}

} // namespace Engine
