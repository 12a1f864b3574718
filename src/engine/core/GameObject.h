#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/TypeName.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

// Forward declarations are enough here, as the header uses these types through pointers and
// references alone.
class Scene;
class Transform;
class World;

// A node of a scene. It owns its components (the transform always first) and its children; a scene
// owns its root objects. Everyone else holds a Ref.
class GameObject final : public Object {
public:
    template <typename T>
    using List = std::vector<T, ObjectStorage::Allocator<T>>;

    GameObject(World& world, std::string name);
    ~GameObject() override;
    // Components and children hold raw pointers back to this object, so it must stay at one
    // address. Deleting the copy constructor also leaves it without a move constructor.
    GameObject(const GameObject&) = delete;

    [[nodiscard]] World& GetWorld() const noexcept { return *_world; }
    [[nodiscard]] Scene* GetScene() const noexcept;
    [[nodiscard]] Transform& GetTransform() const noexcept { return *_transform; }
    [[nodiscard]] GameObject* Parent() const noexcept { return _parent; }
    [[nodiscard]] std::size_t ChildCount() const noexcept { return _children.size(); }
    [[nodiscard]] GameObject& Child(std::size_t index) const;
    // The direct child with this name, or null.
    [[nodiscard]] GameObject* FindChild(std::string_view name) const;

    [[nodiscard]] bool ActiveSelf() const noexcept { return _activeSelf; }
    // Kept from one call to the next until a switch above it, its parents or its scene's load change.
    [[nodiscard]] bool ActiveInHierarchy() const noexcept
    {
        if (!_activeInHierarchyKept) {
            _activeInHierarchy = WorkOutActiveInHierarchy();
            _activeInHierarchyKept = true;
        }
        return _activeInHierarchy;
    }
    void SetActive(bool active);

    [[nodiscard]] const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] int Layer() const noexcept { return _layer; }
    void SetLayer(int layer) noexcept { _layer = layer; }

    // Creates a child object; it wakes at once when this object is active in a loaded scene.
    GameObject& CreateChild(std::string name);
    // Makes room for this many children, so children made up to it do not move the list.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }

    template <typename T, typename... Args>
    requires std::derived_from<T, Component> T& AddComponent(Args&&... args);

    template <typename T>
    [[nodiscard]] T* GetComponent() const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Appends what GetComponentsInChildren returns to `found`, for callers that keep the storage.
    template <typename T>
    void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;

    // Calls visit(component, typed) for each live component of type T, in order, without gathering them
    // first; a visit that returns false ends the walk. Components added meanwhile are visited too.
    template <typename T, typename Visit>
    void ForEachComponent(Visit&& visit) const;

    // Calls visit(typed) for each component GetComponentsInChildren<T> would list, in its order, without
    // gathering them first. A visit must not hang objects elsewhere.
    template <typename T, typename Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const;

    // Throws with the object's name when the component is missing, for set-up faults.
    template <typename T>
    [[nodiscard]] T& RequireComponent() const;

    [[nodiscard]] const List<std::unique_ptr<Component>>& Components() const noexcept { return _components; }
    [[nodiscard]] bool MarkedForDestroy() const noexcept { return _markedForDestroy; }
    // The object's path in its hierarchy, "Root/Child/Leaf", for messages.
    [[nodiscard]] std::string Path() const;

private:
    friend class Scene;
    template <typename T>
    void AppendBelowActive(std::vector<T*>& found, bool includeInactive) const;
    template <typename T, typename Visit>
    void VisitBelowActive(Visit& visit, bool includeInactive) const;

    friend class Transform;
    friend class World;

    // With room for this many components, the transform among them.
    GameObject(World& world, std::string name, std::size_t componentRoom);

    Component& Attach(std::unique_ptr<Component> component, Component::Cloner cloner, std::uint8_t frameCallbacks);
    [[nodiscard]] bool WorkOutActiveInHierarchy() const noexcept;
    // Forgets the kept answer of this object and of all below it, as Transform::Moved does for the
    // placement: a kept answer below one that is not kept can only be that of an object switched off
    // itself, which no change above it alters.
    void ActivityChanged() noexcept;
    // Called whenever the object is hung somewhere else: under another parent, or as a root of a scene.
    void Rehung() noexcept;
    template <typename T>
    static std::unique_ptr<Component> Clone(const Component& original);

    World* _world;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    List<std::unique_ptr<Component>> _components;
    List<std::unique_ptr<GameObject>> _children;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _markedForDestroy = false;
    mutable bool _activeInHierarchy = false;
    mutable bool _activeInHierarchyKept = false;
};

