#pragma once

#include "engine/core/Event.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/core/WorldService.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Transform;

// The progress of an asynchronous scene load or unload. Awaitable from routines. It completes in
// place, so it is shared, never copied: a copy would never complete.
class AsyncOperation final {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    ~AsyncOperation() = default;

    [[nodiscard]] bool IsDone() const noexcept { return _done; }
    [[nodiscard]] float Progress() const noexcept { return _done ? 1.0F : 0.0F; }
    // Runs when the operation completes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> handler);

private:
    friend class World;
    void Complete();

    bool _done = false;
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

using SceneBuilder = std::function<void(Scene&)>;

// Everything that lives and runs: the scenes and their objects, the templates, the clocks, the random
// source, the routines and the frame loop. One per running game (and one per test).
class World final {
public:
    explicit World(std::uint32_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One frame: fixed steps, update, routines, late update, drawing, then the deferred destruction.
    void Step(float realDeltaTime);

    [[nodiscard]] const Time& GetTime() const noexcept { return _time; }
    [[nodiscard]] Time& GetTimeSettings() noexcept { return _time; }
    [[nodiscard]] Random& GetRandom() noexcept { return _random; }
    [[nodiscard]] MainThreadQueue& GetMainThreadQueue() noexcept { return _mainThreadQueue; }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(const std::string& name) const;
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    bool SetActiveScene(Scene& scene);
    [[nodiscard]] Scene& GetActiveScene() const;
    [[nodiscard]] Scene* GetSceneByName(const std::string& name) const;
    [[nodiscard]] std::vector<Scene*> LoadedScenes() const;
    [[nodiscard]] std::size_t SceneCount() const noexcept { return _scenes.size(); }
    void DontDestroyOnLoad(GameObject& object);
    Event<Scene&, LoadSceneMode> SceneLoaded;
    Event<Scene&> SceneUnloaded;
    Event<Scene&, Scene&> ActiveSceneChanged;

    // Templates live in a store of their own that never wakes; Instantiate copies them into a scene.
    [[nodiscard]] Scene& Templates() noexcept { return *_templates; }
    GameObject& CreateTemplate(std::string name);

    // Creates a root object in the active scene.
    GameObject& CreateGameObject(std::string name);
    // Copies an object tree with its components; handles into the copied subtree point into the copy.
    // Without a parent the copy becomes a root of the active scene.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    template <typename T>
    requires std::derived_from<T, Component> T& Instantiate(const T& originalComponent, Transform* parent = nullptr,
        bool worldPositionStays = false);
    // What a copy of `original` takes from the object storage, found by making one that never wakes and
    // removing it again, and how many components it holds.
    [[nodiscard]] ObjectStorage::Demand CopyDemand(const GameObject& original);
    // Makes room for objects that will be alive at once, beside those alive now: in the object storage
    // (see ObjectStorage::Reserve), in the world's lists of components and of what is to start or go, and,
    // through RoomReserved, in the services' lists. Making them then asks nothing of the heap.
    void Reserve(const ObjectStorage::Demand& demand);
    // Raised by Reserve with the number of components to make room for.
    Event<std::size_t> RoomReserved;

    // Marks the object for removal at the end of this frame, or once the delay has passed.
    void Destroy(GameObject& object, float delay = 0.0F);
    void Destroy(Component& component, float delay = 0.0F);
    // Removes at once; refused while the world runs its callbacks, where Destroy is the way.
    void DestroyImmediate(GameObject& object);

    template <typename T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Fills `found` (emptied first, its storage kept) as FindObjectsOfType would, for callers that ask
    // every frame and keep the vector.
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& found, bool includeInactive = false) const;

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Hooks for the other engine parts, in frame order.
    Event<> FrameStarted; // after the clocks advance: input is read here
    Event<> FixedStepped; // after each fixed update: trigger contacts
    Event<> Rendering; // after late update, before destruction
    Event<> FrameEnded; // after destruction

