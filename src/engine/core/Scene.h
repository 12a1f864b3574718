#pragma once

#include "engine/core/ObjectStorage.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

// A loaded scene owns its root objects. Objects of a scene that is still being built stay asleep until
// the scene counts as loaded, so a builder can wire objects together before any of them wakes.
class Scene final {
public:
    Scene(World& world, std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] int Handle() const noexcept { return _handle; }
    [[nodiscard]] bool IsLoaded() const noexcept { return _loaded; }
    [[nodiscard]] World& GetWorld() const noexcept { return *_world; }

    GameObject& CreateGameObject(std::string name);
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    [[nodiscard]] std::size_t RootCount() const noexcept { return _roots.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;

    // Takes a root object in at the end of the root list.
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    // The objects' kept activity follows.
    void SetLoaded(bool loaded) noexcept;
    std::unique_ptr<GameObject> Release(GameObject& object);

    World* _world;
    std::string _name;
    int _handle;
    bool _loaded = false;
    // Objects' lists take their storage where objects do (the same kind of list as their children's).
    std::vector<std::unique_ptr<GameObject>, ObjectStorage::Allocator<std::unique_ptr<GameObject>>> _roots;
};

} // namespace Engine
