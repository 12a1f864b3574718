/*
 * Connects components to the world through the game object they are attached to: change marks,
 * routines and enabling are all forwarded there. It also numbers component types for the cast
 * table.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Engine {

// The size is read before the insertion, so the first type gets 1, the second 2, and 0 stays free
// for "not looked up".
std::uint32_t Detail::ComponentTypeSlot(const std::type_info& type)
{
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::uint32_t> slots;
    const std::lock_guard lock(guard);
    const auto [entry, added] = slots.try_emplace(std::type_index(type), static_cast<std::uint32_t>(slots.size() + 1));
    return entry->second;
}

// Only the Object part is copied; the other members take their defaults, so a copy starts
// unattached and not awoken.
Component::Component(const Component& other) : Object(other) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

World& Component::GetWorld() const { return _gameObject->GetWorld(); }

void Component::MarkHierarchyChanged() const noexcept
{
    if (_gameObject != nullptr) {
        _gameObject->GetWorld().MarkHierarchyChanged();
    }
}

void Component::MarkLayoutChanged() const noexcept
{
    if (_gameObject != nullptr) {
        _gameObject->GetWorld().MarkLayoutChanged();
    }
}

bool Component::IsActiveAndEnabled() const
{
    return _gameObject != nullptr && !_markedForDestroy && IsEnabled() && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }

void Component::StopCoroutine(RoutineHandle handle) { GetWorld().StopRoutine(handle); }

void Component::StopAllCoroutines() { GetWorld().StopRoutinesOf(*this); }

void Behaviour::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    // Set before the world is told, so code run from there already sees the new state. On an
    // inactive or not yet awoken component only the flag and the hierarchy mark change.
    _enabled = enabled;
    GameObject& object = GetGameObject();
    object.GetWorld().MarkHierarchyChanged();
    if (!object.ActiveInHierarchy() || MarkedForDestroyOrUnattached()) {
        return;
    }
    if (enabled) {
        GetWorld().EnableComponent(*this);
    } else {
        GetWorld().DisableComponent(*this);
    }
}

} // namespace Engine
