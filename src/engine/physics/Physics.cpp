/*
 * Finds the pairs of colliders that touch at each fixed step of the world and tells both objects
 * when a contact begins or ends. Step collects the boxes, sweeps them along x, and compares the
 * sorted result with that of the step before; Notify passes each difference to the components. The
 * working lists are members so that their memory is reused from step to step. Ended contacts are
 * reported before new ones.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptVector.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace Engine {

namespace {

bool HasBody(const Collider& collider)
{
    return collider.GetGameObject().GetComponentInParent<Rigidbody>(true) != nullptr;
}

bool CanTouch(const Collider& a, const Collider& b)
{
    // Two colliders on one object, such as a box and a sphere, do not touch each other.
    if (&a.GetGameObject() == &b.GetGameObject()) {
        return false;
    }
    return (a.IsTrigger || b.IsTrigger) && (HasBody(a) || HasBody(b));
}

} // namespace

namespace {
// Contacts at once and components of one object are few; room for this many is made from the start.
constexpr std::size_t FewContacts = 32;
} // namespace

Physics::Physics(World& world)
    : _fixedStepped(world.FixedStepped.Connect([this] { Step(); }))
    , _roomReserved(world.RoomReserved.Connect([this](std::size_t more) { Reserve(more); }))
{
    _contacts.reserve(FewContacts);
    _touching.reserve(FewContacts);
    _previous.reserve(FewContacts);
    _notified.reserve(FewContacts);
}

void Physics::Reserve(std::size_t more)
{
    _colliders.reserve(_colliders.size() + more);
    // Step makes one entry for each collider, so _entries needs as much room as _colliders to fill
    // without allocating.
    _entries.reserve(_colliders.capacity());
}

void Physics::Register(Collider& collider)
{
    // A collider listed twice would produce each of its contacts twice, and so double
    // notifications.
    if (std::find(_colliders.begin(), _colliders.end(), Ref<Collider>(collider)) == _colliders.end()) {
        _colliders.emplace_back(collider);
    }
}

void Physics::Unregister(Collider& collider) { std::erase(_colliders, Ref<Collider>(collider)); }

void Physics::Notify(Collider& self, Collider& other, bool entering)
{
    // Gathered first: a handler may add or remove components.
    KeptVector<Component*> components(_notified);
    self.GetGameObject().ForEachComponent<Component>(
        [&components](Component& component, Component& /*same*/) { components->push_back(&component); });
    for (Component* component : *components) {
        // Asked just before each call, so a component that an earlier handler disabled is not
        // told.
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        // An exception from one handler is logged, and the remaining components are still told.
        try {
            if (entering) {
                component->OnTriggerEnter(other);
            } else {
                component->OnTriggerExit(other);
            }
        } catch (const std::exception& exception) {
            Debug::DefaultLogger().LogException(exception,
                self.GetGameObject().Path() + (entering ? ".OnTriggerEnter" : ".OnTriggerExit"));
        }
    }
}

void Physics::Step()
{
    // A disabled collider drops out here, so its contacts are missing from this step's result and
    // count as ended.
    std::erase_if(_colliders,
        [](const Ref<Collider>& collider) { return !collider || !collider->IsActiveAndEnabled(); });

    std::vector<Entry>& entries = _entries;
    entries.clear();
    for (const Ref<Collider>& collider : _colliders) {
        // The raw pointers are used only until the sweep is done, before any handler can run.
        entries.push_back(Entry{collider.Get(), collider->WorldBounds()});
    }
    // Sweep along x, the running direction, where the items spread out.
    std::sort(entries.begin(), entries.end(),
        [](const Entry& a, const Entry& b) { return a.bounds.Min().x < b.bounds.Min().x; });

    std::vector<std::pair<Pair, Contact>>& touching = _touching;
    touching.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries are sorted by their lower x, so the first one starting beyond this box ends the
        // search. For a box from 0 to 2 and later ones starting at 1, 2 and 3, the first two are
        // tested.
        for (std::size_t j = i + 1; j < entries.size() && entries[j].bounds.Min().x <= entries[i].bounds.Max().x; ++j) {
            Collider& a = *entries[i].collider;
            Collider& b = *entries[j].collider;
            if (!CanTouch(a, b) || !entries[i].bounds.Intersects(entries[j].bounds) || !a.Overlaps(b)) {
                continue;
            }
            // The smaller id comes first, so 7 and 3 give (3, 7) whichever lies further left.
            // Otherwise two objects passing each other would seem to part and meet again.
            const Pair key = std::minmax(a.InstanceId(), b.InstanceId());
            touching.emplace_back(key, Contact{Ref<Collider>(a), Ref<Collider>(b)});
        }
    }
    // known searches by bisection and needs this order; _contacts inherits it for the next step.
    std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

    std::vector<std::pair<Pair, Contact>>& previous = _previous;
    previous.swap(_contacts);
    _contacts.assign(touching.begin(), touching.end());
    const auto known = [](const std::vector<std::pair<Pair, Contact>>& list, const Pair& key) {
        return std::binary_search(list.begin(), list.end(), std::make_pair(key, Contact{}),
            [](const auto& x, const auto& y) { return x.first < y.first; });
    };
    // If (1, 2) and (3, 4) touched before and (1, 2) and (1, 5) touch now, (3, 4) is told of its
    // end here, (1, 5) of its start below, and (1, 2) hears nothing.
    for (const auto& [key, contact] : previous) {
        if (!known(touching, key) && contact.first && contact.second) {
            Notify(*contact.first, *contact.second, false);
            // The first handler may have destroyed either collider, so both are checked again.
            if (contact.first && contact.second) {
                Notify(*contact.second, *contact.first, false);
            }
        }
    }
    for (const auto& [key, contact] : touching) {
        if (!known(previous, key) && contact.first && contact.second) {
            Notify(*contact.first, *contact.second, true);
            if (contact.first && contact.second) {
                Notify(*contact.second, *contact.first, true);
            }
        }
    }
}

} // namespace Engine
