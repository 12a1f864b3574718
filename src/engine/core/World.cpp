#include "engine/core/World.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Engine {

namespace {

constexpr std::size_t NotRegistered = static_cast<std::size_t>(-1);
constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

std::string Describe(const Component& component, const char* callback)
{
    return component.GetGameObject().Path() + " (" + TypeName(typeid(component)) + ")." + callback;
}

// For failures of any kind where nothing may escape: the teardown, scene builders and scene handlers.
void LogFailure(const std::string& context) noexcept
{
    try {
        try {
            throw;
        } catch (const std::exception& exception) {
            Debug::DefaultLogger().LogException(exception, context);
        } catch (...) {
            Debug::DefaultLogger().Log(LogType::Exception, "Unknown exception in " + context);
        }
    } catch (...) {
        // The log itself failed; there is nobody left to tell.
    }
}

} // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> handler)
{
    if (_done) {
        handler(*this);
        return;
    }
    _completed.push_back(std::move(handler));
}

void AsyncOperation::Complete()
{
    _done = true;
    auto handlers = std::move(_completed);
    _completed.clear();
    for (auto& handler : handlers) {
        handler(*this);
    }
}

World::World(std::uint32_t seed) : _random(seed)
{
    _templates = std::make_unique<Scene>(*this, "Templates", 0);
    _activeScene = &NewScene("Untitled");
    _activeScene->_loaded = true;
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
            std::erase_if(_scenes, [scene](const auto& owned) { return owned.get() == scene; });
        }
    }
    _templates.reset();
    NotifyServices();
    ReleaseServices();
}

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
            link->_worlds.push_back(this);
        }
        _services.push_back(ServiceSlot{type, service, std::move(owned), link});
    }
    // An owned service that was replaced goes only now, so that its destructor finds its successor.
}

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
        ServiceSlot slot = std::move(_services.back());
        _services.pop_back();
        slot.owned.reset();
    }
}

Scene& World::NewScene(const std::string& name)
{
    _scenes.push_back(std::make_unique<Scene>(*this, name, _nextSceneHandle++));
    return *_scenes.back();
}

// ---- the frame ---------------------------------------------------------------------------------------

void World::Step(float realDeltaTime)
{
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
    while (_fixedAccumulator + 1e-9 >= step) {
        _fixedAccumulator -= step;
        _time._fixedTime += step;
        _time._inFixedStep = true;
        ForEachLiveComponent(
            [this](Component& component) { Guarded(component, "FixedUpdate", [&] { component.FixedUpdate(); }); });
        FixedStepped.Invoke();
        _time._inFixedStep = false;
    }
    RunStarts();

    ForEachLiveComponent([this](Component& component) { Guarded(component, "Update", [&] { component.Update(); }); });
    RunRoutines();
    ForEachLiveComponent(
        [this](Component& component) { Guarded(component, "LateUpdate", [&] { component.LateUpdate(); }); });
    Rendering.Invoke();
    ProcessDestroyQueue();
    FrameEnded.Invoke();
}

template <typename Callback>
void World::ForEachLiveComponent(Callback&& callback)
{
    // Components added during the pass wait for the next frame; index access survives the growth.
    const std::size_t count = _registry.size();
    for (std::size_t i = 0; i < count && i < _registry.size(); ++i) {
        Component* component = _registry[i];
        if (component == nullptr || !component->_started || !component->IsActiveAndEnabled()) {
            continue;
        }
        callback(*component);
    }
}

template <typename Call>
void World::Guarded(Component& component, const char* callback, Call&& call)
{
    ++_callbackDepth;
    try {
        call();
    } catch (const std::exception& exception) {
        Debug::DefaultLogger().LogException(exception, Describe(component, callback));
    } catch (...) {
        Debug::DefaultLogger().Log(LogType::Exception, "Unknown exception in " + Describe(component, callback));
    }
    --_callbackDepth;
}

void World::RunStarts()
{
    while (!_pendingStarts.empty()) {
        std::vector<Ref<Component>> starting;
        starting.swap(_pendingStarts);
        for (const Ref<Component>& ref : starting) {
            Component* component = ref.Get();
            if (component == nullptr || component->_started || !component->IsActiveAndEnabled()) {
                continue;
            }
            component->_started = true;
            Guarded(*component, "Start", [component] { component->Start(); });
        }
    }
}

