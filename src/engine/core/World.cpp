/*
 * Runs a game world: Step advances the clocks, drains queued work, starts new components, makes
 * the fixed, normal and late updates with the routines between, and ends with the deferred
 * destruction. Attached components enter a registry and a list per frame callback, and flags keep
 * Awake, OnEnable and Start from repeating. Components that go leave null holes, closed up outside
 * callbacks because passes walk the lists by index. Copies are built among the templates, get
 * their handles remapped, are hung in place and then activated. Services sit in slots by type and
 * outlast the scenes at teardown.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeptVector.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldFailures.h"

#include <algorithm>
#include <typeinfo>

namespace Engine {

namespace {

// Marks a component that has left the registry, so that unregistering it a second time does
// nothing.
constexpr std::size_t NotRegistered = static_cast<std::size_t>(-1);
// Holes a list of components may gather before it is closed up.
constexpr std::size_t RegistrySlack = 64;

} // namespace

World::World(std::uint32_t seed) : _random(seed)
{
    // Kept apart from _scenes, so object searches and the unload loop of the destructor pass it
    // by. Its handle 0 cannot clash with a scene's, as those count up from 1.
    _templates = std::make_unique<Scene>(*this, "Templates", 0);
    _activeScene = &NewScene("Untitled");
    _activeScene->SetLoaded(true);
}

World::~World()
{
    // Tear down as a quitting game does: every object gets its disable and destroy callbacks, while the
    // services are still there for them. Nothing may leave a destructor, so a failure of one step is
    // logged and the rest of the teardown still runs.
    _routines.clear();
    while (!_scenes.empty()) {
        Scene* scene = _scenes.back().get();
        try {
            UnloadSceneNow(*scene);
        } catch (...) {
            LogFailure("unloading a scene while the world is destroyed");
            // The loop ends when no scene is left, so a scene whose unload failed part way must
            // still go. If the unload had already removed it, nothing matches and nothing is
            // erased.
            std::erase_if(_scenes, [scene](const auto& owned) { return owned.get() == scene; });
        }
    }
    _templates.reset();
    NotifyServices();
    ReleaseServices();
}

// Fills the one slot a type has. A replacement is erased and appended rather than overwritten, so
// it counts as the newest when services are told and released. A null service just empties the
// slot.
void World::PutService(std::type_index type, void* service, std::shared_ptr<void> owned, WorldService* link)
{
    std::shared_ptr<void> previous;
    const auto found = std::find_if(_services.begin(), _services.end(),
        [type](const ServiceSlot& slot) { return slot.type == type; });
    if (found != _services.end()) {
        if (found->link != nullptr) {
            Unlink(*found->link);
        }
        previous = std::move(found->owned);
        _services.erase(found);
    }
    if (service != nullptr) {
        if (link != nullptr) {
            // One entry for each slot: a service set under two types lists this world twice, and
            // Unlink takes out one entry at a time to match.
            link->_worlds.push_back(this);
        }
        _services.push_back(ServiceSlot{type, service, std::move(owned), link});
    }
    // An owned service that was replaced goes only now, so that its destructor finds its successor.
}

// Compares links, not the stored service pointers: those are untyped and may point at another base
// of the same object. A service set under several types loses all its slots here.
void World::Forget(const WorldService& service) noexcept
{
    std::erase_if(_services, [&service](const ServiceSlot& slot) { return slot.link == &service; });
}

void World::Unlink(WorldService& service) noexcept
{
    auto& worlds = service._worlds;
    const auto found = std::find(worlds.begin(), worlds.end(), this);
    if (found != worlds.end()) {
        worlds.erase(found);
    }
}

void World::NotifyServices() noexcept
{
    // One at a time, looking afresh each time: a service told may destroy another, which then leaves
    // its slots as usual.
    for (;;) {
        const auto found = std::find_if(_services.rbegin(), _services.rend(),
            [](const ServiceSlot& slot) { return slot.link != nullptr; });
        if (found == _services.rend()) {
            return;
        }
        WorldService* service = found->link;
        // Clears the link in every slot of this service before telling it. That gets it told once
        // however many types it was set under, and lets the outer loop run out of linked slots.
        for (ServiceSlot& slot : _services) {
            if (slot.link == service) {
                slot.link = nullptr;
                Unlink(*service);
            }
        }
        service->OnWorldDestroyed(*this);
    }
}

void* World::FindServiceSlot(std::type_index type) const noexcept
{
    for (const ServiceSlot& slot : _services) {
        if (slot.type == type) {
            return slot.service;
        }
    }
    return nullptr;
}

void World::ReleaseServices() noexcept
{
    // The newest first: a service may use an older one while it goes (the spreadsheet client its web
    // client).
    while (!_services.empty()) {
        // Taken out of the list before its owner is reset, so a destructor that looks up or
        // changes services meets a list without the dying one.
        ServiceSlot slot = std::move(_services.back());
        _services.pop_back();
        slot.owned.reset();
    }
}

Scene& World::NewScene(const std::string& name)
{
    MarkHierarchyChanged();
    _scenes.push_back(std::make_unique<Scene>(*this, name, _nextSceneHandle++));
    return *_scenes.back();
}

void World::Step(float realDeltaTime)
{
    // A long stall counts as at most MaximumDeltaTime, which also limits the fixed steps it can
    // cause, and a negative time counts as zero. The unscaled clock advances by this clamped value
    // too.
    const float unscaled = std::clamp(realDeltaTime, 0.0F, Time::MaximumDeltaTime);
    _time._unscaledDeltaTime = unscaled;
    _time._deltaTime = unscaled * _time._timeScale;
    _time._unscaledTime += unscaled;
    _time._time += _time._deltaTime;
    ++_time._frameCount;

    Debug::DefaultLogger().FlushMainThreadMessages();
    _mainThreadQueue.Drain();
    FrameStarted.Invoke();
    ProcessSceneOperations();
    RunStarts();

    _fixedAccumulator += _time._deltaTime;
    const double step = _time._fixedDeltaTime;
    // Spends scaled time in whole fixed steps and carries the rest over: with a step of 0.02 and
    // 0.05 gathered, two steps run and 0.01 waits for the next frame. The small tolerance lets a
    // step run when rounding left the sum a hair short. At time scale 0 nothing gathers, while
    // Update still runs.
    while (_fixedAccumulator + 1e-9 >= step) {
        _fixedAccumulator -= step;
        _time._fixedTime += step;
        _time._inFixedStep = true;
        ForEachLiveComponent(_frameCallers[FixedUpdateList].components,
            [this](Component& component) { Guarded(component, "FixedUpdate", [&] { component.FixedUpdate(); }); });
        FixedStepped.Invoke();
        _time._inFixedStep = false;
    }
    // A second round for components enabled during the fixed steps: without it the update pass
    // would skip them as not started.
    RunStarts();

    ForEachLiveComponent(_frameCallers[UpdateList].components,
        [this](Component& component) { Guarded(component, "Update", [&] { component.Update(); }); });
    RunRoutines();
    ForEachLiveComponent(_frameCallers[LateUpdateList].components,
        [this](Component& component) { Guarded(component, "LateUpdate", [&] { component.LateUpdate(); }); });
    Rendering.Invoke();
    ProcessDestroyQueue();
    FrameEnded.Invoke();
}

template <typename Callback>
void World::ForEachLiveComponent(const std::vector<Component*>& components, Callback&& callback)
{
    // Components added during the pass wait for the next frame; index access survives the growth.
    const std::size_t count = components.size();
    // The second bound covers a list that became shorter during the pass.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* component = components[i];
        // Null entries are holes left by removed components. The _started test keeps a component
        // that was enabled during a callback from being updated before its Start.
        if (component == nullptr || !component->_started || !component->IsActiveAndEnabled()) {
            continue;
        }
        callback(*component);
    }
}

void World::RunStarts()
{
    // Repeats because a Start may enable further components, which then start in this same call.
    // Swapping the queue into the working list first lets them be queued without disturbing the
    // loop below.
    while (!_pendingStarts.empty()) {
        KeptVector<Ref<Component>> starting(_starting);
        starting->swap(_pendingStarts);
        for (const Ref<Component>& ref : *starting) {
            Component* component = ref.Get();
            // A component enabled, disabled and enabled again before its Start is queued twice;
            // the second entry falls out here. One that is disabled by now is dropped, and
            // enabling it later queues it again.
            if (component == nullptr || component->_started || !component->IsActiveAndEnabled()) {
                continue;
            }
            // Set before the call, so a component that switches itself off and on inside Start is
            // not queued again.
            component->_started = true;
            Guarded(*component, "Start", [component] { component->Start(); });
        }
    }
}

void World::OnComponentAttached(Component& component)
{
    MarkHierarchyChanged();
    component._registryIndex = _registry.size();
    _registry.push_back(&component);
    // The loop below tests bit 1 << list, so callback bits and list numbers must agree. A
    // component with Update and LateUpdate has mask 2 + 4 = 6 and joins lists 1 and 2.
    static_assert(Detail::FixedUpdateCallback == 1U << FixedUpdateList && Detail::UpdateCallback == 1U << UpdateList
        && Detail::LateUpdateCallback == 1U << LateUpdateList);
    for (std::size_t list = 0; list < _frameCallers.size(); ++list) {
        if ((component._frameCallbacks & (1U << list)) != 0) {
            _frameCallers[list].components.push_back(&component);
        }
    }
    // On an inactive object nothing is called yet: ActivateTree wakes the component when the
    // object becomes active. A disabled component on an active object gets its Awake but no
    // OnEnable.
    if (component.GetGameObject().ActiveInHierarchy()) {
        WakeComponent(component);
        if (component.IsEnabled()) {
            EnableComponent(component);
        }
    }
}

void World::Unregister(Component& component) noexcept
{
    if (component._registryIndex == NotRegistered || component._registryIndex >= _registry.size()) {
        return;
    }
    MarkHierarchyChanged();
    // Leaves a hole instead of erasing, so the indices held by other components stay right and a
    // running pass neither skips nor repeats one.
    _registry[component._registryIndex] = nullptr;
    component._registryIndex = NotRegistered;
    for (std::size_t list = 0; list < _frameCallers.size(); ++list) {
        if ((component._frameCallbacks & (1U << list)) != 0) {
            _frameCallers[list].Remove(component, _callbackDepth == 0);
        }
    }
    ++_registryHoles;
    // Closes up when holes pass both the slack and half the list: 65 holes in 129 places do (130 >
    // 129), 65 in 130 do not. Holes made during callbacks stay counted until a later removal
    // outside them.
    if (_callbackDepth == 0 && _registryHoles > RegistrySlack && _registryHoles * 2 > _registry.size()) {
        std::erase(_registry, nullptr);
        // Erasing shifted the entries, and each component finds its place by its own index, so the
        // indices are written anew.
        for (std::size_t i = 0; i < _registry.size(); ++i) {
            _registry[i]->_registryIndex = i;
        }
        _registryHoles = 0;
    }
}

void World::WakeComponent(Component& component)
{
    if (component._awoken) {
        return;
    }
    // Set before the call, so Awake runs once even if it causes the object to be activated again.
    component._awoken = true;
    Guarded(component, "Awake", [&component] { component.Awake(); });
}

void World::EnableComponent(Component& component)
{
    if (component._enabledCalled || component._markedForDestroy) {
        return;
    }
    // Pairs the callbacks: OnDisable goes just to a component whose OnEnable was called, and
    // neither comes twice in a row.
    component._enabledCalled = true;
    Guarded(component, "OnEnable", [&component] { component.OnEnable(); });
    if (!component._started) {
        _pendingStarts.emplace_back(&component);
    }
}

void World::DisableComponent(Component& component)
{
    if (!component._enabledCalled) {
        return;
    }
    component._enabledCalled = false;
    Guarded(component, "OnDisable", [&component] { component.OnDisable(); });
}

// Wakes and enables each component before going on to the next, then descends into the children
// that are switched on themselves. An Awake can therefore not count on components later in the
// list being awake. Components attached by a callback may be met again here, where their flags
// make the calls do nothing.
void World::ActivateTree(GameObject& object)
{
    if (!object.ActiveInHierarchy() || object._markedForDestroy) {
        return;
    }
    Ref<GameObject> guard(object);
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Ref<Component> component(object._components[i].get());
        WakeComponent(*component);
        // Awake may have destroyed this component, disabled it or switched the object off, so all
        // three are checked again before OnEnable.
        if (component && component->IsEnabled() && object.ActiveInHierarchy()) {
            EnableComponent(*component);
        }
        if (!guard || !object.ActiveInHierarchy()) {
            return;
        }
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        GameObject& child = *object._children[i];
        if (child._activeSelf) {
            ActivateTree(child);
        }
    }
}

// Visits children that were already inactive too; DisableComponent returns at once for components
// that are not enabled.
void World::DeactivateTree(GameObject& object)
{
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        StopRoutinesOf(component);
        DisableComponent(component);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        DeactivateTree(*object._children[i]);
    }
}

GameObject& World::CreateTemplate(std::string name) { return _templates->CreateGameObject(std::move(name)); }

GameObject& World::CreateGameObject(std::string name) { return GetActiveScene().CreateGameObject(std::move(name)); }

// Copies depth first and notes each original with its copy in the context. Handles still point at
// the originals on return: they can be remapped once the whole tree exists, since an early
// component may refer to an object cloned later. The finished copy is left as a root among the
// templates.
GameObject& World::CloneTree(const GameObject& original, CloneContext& context, std::string_view suffix)
{
    std::unique_ptr<GameObject> copy(
        new GameObject(*this, ObjectStorage::MakeName(original.Name(), suffix), original._components.size()));
    copy->_activeSelf = original._activeSelf;
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    // Sized once: a list that grew step by step would leave blocks of every size behind.
    copy->_children.reserve(original._children.size());
    context.Map(original, *copy);
    for (std::size_t i = 0; i < original._components.size(); ++i) {
        const Component& component = *original._components[i];
        if (component._markedForDestroy) {
            continue;
        }
        // A new object already has a plain transform, so its placement is copied and no second one
        // attached. The exact type test sends specialised transforms on to their cloner.
        if (i == 0 && typeid(component) == typeid(Transform)) {
            copy->_transform->CopyPlacementFrom(static_cast<const Transform&>(component));
            context.Map(component, *copy->_transform);
            continue;
        }
        std::unique_ptr<Component> clone = component._cloner(component);
        context.Map(component, *clone);
        Component& attached = copy->Attach(std::move(clone), component._cloner, component._frameCallbacks);
        // A specialised transform (an interface rectangle) takes the place of the copy's plain one and
        // with it that one's placement; the original's placement is the one the copy keeps.
        if (auto* transform = dynamic_cast<Transform*>(&attached); i == 0 && transform != nullptr) {
            transform->CopyPlacementFrom(static_cast<const Transform&>(component));
        }
    }
    GameObject& result = *copy;
    // Children are cloned under a temporary owner and moved into place, keeping their order.
    for (const auto& child : original._children) {
        if (child->_markedForDestroy) {
            continue;
        }
        // The empty suffix keeps children's names as they are; the root alone is renamed. The
        // recursive call leaves the child among the templates, from where it is released and hung
        // under its copied parent.
        GameObject& childCopy = CloneTree(*child, context, {});
        std::unique_ptr<GameObject> owned = _templates->Release(childCopy);
        owned->_parent = &result;
        owned->Rehung();
        result._children.push_back(std::move(owned));
        childCopy.GetTransform().AdoptCopiedParent();
    }
    return _templates->Adopt(std::move(copy));
}

// Remaps handles and hangs the copy in its final place before activating it, so Awake sees both.
// Without a parent, worldPositionStays has no effect: a child at local (1, 0, 0) under a parent at
// (5, 0, 0) is copied to a root at (1, 0, 0).
GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays)
{
    GameObject* copy = nullptr;
    {
        CloneContext context;
        copy = &CloneTree(original, context, "(Clone)");
        context.Remap();
    }
    std::unique_ptr<GameObject> owned = _templates->Release(*copy);
    const Vector3 worldPosition = original.GetTransform().Position();
    const Quaternion worldRotation = original.GetTransform().Rotation();
    if (parent != nullptr) {
        owned->_parent = &parent->GetGameObject();
        owned->Rehung();
        parent->GetGameObject()._children.push_back(std::move(owned));
        if (worldPositionStays) {
            // Set after hanging, because the local values that give this world placement depend on
            // the new parent. Scale is not adjusted.
            copy->GetTransform().SetPosition(worldPosition);
            copy->GetTransform().SetRotation(worldRotation);
        }
    } else {
        GetActiveScene().Adopt(std::move(owned));
    }
    // A copy that is switched off, or hangs under an inactive parent, gets no callbacks until it
    // is activated.
    if (copy->ActiveInHierarchy()) {
        ActivateTree(*copy);
    }
    return *copy;
}

ObjectStorage::Demand World::CopyDemand(const GameObject& original)
{
    ObjectStorage::Demand demand;
    std::unique_ptr<GameObject> copy;
    {
        const ObjectStorage::Tally tally(demand);
        CloneContext context;
        copy = _templates->Release(CloneTree(original, context, "(Clone)"));
    }
    // Counts on the copy, which lacks what was marked for destruction. Transforms count as well: a
    // root with 3 components and two children with 2 each give 7.
    std::size_t components = 0;
    std::vector<const GameObject*> pending{copy.get()};
    while (!pending.empty()) {
        const GameObject* object = pending.back();
        pending.pop_back();
        components += object->_components.size();
        for (const auto& child : object->_children) {
            pending.push_back(child.get());
        }
    }
    demand.AddComponents(components);
    // Made among the templates, which never wake: it goes again without a callback of its own.
    copy->MarkDestroyed();
    copy.reset();
    return demand;
}

void World::Reserve(const ObjectStorage::Demand& demand)
{
    ObjectStorage::Reserve(demand);
    const std::size_t more = demand.Components();
    // The registry keeps the places of components that went until enough are free to close up (see
    // Unregister), which happens only outside callbacks: it can hold twice what is alive and then some.
    const auto roomFor = [more](auto& list, std::size_t factor, std::size_t slack) {
        list.reserve(factor * (list.size() + more) + slack);
    };
    // With 100 entries, holes included, and 50 more to come, this reserves 2 * 150 + 64 = 364
    // places.
    roomFor(_registry, 2, RegistrySlack);
    for (FrameCallers& callers : _frameCallers) {
        roomFor(callers.components, 2, RegistrySlack);
    }
    // Each of these holds at most one entry per component: what starts, or goes, in one frame.
    roomFor(_pendingStarts, 1, 0);
    roomFor(_starting, 1, 0);
    roomFor(_destroyQueue, 1, 0);
    roomFor(_dueDestroys, 1, 0);
    roomFor(_dyingTree, 1, 0);
    roomFor(_dyingPending, 1, 0);
    RoomReserved.Invoke(more);
}

// Searches the list, since a component keeps its index for the registry alone; for the same reason
// closing up needs no renumbering. The caller forbids it during callbacks, when a pass may be
// walking this list by index.
void World::FrameCallers::Remove(const Component& component, bool mayCompact) noexcept
{
    // From the back: what goes is most often what came last (lane items, effects).
    const auto found = std::find(components.rbegin(), components.rend(), &component);
    if (found == components.rend()) {
        return;
    }
    *found = nullptr;
    ++holes;
    if (mayCompact && holes > RegistrySlack && holes * 2 > components.size()) {
        std::erase(components, nullptr);
        holes = 0;
    }
}

// Walks the whole registry, as this callback has no list of its own. Components that are inactive
// or not yet started are not told.
void World::SendApplicationPause(bool paused)
{
    ForEachLiveComponent(_registry, [this, paused](Component& component) {
        Guarded(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
    });
}

void World::SendApplicationFocus(bool focused)
{
    ForEachLiveComponent(_registry, [this, focused](Component& component) {
        Guarded(component, "OnApplicationFocus", [&] { component.OnApplicationFocus(focused); });
    });
}

} // namespace Engine
