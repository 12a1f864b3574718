/*
 * Loads and unloads scenes and keeps track of the active one and of the persistent one. The Async
 * methods only queue a request and hand back an operation; ProcessSceneOperations later carries
 * the requests out in order and completes each operation. Loading runs the registered builder, may
 * change the active scene, wakes the roots and then tells the listeners. Unloading goes the other
 * way and frees the scene last.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldFailures.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

} // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> handler)
{
    // A handler that comes after completion is called at once, so the caller need not check
    // whether the operation is done.
    if (_done) {
        handler(*this);
        return;
    }
    _completed.push_back(std::move(handler));
}

void AsyncOperation::Complete()
{
    _done = true;
    // The handlers are moved out before they run. One that adds another handler finds the
    // operation done and has it called directly, so the list being walked doesn't change.
    auto handlers = std::move(_completed);
    _completed.clear();
    for (auto& handler : handlers) {
        handler(*this);
    }
}

// Registering a name again replaces its builder, also for loads already queued, since the builder
// is looked up when the load runs.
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
    // The request carries the scene's handle and no pointer, because an earlier request in the
    // queue may free the scene before this one's turn.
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
    // Listeners hear only of a change from one scene to another. When there was no active scene
    // before, there is no previous one to pass and nothing is sent.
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
    // The persistent scene is made on first use and counts as loaded at once, without a builder or
    // a load event.
    if (_persistentScene == nullptr) {
        _persistentScene = &NewScene(PersistentSceneName);
        _persistentScene->SetLoaded(true);
    }
    if (object._scene == _persistentScene || object._scene == nullptr) {
        return;
    }
    _persistentScene->Adopt(object._scene->Release(object));
}

void World::ProcessSceneOperations()
{
    std::vector<PendingSceneOperation> requests;
    // Requests made by builders or handlers during this call land in the emptied member list and
    // wait for the next call.
    requests.swap(_sceneOperations);
    for (const PendingSceneOperation& request : requests) {
        if (request.kind == PendingSceneOperation::Kind::Load) {
            LoadSceneNow(request);
            continue;
        }
        const auto found = std::find_if(_scenes.begin(), _scenes.end(),
            [&request](const auto& scene) { return scene->Handle() == request.handle; });
        // A scene that has gone in the meantime is no error: two unloads of the same scene both
        // complete, and only the first does any work.
        if (found != _scenes.end()) {
            UnloadSceneNow(**found);
        }
        request.operation->Complete();
    }
}

void World::LoadSceneNow(const PendingSceneOperation& request)
{
    if (request.mode == LoadSceneMode::Single) {
        // Unloading erases from the scene list, so the scenes are collected first and the list is
        // not walked while it shrinks.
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
    // The builder counts as a callback while it runs, just as in Guarded.
    ++_callbackDepth;
    try {
        _builders.at(request.name)(scene);
    } catch (...) {
        // A builder that throws doesn't undo the load. What it had built so far stays, and the
        // scene goes on to be marked loaded and activated.
        LogFailure("building scene " + request.name);
    }
    --_callbackDepth;
    scene.SetLoaded(true);
    // A scene loaded alone is already the active one when its objects wake, so what they create lands in it.
    if (request.mode == LoadSceneMode::Single || _activeScene == nullptr) {
        SetActiveScene(scene);
    }
    for (GameObject* root : scene.GetRootGameObjects()) {
        // An inactive root is left asleep together with everything below it.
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
    scene.SetLoaded(false);
    // The first other loaded scene in the list takes over, without ActiveSceneChanged. If there is
    // none, no scene is active and GetActiveScene throws.
    if (_activeScene == &scene) {
        _activeScene = nullptr;
        for (const auto& other : _scenes) {
            if (other.get() != &scene && other.get() != _persistentScene && other->IsLoaded()) {
                _activeScene = other.get();
                break;
            }
        }
    }
    // The next DontDestroyOnLoad then makes a new persistent scene.
    if (_persistentScene == &scene) {
        _persistentScene = nullptr;
    }
    try {
        SceneUnloaded.Invoke(scene);
    } catch (...) {
        LogFailure("scene-unloaded handler of " + scene.Name());
    }
    // The scene is freed only after the handlers have run, as they get a reference to it.
    std::erase_if(_scenes, [&scene](const auto& owned) { return owned.get() == &scene; });
}

} // namespace Engine
