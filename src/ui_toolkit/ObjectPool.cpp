/*
 * Keeps parked instances in one set of pools per world, in stacks keyed by the template's instance
 * id. Returning an instance creates the pools, the parking object and the stack as needed;
 * counting only looks them up and creates nothing.
 */
#include "ui_toolkit/ObjectPool.h"

namespace Utils {

ObjectPool::Pools& ObjectPool::PoolsOf(Engine::World& world)
{
    if (Pools* pools = world.FindService<Pools>()) {
        return *pools;
    }
    return world.OwnService(std::make_unique<Pools>());
}

std::vector<Engine::Ref<Engine::Component>>& ObjectPool::Bookkeeping(Engine::World& world,
    const Engine::Component& templateComponent)
{
    Pools& pools = PoolsOf(world);
    if (!pools._poolParent) {
        Engine::GameObject& parking = world.CreateGameObject("PoolParent");
        parking.SetActive(false);
        pools._poolParent = parking;
    }
    // The first use of a template inserts an empty stack here; the reference stays valid when
    // other templates are added, since unordered_map does not move its elements.
    return pools._componentPool[templateComponent.InstanceId()];
}

void ObjectPool::ReturnInstanceToPool(Engine::Component* instance, const Engine::Component& originTemplate)
{
    if (instance == nullptr) {
        return;
    }
    Engine::World& world = instance->GetWorld();
    // Must come before the SetParent below, which dereferences the parking object this call
    // creates when there is none.
    std::vector<Engine::Ref<Engine::Component>>& stack = Bookkeeping(world, originTemplate);
    if (auto* poolable = dynamic_cast<IPoolable*>(instance)) {
        poolable->OnReturnToPool();
    }
    instance->GetTransform().SetParent(&PoolsOf(world)._poolParent->GetTransform(), true);
    stack.emplace_back(instance);
}

std::size_t ObjectPool::ParkedCount(Engine::World& world, const Engine::Component& originTemplate)
{
    const Pools* pools = world.FindService<Pools>();
    if (pools == nullptr) {
        return 0;
    }
    const auto found = pools->_componentPool.find(originTemplate.InstanceId());
    return found == pools->_componentPool.end() ? 0 : found->second.size();
}

} // namespace Utils
