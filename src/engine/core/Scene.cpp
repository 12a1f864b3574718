/*
 * Holds a scene's root objects and passes their ownership in and out. Adopt appends a root and
 * Release gives one up; Transform::SetParent uses the pair to move objects between the root list
 * and a parent's children. Neither calls ActivateTree or DeactivateTree, so CreateGameObject and
 * SetParent do that once the object hangs in place.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

Scene::Scene(World& world, std::string name, int handle) : _world(&world), _name(std::move(name)), _handle(handle) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name)
{
    GameObject& object = Adopt(std::make_unique<GameObject>(*_world, std::move(name)));
    if (object.ActiveInHierarchy()) {
        _world->ActivateTree(object);
    }
    return object;
}

void Scene::SetLoaded(bool loaded) noexcept
{
    _loaded = loaded;
    _world->MarkHierarchyChanged();
    for (const auto& root : _roots) {
        root->ActivityChanged();
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        roots.push_back(root.get());
    }
    return roots;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object)
{
    object->_scene = this;
    object->_parent = nullptr;
    object->Rehung();
    _roots.push_back(std::move(object));
    return *_roots.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object)
{
    const auto found = std::find_if(_roots.begin(), _roots.end(),
        [&object](const auto& root) { return root.get() == &object; });
    // Only roots are found here, not their descendants; the throw comes before anything has been
    // changed.
    if (found == _roots.end()) {
        throw std::logic_error("\"" + object.Name() + "\" is not a root object of scene \"" + _name + "\"");
    }
    std::unique_ptr<GameObject> released = std::move(*found);
    _roots.erase(found);
    // Cleared before ActivityChanged, so the object no longer points at this scene when its
    // activity is updated.
    released->_scene = nullptr;
    released->ActivityChanged();
    _world->MarkHierarchyChanged();
    return released;
}

} // namespace Engine
