/*
 * Runs scene loading as a chain of states, where two of the steps wait for the world's SceneLoaded
 * event. The constructor maps the states and enters the first, which leads on to requesting the
 * start scene. Its loaded handler moves the chain on: the main context is finished, then the game
 * scenes are requested. Once both have arrived, the contexts get their post-start initialisation,
 * main before presentation, and the start scene is unloaded.
 */
#include "app/game/AppStateManager.h"

#include "app/game/MainContext.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace ApplicationNamespace {

namespace {
using Enter = Utils::StateMachineSimple::StateEnter;
}

AppStateManager::AppStateManager(Engine::World& world, VeltApplication::Networking::MainContext& mainContext,
    Game::Presentation::PresentationContext& presentationContext)
    : _world(&world), _mainContext(&mainContext), _presentationContext(&presentationContext)
{
    _appState.MapState(Enter::Bind(this, &AppStateManager::StateWaitingForInit));
    _appState.MapState(Enter::Bind(this, &AppStateManager::StateLoadScenes));
    _appState.MapState(Enter::Bind(this, &AppStateManager::StateStartSceneLoaded));
    _appState.MapState(Enter::Bind(this, &AppStateManager::StateLoadInGame));
    _appState.MapState(Enter::Bind(this, &AppStateManager::StateGameSceneLoaded));
    _appState.MapState(Enter::Bind(this, &AppStateManager::StateFatalError));
    _appState.SwitchToState(Enter::Bind(this, &AppStateManager::StateWaitingForInit));
}

AppStateManager::~AppStateManager()
{
    // The world outlives the application; leave no handler behind that points at this object.
    _world->SceneLoaded.Remove(StartSceneHandler());
    // At most one of the two handlers is subscribed at a time, depending on how far loading got,
    // so removing both covers every stage.
    _world->SceneLoaded.Remove(GameSceneHandler());
}

// Built afresh for both adding and removing, so removal depends on handlers with the same object
// and method comparing equal.
AppStateManager::SceneLoadedHandler AppStateManager::StartSceneHandler()
{
    return SceneLoadedHandler::Bind(this, &AppStateManager::SceneManager_StartSceneLoaded);
}

AppStateManager::SceneLoadedHandler AppStateManager::GameSceneHandler()
{
    return SceneLoadedHandler::Bind(this, &AppStateManager::SceneManager_GameSceneLoaded);
}

void AppStateManager::StateWaitingForInit()
{
    Engine::Debug::Log("StateWaitingForInit");
    _appState.SwitchToState(Enter::Bind(this, &AppStateManager::StateLoadScenes));
}

void AppStateManager::StateLoadScenes()
{
    Engine::Debug::Log("StateLoadScenes");
    _world->LoadSceneAsync(SceneNames::StartScene, Engine::LoadSceneMode::Additive);
    // Subscribed after the request, which relies on SceneLoaded not being raised inside
    // LoadSceneAsync itself.
    _world->SceneLoaded += StartSceneHandler();
}

void AppStateManager::StateStartSceneLoaded()
{
    Engine::Debug::Log("StateStartSceneLoaded");
    _mainContext->Finish();
    _appState.SwitchToState(Enter::Bind(this, &AppStateManager::StateLoadInGame));
}

void AppStateManager::StateLoadInGame()
{
    Engine::Debug::Log("StateLoadInGame");
    for (const std::string& name : _gameSceneNames) {
        _world->LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
    }
    _world->SceneLoaded += GameSceneHandler();
}

void AppStateManager::StateGameSceneLoaded()
{
    Engine::Debug::Log("StateGameSceneLoaded");
    _mainContext->PostStartInitialization();
    _presentationContext->PostStartInitialization();
}

void AppStateManager::StateFatalError() {}

void AppStateManager::SceneManager_StartSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode /*mode*/)
{
    // SceneLoaded reports other scenes too; those are ignored and the handler stays subscribed.
    if (scene.Name() != SceneNames::StartScene) {
        return;
    }
    Engine::Debug::Log("StartScene ready");
    // Unsubscribing before the switch keeps this handler from reacting to the game scenes
    // requested next.
    _world->SceneLoaded.Remove(StartSceneHandler());
    _world->SetActiveScene(scene);
    _appState.SwitchToState(Enter::Bind(this, &AppStateManager::StateStartSceneLoaded));
}

void AppStateManager::SceneManager_GameSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode /*mode*/)
{
    for (const std::string& name : _gameSceneNames) {
        if (name == scene.Name()) {
            ++_loadedGameScenes;
        }
    }
    // With two names, the first game scene raises the count to 1 and returns; the second makes it
    // 2 and continues. An unrelated scene adds nothing.
    if (_loadedGameScenes < static_cast<std::int32_t>(_gameSceneNames.size())) {
        return;
    }
    Engine::Debug::Log("GameScene group ready");
    _world->SceneLoaded.Remove(GameSceneHandler());
    _world->SetActiveScene(scene);
    _appState.SwitchToState(Enter::Bind(this, &AppStateManager::StateGameSceneLoaded));
    if (auto operation = _world->UnloadSceneAsync(SceneNames::StartScene)) {
        // The unload may finish after this manager is gone. The weak pointer does not extend its
        // life, and it is checked before `this` is used.
        operation->OnCompleted([this, lifetime = std::weak_ptr<int>(_lifetime)](Engine::AsyncOperation& completed) {
            if (!lifetime.expired()) {
                OnStartSceneUnloaded(completed);
            }
        });
    }
}

void AppStateManager::OnStartSceneUnloaded(Engine::AsyncOperation& /*operation*/) {}

} // namespace ApplicationNamespace
