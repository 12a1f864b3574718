/*
 * Runs a scene node's life: building it around its transform, hanging children, switching it on or
 * off and tearing it down. Whether a node counts as active is worked out on demand from its own
 * switch, its parents and the root's scene, then kept. Whatever changes that first drops the kept
 * answers, and only then asks the World to wake or stop the subtree, so the World reads fresh
 * ones.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(World& world, std::string name) : GameObject(world, std::move(name), 1) {}

GameObject::GameObject(World& world, std::string name, std::size_t componentRoom)
    : Object(std::move(name)), _world(&world)
{
    // Sized before the transform goes in: a list that grew step by step would leave a block of each
    // size it passed through behind.
    _components.reserve(std::max<std::size_t>(componentRoom, 1));
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    // _transform already points at this component, so Attach appends it, at index 0, instead of
    // treating it as a replacement.
    Attach(std::move(transform), &GameObject::Clone<Transform>, FrameCallbacksOf<Transform>());
}

GameObject::~GameObject()
{
    MarkDestroyed();
    for (const auto& component : _components) {
        component->MarkDestroyed();
    }
    // Children go first so nothing below outlives the object it hangs from.
    _children.clear();
    // Each component is unregistered while all of them still exist; the clear below then frees
    // them.
    for (auto& component : _components) {
        _world->Unregister(*component);
    }
    _components.clear();
}

Scene* GameObject::GetScene() const noexcept
{
    const GameObject* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    // Only the root's _scene is read, so the result is null while the root hangs in no scene.
    return root->_scene;
}

GameObject& GameObject::Child(std::size_t index) const
{
    if (index >= _children.size()) {
        throw std::out_of_range("Child index " + std::to_string(index) + " is out of range for \"" + Path()
            + "\", which has " + std::to_string(_children.size()) + " children");
    }
    return *_children[index];
}

GameObject* GameObject::FindChild(std::string_view name) const
{
    for (const auto& child : _children) {
        if (child->Name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

bool GameObject::WorkOutActiveInHierarchy() const noexcept
{
    if (!_activeSelf) {
        return false;
    }
    // Asking the parent fills its kept answer too: with the root off and two switched-on levels
    // below, one query on the lowest leaves false kept in all three.
    if (_parent != nullptr) {
        return _parent->ActiveInHierarchy();
    }
    return _scene != nullptr && _scene->IsLoaded();
}

void GameObject::ActivityChanged() noexcept
{
    if (!_activeInHierarchyKept) {
        return;
    }
    _activeInHierarchyKept = false;
    for (const auto& child : _children) {
        child->ActivityChanged();
    }
}

void GameObject::Rehung() noexcept
{
    _transform->Moved();
    ActivityChanged();
    _world->MarkHierarchyChanged();
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active) {
        return;
    }
    _world->MarkHierarchyChanged();
    if (!active) {
        // Asked before the switch flips; afterwards the answer would be false and DeactivateTree
        // would never run.
        const bool wasActive = ActiveInHierarchy();
        _activeSelf = false;
        ActivityChanged();
        if (wasActive) {
            _world->DeactivateTree(*this);
        }
        return;
    }
    _activeSelf = true;
    ActivityChanged();
    // Under an inactive parent only the switch changes, and nothing wakes yet.
    if (ActiveInHierarchy()) {
        _world->ActivateTree(*this);
    }
}

GameObject& GameObject::CreateChild(std::string name)
{
    auto child = std::make_unique<GameObject>(*_world, std::move(name));
    GameObject& created = *child;
    child->_parent = this;
    child->Rehung();
    // The child joins the list before it is activated, so code run by its waking already finds it
    // here.
    _children.push_back(std::move(child));
    if (created.ActiveInHierarchy()) {
        _world->ActivateTree(created);
    }
    return created;
}

Component& GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner,
    std::uint8_t frameCallbacks)
{
    component->_gameObject = this;
    component->_cloner = cloner;
    component->_frameCallbacks = frameCallbacks;
    Component& attached = *component;
    if (auto* transform = dynamic_cast<Transform*>(component.get());
        transform != nullptr && _transform != nullptr && transform != _transform) {
        // A specialised transform (a rectangle on a canvas) takes the place of the plain one.
        transform->CopyPlacementFrom(*_transform);
        // The old transform is marked and unregistered before the assignment below destroys it,
        // which ends every raw pointer to it. Reusing the front slot keeps the transform first.
        _components.front()->MarkDestroyed();
        _world->Unregister(*_components.front());
        _components.front() = std::move(component);
        _transform = transform;
    } else {
        _components.push_back(std::move(component));
    }
    _world->OnComponentAttached(attached);
    return attached;
}

std::string GameObject::Path() const
{
    // Built from the leaf upwards: "Leaf", then "Child/Leaf", then "Root/Child/Leaf".
    std::string path = Name();
    for (const GameObject* object = _parent; object != nullptr; object = object->_parent) {
        path = object->Name() + "/" + path;
    }
    return path;
}

} // namespace Engine
