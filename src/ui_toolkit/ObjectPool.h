#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "ui_toolkit/IPoolable.h"
#include "utils/SceneObjectUtils.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Utils {

// Copies of templates kept for reuse, one stack per template: a screen that fills a list returns its
// rows here instead of destroying them and takes them back on its next fill. Parked instances wait
// under "PoolParent", an inactive object of the current scene, so they are out of sight and out of
// the frame without their own active flags being touched. The pools belong to the world (for the
// game, its whole run); a scene change destroys the parking object and what was parked, and the
// stacks drop such entries as they meet them.
class ObjectPool final {
public:
    ObjectPool() = delete;

    // A parked instance of the template moved under `parent` (keeping its world position, local scale
    // one), or a new copy when none is parked. Throws std::logic_error when the parked instance is no T.
    template <typename T>
    requires std::derived_from<T, Engine::Component>
    static T& RetrieveInstanceFromPool(Engine::Transform& parent, const T& templateComponent)
    {
        Engine::World& world = parent.GetWorld();
        std::vector<Engine::Ref<Engine::Component>>& stack = Bookkeeping(world, templateComponent);
        Engine::Component* parked = nullptr;
        while (parked == nullptr && !stack.empty()) {
            parked = stack.back().Get();
            stack.pop_back();
        }
        if (parked == nullptr) {
            return SceneObjectUtils::InstantiateTemplate(parent, templateComponent);
        }
        T* instance = dynamic_cast<T*>(parked);
        if (instance == nullptr) {
            throw std::logic_error("ObjectPool: the instance \"" + parked->GetGameObject().Name()
                + "\" parked for the template \"" + templateComponent.GetGameObject().Name() + "\" is no "
                + typeid(T).name() + "; return instances to the pool of the template they were made from");
        }
        if (auto* poolable = dynamic_cast<IPoolable*>(instance)) {
            poolable->OnRetrieveFromPool();
        }
        instance->GetTransform().SetParent(&parent, true);
        instance->GetTransform().SetLocalScale(Engine::Vector3::one);
        return *instance;
    }

    // Parks the instance for the template; nothing for a null instance. An instance returned twice is
    // parked twice.
    static void ReturnInstanceToPool(Engine::Component* instance, const Engine::Component& originTemplate);

    template <typename T, typename Range>
    static void ReturnInstancesToPool(const Range& instances, const Engine::Component& originTemplate)
    {
        for (T* instance : instances) {
            ReturnInstanceToPool(instance, originTemplate);
        }
    }

    // Parks every active T on the parent's object and below it, the parent's own included.
    template <typename T>
    requires std::derived_from<T, Engine::Component>
    static void ReturnChildrenInstancesToPool(Engine::Transform& parent, const Engine::Component& originTemplate)
    {
        for (T* instance : parent.GetGameObject().GetComponentsInChildren<T>(false)) {
            ReturnInstanceToPool(instance, originTemplate);
        }
    }

    // How many entries wait for the template, destroyed ones included until a retrieval drops them.
    [[nodiscard]] static std::size_t ParkedCount(Engine::World& world, const Engine::Component& originTemplate);

private:
    // The world's pools.
    struct Pools {
        std::unordered_map<int, std::vector<Engine::Ref<Engine::Component>>> _componentPool;
        Engine::Ref<Engine::GameObject> _poolParent;
    };

    // Before every retrieval and return: the parking object (again after a scene change destroyed it)
    // and the template's stack.
    static std::vector<Engine::Ref<Engine::Component>>& Bookkeeping(Engine::World& world,
        const Engine::Component& templateComponent);
    static Pools& PoolsOf(Engine::World& world);
};

} // namespace Utils