    // Engine services of this world (resource store, input, screen, graphics, audio device, ...), one per
    // type; this is the one way components reach them. The world does not own what SetService is given
    // (a null service empties the slot); OwnService hands ownership over. A service derived from
    // WorldService is told when the world goes and leaves the world's slots when it goes first, so either
    // may outlive the other. When the world goes, after its scenes: first the WorldServices are told, the
    // newest first, then the owned services are released, the newest first, all before the world's own
    // parts (whose main-thread queue they may still post to).
    template <typename T>
    void SetService(T* service)
    {
        PutService(std::type_index(typeid(T)), service, nullptr, LinkOf(service));
    }
    template <typename T>
    T& OwnService(std::unique_ptr<T> service)
    {
        T& owned = *service;
        WorldService* link = LinkOf(&owned);
        PutService(std::type_index(typeid(T)), &owned, std::shared_ptr<T>(std::move(service)), link);
        return owned;
    }
    template <typename T>
    [[nodiscard]] T* FindService() const noexcept
    {
        return static_cast<T*>(FindServiceSlot(std::type_index(typeid(T))));
    }
    // Fails with the service's type when the host did not provide it.
    template <typename T>
    [[nodiscard]] T& GetService() const
    {
        if (T* service = FindService<T>()) {
            return *service;
        }
        throw std::logic_error("The world has no service of type " + TypeName<T>()
            + "; the game host (or the test) must provide it with SetService");
    }

    // A number that changes whenever the hierarchy does: an object added, removed, re-hung, reordered or
    // switched on or off, a component added, removed, enabled or disabled, a scene loaded or unloaded.
    // What is worked out from the hierarchy alone can be kept until it changes. Engine parts whose own
    // settings decide such a result (a canvas's drawing order) mark those changes too.
    [[nodiscard]] std::uint64_t HierarchyRevision() const noexcept { return _hierarchyRevision; }
    void MarkHierarchyChanged() noexcept { ++_hierarchyRevision; }
    // Changes with the hierarchy and whenever a value the interface layout reads changes (the interface
    // components mark those), so that the layout runs again only then.
    [[nodiscard]] std::uint64_t LayoutRevision() const noexcept { return _hierarchyRevision + _layoutChanges; }
    void MarkLayoutChanged() noexcept { ++_layoutChanges; }

    [[nodiscard]] bool InCallbacks() const noexcept { return _callbackDepth > 0; }
    [[nodiscard]] std::size_t RoutineCount() const noexcept { return _routines.size(); }

private:
    friend class Component;
    friend class Behaviour;
    friend class GameObject;
    friend class Scene;
    friend class Transform;
    friend class WorldService;

    struct PendingSceneOperation {
        enum class Kind { Load, Unload } kind;
        std::string name;
        int handle = 0;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct PendingDestroy {
        std::shared_ptr<ObjectLife> life;
        double at = 0.0;
        bool isGameObject = false;
    };
    struct ServiceSlot {
        std::type_index type;
        void* service = nullptr;
        std::shared_ptr<void> owned;
        WorldService* link = nullptr;
    };
    struct RunningRoutine {
        RoutineHandle handle;
        std::shared_ptr<ObjectLife> owner;
        Component* component = nullptr;
        std::unique_ptr<Routine> routine;
        bool stopped = false;
    };