// ---- lifecycle --------------------------------------------------------------------------------------

void World::OnComponentAttached(Component& component)
{
    component._registryIndex = _registry.size();
    _registry.push_back(&component);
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
    _registry[component._registryIndex] = nullptr;
    component._registryIndex = NotRegistered;
    ++_registryHoles;
    if (_callbackDepth == 0 && _registryHoles > 64 && _registryHoles * 2 > _registry.size()) {
        std::erase(_registry, nullptr);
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
    component._awoken = true;
    Guarded(component, "Awake", [&component] { component.Awake(); });
}

void World::EnableComponent(Component& component)
{
    if (component._enabledCalled || component._markedForDestroy) {
        return;
    }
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

void World::ActivateTree(GameObject& object)
{
    if (!object.ActiveInHierarchy() || object._markedForDestroy) {
        return;
    }
    Ref<GameObject> guard(object);
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Ref<Component> component(object._components[i].get());
        WakeComponent(*component);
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

// ---- destruction ------------------------------------------------------------------------------------

void World::Destroy(GameObject& object, float delay)
{
    if (delay <= 0.0F) {
        object._markedForDestroy = true;
    }
    _destroyQueue.push_back(
        PendingDestroy{object.Life(), _time._time + static_cast<double>(std::max(delay, 0.0F)), true});
}

void World::Destroy(Component& component, float delay)
{
    if (dynamic_cast<Transform*>(&component) == &component.GetGameObject().GetTransform()) {
        Debug::LogError("Destroying the transform of \"" + component.GetGameObject().Path()
            + "\" is not allowed; destroy the object instead");
        return;
    }
    if (delay <= 0.0F) {
        component._markedForDestroy = true;
    }
    _destroyQueue.push_back(
        PendingDestroy{component.Life(), _time._time + static_cast<double>(std::max(delay, 0.0F)), false});
}

void World::DestroyImmediate(GameObject& object)
{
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
        progressed = false;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& entry : _destroyQueue) {
            (entry.at <= _time._time + 1e-9 ? due : later).push_back(std::move(entry));
        }
        _destroyQueue = std::move(later);
        for (const PendingDestroy& entry : due) {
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
    // Collect first: the callbacks below may change the hierarchy.
    std::vector<Ref<GameObject>> tree;
    std::vector<GameObject*> pending{&object};
    while (!pending.empty()) {
        GameObject* current = pending.back();
        pending.pop_back();
        tree.emplace_back(current);
        current->_markedForDestroy = true;
        for (auto it = current->_children.rbegin(); it != current->_children.rend(); ++it) {
            pending.push_back(it->get());
        }
    }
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
        for (std::size_t i = 0; i < node->_components.size(); ++i) {
            Component& component = *node->_components[i];
            component._markedForDestroy = true;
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
            std::unique_ptr<GameObject> owned = std::move(*found);
            siblings.erase(found);
        }
    } else if (root._scene != nullptr) {
        std::unique_ptr<GameObject> owned = root._scene->Release(root);
    }
}

void World::DestroyComponentNow(Component& component)
{
    GameObject& object = component.GetGameObject();
    StopRoutinesOf(component);
    DisableComponent(component);
    component._markedForDestroy = true;
    if (component._awoken) {
        Guarded(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    auto& components = object._components;
    const auto found = std::find_if(components.begin(), components.end(),
        [&component](const auto& owned) { return owned.get() == &component; });
    if (found != components.end()) {
        Unregister(component);
        component.MarkDestroyed();
        std::unique_ptr<Component> owned = std::move(*found);
        components.erase(found);
    }
}

// ---- objects and templates --------------------------------------------------------------------------

GameObject& World::CreateTemplate(std::string name) { return _templates->CreateGameObject(std::move(name)); }

GameObject& World::CreateGameObject(std::string name) { return GetActiveScene().CreateGameObject(std::move(name)); }

GameObject& World::CloneTree(const GameObject& original, CloneContext& context)
{
    auto copy = std::make_unique<GameObject>(*this, original.Name());
    copy->_activeSelf = original._activeSelf;
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    context.Map(original, *copy);
    for (std::size_t i = 0; i < original._components.size(); ++i) {
        const Component& component = *original._components[i];
        if (component._markedForDestroy) {
            continue;
        }
        if (i == 0 && typeid(component) == typeid(Transform)) {
            copy->_transform->CopyPlacementFrom(static_cast<const Transform&>(component));
            context.Map(component, *copy->_transform);
            continue;
        }
        std::unique_ptr<Component> clone = component._cloner(component);
        context.Map(component, *clone);
        Component& attached = copy->Attach(std::move(clone), component._cloner);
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
        GameObject& childCopy = CloneTree(*child, context);
        std::unique_ptr<GameObject> owned = _templates->Release(childCopy);
        owned->_parent = &result;
        result._children.push_back(std::move(owned));
        childCopy.GetTransform().AdoptCopiedParent();
    }
    return _templates->Adopt(std::move(copy));
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays)
{
    GameObject* copy = nullptr;
    {
        CloneContext context;
        copy = &CloneTree(original, context);
        context.Remap();
    }
    std::unique_ptr<GameObject> owned = _templates->Release(*copy);
    owned->SetName(original.Name() + "(Clone)");
    const Vector3 worldPosition = original.GetTransform().Position();
    const Quaternion worldRotation = original.GetTransform().Rotation();
    if (parent != nullptr) {
        owned->_parent = &parent->GetGameObject();
        parent->GetGameObject()._children.push_back(std::move(owned));
        if (worldPositionStays) {
            copy->GetTransform().SetPosition(worldPosition);
            copy->GetTransform().SetRotation(worldRotation);
        }
    } else {
        GetActiveScene().Adopt(std::move(owned));
    }
    if (copy->ActiveInHierarchy()) {
        ActivateTree(*copy);
    }
    return *copy;
}

void World::SendApplicationPause(bool paused)
{
    ForEachLiveComponent([this, paused](Component& component) {
        Guarded(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
    });
}

void World::SendApplicationFocus(bool focused)
{
    ForEachLiveComponent([this, focused](Component& component) {
        Guarded(component, "OnApplicationFocus", [&] { component.OnApplicationFocus(focused); });
    });
}

// ---- routines ---------------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine)
{
    if (!owner.GetGameObject().ActiveInHierarchy()) {
        Debug::LogError("A routine could not be started on \"" + owner.GetGameObject().Path()
            + "\" because the object is inactive; activate it first");
        return {};
    }
    const RoutineHandle handle{_nextRoutineId++};
    auto running = std::make_unique<Routine>(std::move(routine));
    running->Promise().time = &_time;
    bool alive = false;
    Guarded(owner, "StartCoroutine", [&] { alive = running->Step(); });
    if (alive) {
        _routines.push_back(RunningRoutine{handle, owner.Life(), &owner, std::move(running), false});
    }
    return handle;
}

void World::StopRoutine(RoutineHandle handle) noexcept
{
    for (RunningRoutine& running : _routines) {
        if (running.handle == handle) {
            running.stopped = true;
        }
    }
}

void World::StopRoutinesOf(const Component& owner) noexcept
{
    for (RunningRoutine& running : _routines) {
        if (running.component == &owner) {
            running.stopped = true;
        }
    }
}

void World::RunRoutines()
{
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_routines[i].stopped || !_routines[i].owner->alive) {
            _routines[i].stopped = true;
            continue;
        }
        Component& owner = *_routines[i].component;
        if (owner._markedForDestroy || !owner.GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        Routine* routine = _routines[i].routine.get();
        bool alive = true;
        Guarded(owner, "routine", [&] { alive = routine->Step(); });
        if (!alive) {
            _routines[i].stopped = true;
        }
    }
    std::erase_if(_routines, [](const RunningRoutine& running) { return running.stopped; });
}

// ---- scenes -----------------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }

bool World::HasScene(const std::string& name) const { return _builders.contains(name); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    if (!HasScene(name)) {
        Debug::LogError("Scene \"" + name
            + "\" cannot be loaded because no builder is registered for it; register one with World::RegisterScene");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    _sceneOperations.push_back(PendingSceneOperation{PendingSceneOperation::Kind::Load, name, 0, mode, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(const std::string& name)
{
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Debug::LogError("Scene \"" + name + "\" cannot be unloaded because it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(*scene);
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene& scene)
{
    auto operation = std::make_shared<AsyncOperation>();
    _sceneOperations.push_back(PendingSceneOperation{PendingSceneOperation::Kind::Unload, scene.Name(), scene.Handle(),
        LoadSceneMode::Additive, operation});
    return operation;
}

bool World::SetActiveScene(Scene& scene)
{
    if (!scene.IsLoaded() || &scene == _persistentScene) {
        return false;
    }
    Scene* previous = _activeScene;
    _activeScene = &scene;
    if (previous != nullptr && previous != &scene) {
        ActiveSceneChanged.Invoke(*previous, scene);
    }
    return true;
}

Scene& World::GetActiveScene() const
{
    if (_activeScene == nullptr) {
        throw std::logic_error("There is no active scene; load a scene before creating objects in it");
    }
    return *_activeScene;
}

Scene* World::GetSceneByName(const std::string& name) const
{
    for (const auto& scene : _scenes) {
        if (scene->Name() == name && scene.get() != _persistentScene) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const
{
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) {
        if (scene->IsLoaded()) {
            scenes.push_back(scene.get());
        }
    }
    return scenes;
}

void World::DontDestroyOnLoad(GameObject& object)
{
    if (object._parent != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only keeps root objects alive; \"" + object.Path() + "\" has a parent");
        return;
    }
    if (_persistentScene == nullptr) {
        _persistentScene = &NewScene(PersistentSceneName);
        _persistentScene->_loaded = true;
    }
    if (object._scene == _persistentScene || object._scene == nullptr) {
        return;
    }
    _persistentScene->Adopt(object._scene->Release(object));
}

void World::ProcessSceneOperations()
{
    std::vector<PendingSceneOperation> requests;
    requests.swap(_sceneOperations);
    for (const PendingSceneOperation& request : requests) {
        if (request.kind == PendingSceneOperation::Kind::Load) {
            LoadSceneNow(request);
            continue;
        }
        const auto found = std::find_if(_scenes.begin(), _scenes.end(),
            [&request](const auto& scene) { return scene->Handle() == request.handle; });
        if (found != _scenes.end()) {
            UnloadSceneNow(**found);
        }
        request.operation->Complete();
    }
}

void World::LoadSceneNow(const PendingSceneOperation& request)
{
    if (request.mode == LoadSceneMode::Single) {
        std::vector<Scene*> unloading;
        for (const auto& scene : _scenes) {
            if (scene.get() != _persistentScene) {
                unloading.push_back(scene.get());
            }
        }
        for (Scene* scene : unloading) {
            UnloadSceneNow(*scene);
        }
    }
    Scene& scene = NewScene(request.name);
    ++_callbackDepth;
    try {
        _builders.at(request.name)(scene);
    } catch (...) {
        LogFailure("building scene " + request.name);
    }
    --_callbackDepth;
    scene._loaded = true;
    // A scene loaded alone is already the active one when its objects wake, so what they create lands in it.
    if (request.mode == LoadSceneMode::Single || _activeScene == nullptr) {
        SetActiveScene(scene);
    }
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (root->_activeSelf) {
            ActivateTree(*root);
        }
    }
    try {
        SceneLoaded.Invoke(scene, request.mode);
    } catch (...) {
        LogFailure("scene-loaded handler of " + request.name);
    }
    request.operation->Complete();
}

void World::UnloadSceneNow(Scene& scene)
{
    for (GameObject* root : scene.GetRootGameObjects()) {
        DestroyTree(*root);
    }
    scene._loaded = false;
    if (_activeScene == &scene) {
        _activeScene = nullptr;
        for (const auto& other : _scenes) {
            if (other.get() != &scene && other.get() != _persistentScene && other->IsLoaded()) {
                _activeScene = other.get();
                break;
            }
        }
    }
    if (_persistentScene == &scene) {
        _persistentScene = nullptr;
    }
    try {
        SceneUnloaded.Invoke(scene);
    } catch (...) {
        LogFailure("scene-unloaded handler of " + scene.Name());
    }
    std::erase_if(_scenes, [&scene](const auto& owned) { return owned.get() == &scene; });
}

} // namespace Engine
