#pragma once

#include <vector>

namespace Engine {

class World;

// A service that holds on to a world it is set on (World::SetService or OwnService) and may live longer
// or shorter than it. The world tells it when the world goes, after the world's scenes and before the
// owned services are released, so it can let go of the world; when the service goes first, it takes
// itself out of every world's slots, so no world is left with a dangling service. Services that keep
// no world need none of this.
class WorldService {
public:
    WorldService(const WorldService&) = delete;
    WorldService& operator=(const WorldService&) = delete;

protected:
    WorldService() = default;
    // Not virtual: services are never destroyed through this base.
    ~WorldService();

    // The world is going; nothing of it may be used after this call. The default does nothing.
    virtual void OnWorldDestroyed(World& world) noexcept;

    // Takes the service out of every world's slots now. A service whose destructor does more than
    // destroy members calls it first, so no world finds it half destroyed.
    void LeaveWorlds() noexcept;

private:
    friend class World;
    // One entry per slot the service fills, in any world.
    std::vector<World*> _worlds;
};

} // namespace Engine