    // Lifecycle plumbing used by objects and components.
    void OnComponentAttached(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyTree(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Unregister(Component& component) noexcept;
    void RunStarts();
    template <typename Callback>
    void ForEachLiveComponent(const std::vector<Component*>& components, Callback&& callback);
    template <typename Call>
    void Guarded(Component& component, const char* callback, Call&& call);

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle) noexcept;
    void StopRoutinesOf(const Component& owner) noexcept;
    void RunRoutines();

    void ProcessSceneOperations();
    void LoadSceneNow(const PendingSceneOperation& request);
    void UnloadSceneNow(Scene& scene);
    void ProcessDestroyQueue();
    Scene& NewScene(const std::string& name);
    // A service set under an interface it implements is still found to be a WorldService.
    template <typename T>
    static WorldService* LinkOf(T* service) noexcept
    {
        if constexpr (std::is_base_of_v<WorldService, T>) {
            return service;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<WorldService*>(service);
        } else {
            return nullptr;
        }
    }
    void PutService(std::type_index type, void* service, std::shared_ptr<void> owned, WorldService* link);
    [[nodiscard]] void* FindServiceSlot(std::type_index type) const noexcept;
    // Called by a WorldService that goes first: its slots are emptied.
    void Forget(const WorldService& service) noexcept;
    void Unlink(WorldService& service) noexcept;
    void NotifyServices() noexcept;
    void ReleaseServices() noexcept;
    // The copy's root is named after the original with `suffix` added.
    GameObject& CloneTree(const GameObject& original, CloneContext& context, std::string_view suffix);

    Time _time;
    Random _random;
    MainThreadQueue _mainThreadQueue;
    // In the order they were set: they are released the newest first.
    std::vector<ServiceSlot> _services;
    std::map<std::string, SceneBuilder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _templates;
    Scene* _activeScene = nullptr;
    Scene* _persistentScene = nullptr;
    int _nextSceneHandle = 1;
    std::vector<PendingSceneOperation> _sceneOperations;
    std::vector<Component*> _registry;
    std::size_t _registryHoles = 0;
    // The components with a FixedUpdate, an Update and a LateUpdate of their own, in the order they
    // came, as the registry has them; a component that goes leaves a hole until enough have gathered.
    struct FrameCallers {
        std::vector<Component*> components;
        std::size_t holes = 0;
        void Remove(const Component& component, bool mayCompact) noexcept;
    };
    enum FrameCallerList : std::size_t { FixedUpdateList = 0, UpdateList = 1, LateUpdateList = 2 };
    std::array<FrameCallers, 3> _frameCallers;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<PendingDestroy> _destroyQueue;
    // Working lists of the frame's fixed points, kept for their storage (see KeptVector).
    std::vector<Ref<Component>> _starting;
    std::vector<PendingDestroy> _dueDestroys;
    std::vector<Ref<GameObject>> _dyingTree;
    std::vector<GameObject*> _dyingPending;
    std::vector<RunningRoutine> _routines;
    std::uint64_t _nextRoutineId = 1;
    int _callbackDepth = 0;
    std::uint64_t _hierarchyRevision = 0;
    std::uint64_t _layoutChanges = 0;
    double _fixedAccumulator = 0.0;
};

} // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {

template <typename T>
requires std::derived_from<T, Component> T& World::Instantiate(const T& originalComponent, Transform* parent,
    bool worldPositionStays)
{
    const GameObject& original = originalComponent.GetGameObject();
    GameObject& copy = Instantiate(original, parent, worldPositionStays);
    const auto& originals = original.Components();
    for (std::size_t i = 0; i < originals.size(); ++i) {
        if (originals[i].get() == &originalComponent) {
            return dynamic_cast<T&>(*copy.Components().at(i));
        }
    }
    throw std::logic_error("Instantiate lost track of the component it was asked to copy");
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const
{
    for (const auto& scene : _scenes) {
        if (!scene->IsLoaded()) {
            continue;
        }
        for (const auto& root : scene->_roots) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> found;
    FindObjectsOfType(found, includeInactive);
    return found;
}

template <typename T>
void World::FindObjectsOfType(std::vector<T*>& found, bool includeInactive) const
{
    found.clear();
    for (const auto& scene : _scenes) {
        if (!scene->IsLoaded()) {
            continue;
        }
        for (const auto& root : scene->_roots) {
            root->AppendComponentsInChildren(found, includeInactive);
        }
    }
}

} // namespace Engine
