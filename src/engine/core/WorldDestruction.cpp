/*
 * Takes objects and components out of the world, either at the end of a delay or at once. Destroy
 * only puts an entry in a queue; ProcessDestroyQueue takes out the entries whose time has come and
 * hands them to DestroyTree or DestroyComponentNow. Both of these stop routines and disable first,
 * then call OnDestroy, and free the memory last, so callbacks still find the objects whole. The
 * queue keeps the target's life record and not a bare pointer, so a target that died earlier is
 * noticed.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeptVector.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldFailures.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

void World::Destroy(GameObject& object, float delay)
{
    // Without a delay the object counts as dying from now on, though it stays in memory until the
    // queue is processed. Only the object itself is marked here; its descendants get their mark in
    // DestroyTree.
    if (delay <= 0.0F) {
        object._markedForDestroy = true;
        MarkHierarchyChanged();
    }
    // A negative delay counts as zero. At time 10 a delay of 2 gives an entry due at 12, while a
    // delay of -3 gives one due at 10.
    _destroyQueue.push_back(
        PendingDestroy{object.Life(), _time._time + static_cast<double>(std::max(delay, 0.0F)), true});
}

void World::Destroy(Component& component, float delay)
{
    // The cast gives null for a component of another kind, and null never equals the address of
    // the object's transform, so only the transform is refused.
    if (dynamic_cast<Transform*>(&component) == &component.GetGameObject().GetTransform()) {
        Debug::LogError("Destroying the transform of \"" + component.GetGameObject().Path()
            + "\" is not allowed; destroy the object instead");
        return;
    }
    if (delay <= 0.0F) {
        component._markedForDestroy = true;
        MarkHierarchyChanged();
    }
    _destroyQueue.push_back(
        PendingDestroy{component.Life(), _time._time + static_cast<double>(std::max(delay, 0.0F)), false});
}

void World::DestroyImmediate(GameObject& object)
{
    // Code that runs a callback still holds references to the component it called, so freeing
    // objects in the middle of it would leave those dangling.
    if (InCallbacks()) {
        throw std::logic_error("DestroyImmediate(\"" + object.Path()
            + "\") was called while the world runs its callbacks; use Destroy, which removes the object at the end of the frame");
    }
    DestroyTree(object);
}

void World::ProcessDestroyQueue()
{
    // Destroy callbacks may destroy more objects; they go in the same pass.
    bool progressed = true;
    while (progressed) {
        // Only an entry that really destroyed something asks for another pass, so the loop ends
        // once a pass finds no live target that is due.
        progressed = false;
        KeptVector<PendingDestroy> due(_dueDestroys);
        // The entries that wait for a later frame stay in the queue, in order.
        std::size_t kept = 0;
        for (auto& entry : _destroyQueue) {
            // The small tolerance absorbs rounding in the summed time: an entry due at 12 also
            // goes when the clock reads 11.9999999995.
            if (entry.at <= _time._time + 1e-9) {
                due->push_back(std::move(entry));
            } else {
                _destroyQueue[kept++] = std::move(entry);
            }
        }
        _destroyQueue.erase(_destroyQueue.begin() + static_cast<std::ptrdiff_t>(kept), _destroyQueue.end());
        for (const PendingDestroy& entry : *due) {
            // The same target can be queued twice, or go with its parent earlier in this pass; the
            // later entry then finds it dead and is dropped.
            if (!entry.life->alive || entry.life->object == nullptr) {
                continue;
            }
            progressed = true;
            if (entry.isGameObject) {
                DestroyTree(*static_cast<GameObject*>(entry.life->object));
            } else {
                DestroyComponentNow(*static_cast<Component*>(entry.life->object));
            }
        }
    }
}

void World::DestroyTree(GameObject& object)
{
    MarkHierarchyChanged();
    // Collect first: the callbacks below may change the hierarchy.
    KeptVector<Ref<GameObject>> keptTree(_dyingTree);
    std::vector<Ref<GameObject>>& tree = *keptTree;
    {
        KeptVector<GameObject*> pending(_dyingPending);
        pending->push_back(&object);
        while (!pending->empty()) {
            GameObject* current = pending->back();
            pending->pop_back();
            tree.emplace_back(current);
            current->_markedForDestroy = true;
            // Children are pushed in reverse because the stack gives back the last one first. A
            // root with children A and B, where A has a child C, is listed as root, A, C, B.
            for (auto it = current->_children.rbegin(); it != current->_children.rend(); ++it) {
                pending->push_back(it->get());
            }
        }
    }
    // The whole tree is stopped and disabled before the first OnDestroy runs, so no OnDestroy
    // meets a component of the tree that has yet to be disabled.
    for (const Ref<GameObject>& node : tree) {
        if (!node) {
            continue;
        }
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            Component& component = *node->_components[i];
            StopRoutinesOf(component);
            DisableComponent(component);
        }
    }
    for (const Ref<GameObject>& node : tree) {
        if (!node) {
            continue;
        }
        // The loop goes by index and reads the size anew each time, because a callback may add
        // components and so move the vector's storage.
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            Component& component = *node->_components[i];
            component._markedForDestroy = true;
            // A component that never woke gets no OnDestroy.
            if (component._awoken) {
                Guarded(component, "OnDestroy", [&component] { component.OnDestroy(); });
            }
        }
    }
    if (!tree.front()) {
        return;
    }
    GameObject& root = *tree.front();
    if (root._parent != nullptr) {
        auto& siblings = root._parent->_children;
        const auto found = std::find_if(siblings.begin(), siblings.end(),
            [&root](const auto& child) { return child.get() == &root; });
        if (found != siblings.end()) {
            // The pointer is moved out before the erase, so the object and the subtree it owns are
            // freed at the end of this block, when the parent's list no longer contains it.
            std::unique_ptr<GameObject> owned = std::move(*found);
            siblings.erase(found);
        }
    } else if (root._scene != nullptr) {
        std::unique_ptr<GameObject> owned = root._scene->Release(root);
    }
}

void World::DestroyComponentNow(Component& component)
{
    MarkHierarchyChanged();
    GameObject& object = component.GetGameObject();
    StopRoutinesOf(component);
    DisableComponent(component);
    component._markedForDestroy = true;
    if (component._awoken) {
        Guarded(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    auto& components = object._components;
    // The component is looked up only after OnDestroy has run, as the callback may have changed
    // the list.
    const auto found = std::find_if(components.begin(), components.end(),
        [&component](const auto& owned) { return owned.get() == &component; });
    if (found != components.end()) {
        // Both calls need the component intact, so they come before its owner lets go of it.
        Unregister(component);
        component.MarkDestroyed();
        std::unique_ptr<Component> owned = std::move(*found);
        components.erase(found);
    }
}

} // namespace Engine