template <typename T>
std::unique_ptr<Component> GameObject::Clone(const Component& original)
{
    if constexpr (std::is_copy_constructible_v<T>) {
        auto copy = std::make_unique<T>(static_cast<const T&>(original));
        copy->_typeSlot = Detail::ComponentTypeSlotOf<T>();
        return copy;
    } else {
        throw std::logic_error("Instantiate cannot copy a component of type " + TypeName<T>()
            + ": give it a copy constructor, or keep it out of templates");
    }
}

template <typename T, typename... Args>
requires std::derived_from<T, Component> T& GameObject::AddComponent(Args&&... args)
{
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_typeSlot = Detail::ComponentTypeSlotOf<T>();
    T& added = *component;
    Attach(std::move(component), &GameObject::Clone<T>, FrameCallbacksOf<T>());
    return added;
}

template <typename T>
T* GameObject::GetComponent() const
{
    for (const auto& component : _components) {
        if (component->_markedForDestroy) {
            continue;
        }
        if (auto* typed = ComponentCast<T>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <typename T, typename Visit>
void GameObject::ForEachComponent(Visit&& visit) const
{
    // By index: a visit may add a component, which can move the list.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (component->_markedForDestroy) {
            continue;
        }
        T* typed = ComponentCast<T>(component);
        if (typed == nullptr) {
            continue;
        }
        if constexpr (std::is_same_v<decltype(visit(*component, *typed)), bool>) {
            if (!visit(*component, *typed)) {
                return;
            }
        } else {
            visit(*component, *typed);
        }
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (component->_markedForDestroy) {
            continue;
        }
        if (auto* typed = ComponentCast<T>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

// Depth first: the object itself, then each child's whole subtree before the next child. Stopping
// at an inactive object loses nothing, because everything below it is inactive too.
template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    AppendComponentsInChildren(found, includeInactive);
    return found;
}

template <typename T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy()) {
        return;
    }
    AppendBelowActive(found, includeInactive);
}

// This object is known to count (active, or inactive ones included), so each child needs only its own
// switch looked at rather than the whole way up.
template <typename T>
void GameObject::AppendBelowActive(std::vector<T*>& found, bool includeInactive) const
{
    for (const auto& component : _components) {
        if (component->_markedForDestroy) {
            continue;
        }
        if (auto* typed = ComponentCast<T>(component.get())) {
            found.push_back(typed);
        }
    }
    for (const auto& child : _children) {
        if (includeInactive || child->_activeSelf) {
            child->AppendBelowActive(found, includeInactive);
        }
    }
}

template <typename T, typename Visit>
void GameObject::ForEachComponentInChildren(Visit&& visit, bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy()) {
        return;
    }
    VisitBelowActive<T>(visit, includeInactive);
}

template <typename T, typename Visit>
void GameObject::VisitBelowActive(Visit& visit, bool includeInactive) const
{
    ForEachComponent<T>([&visit](Component& /*component*/, T& typed) { visit(typed); });
    for (const auto& child : _children) {
        if (includeInactive || child->_activeSelf) {
            child->VisitBelowActive<T>(visit, includeInactive);
        }
    }
}

// The search begins with the object itself. An inactive object is skipped rather than ending the
// walk, because its parent may still be active: with an inactive leaf under an active parent, the
// parent's component is found.
template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (!includeInactive && !object->ActiveInHierarchy()) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
T& GameObject::RequireComponent() const
{
    if (T* found = GetComponent<T>()) {
        return *found;
    }
    throw std::logic_error(
        "The object \"" + Path() + "\" has no component of type " + TypeName<T>() + "; add it in the scene set-up");
}

} // namespace Engine
