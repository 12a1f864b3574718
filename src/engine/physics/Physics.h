#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace Engine {

class Collider;
class World;

// Finds trigger contacts after every fixed step and tells both objects: OnTriggerEnter when a pair
// starts to overlap, OnTriggerExit when it stops; a side that is destroyed just drops out. A world
// service: colliders register with it when they are enabled.
class Physics final {
public:
    // Runs after each fixed step of the world, for as long as both live.
    explicit Physics(World& world);
    ~Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // One contact pass; the world calls it after each fixed update.
    void Step();

    [[nodiscard]] std::size_t ColliderCount() const noexcept { return _colliders.size(); }
    [[nodiscard]] std::size_t ContactCount() const noexcept { return _contacts.size(); }

private:
    using Pair = std::pair<int, int>;
    struct Contact {
        Ref<Collider> first;
        Ref<Collider> second;
    };

    struct Entry {
        Collider* collider;
        Bounds bounds;
    };

    void Notify(Collider& self, Collider& other, bool entering);
    // Room for this many colliders more than are registered now (see World::Reserve).
    void Reserve(std::size_t more);

    std::vector<Ref<Collider>> _colliders;
    std::vector<std::pair<Pair, Contact>> _contacts;
    // Kept for their storage: a step then asks nothing of the heap.
    std::vector<Entry> _entries;
    std::vector<std::pair<Pair, Contact>> _touching;
    std::vector<std::pair<Pair, Contact>> _previous;
    std::vector<Component*> _notified;
    Connection _fixedStepped;
    Connection _roomReserved;
};

} // namespace Engine
