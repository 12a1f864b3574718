#pragma once

#include "engine/core/World.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// What World::FindObjectsOfType finds, kept by the one who asks until the world's hierarchy changes
// (see World::HierarchyRevision), for the engine parts that ask every frame.
template <typename T>
class KeptObjectsOfType final {
public:
    explicit KeptObjectsOfType(bool includeInactive = false) noexcept : _includeInactive(includeInactive) {}

    // Valid until the hierarchy changes; the next call then looks again.
    [[nodiscard]] const std::vector<T*>& Find(const World& world)
    {
        if (_world != &world || _revision != world.HierarchyRevision()) {
            world.FindObjectsOfType(_found, _includeInactive);
            _world = &world;
            _revision = world.HierarchyRevision();
        }
        return _found;
    }
    [[nodiscard]] std::size_t LastCount() const noexcept { return _found.size(); }
    // Room for this many objects more than were found last.
    void Reserve(std::size_t more) { _found.reserve(_found.size() + more); }

private:
    bool _includeInactive;
    const World* _world = nullptr;
    std::uint64_t _revision = 0;
    std::vector<T*> _found;
};

} // namespace Engine
