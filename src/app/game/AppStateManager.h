#pragma once

#include "app/game/SceneNames.h"
#include "engine/core/Scene.h"
#include "utils/StateMachineSimple.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class AsyncOperation;
class World;
} // namespace Engine

namespace Game::Presentation {
class PresentationContext;
}
namespace VeltApplication::Networking {
class MainContext;
}

namespace ApplicationNamespace {

// Drives the loading of the game's scenes once the application root is built: "StartScene" first, then
// "ManagementScene" and "GameScene" together, then the post-start initialisation of the contexts.
class AppStateManager final {
public:
    AppStateManager(Engine::World& world, VeltApplication::Networking::MainContext& mainContext,
        Game::Presentation::PresentationContext& presentationContext);
    ~AppStateManager();
    AppStateManager(const AppStateManager&) = delete;
    AppStateManager& operator=(const AppStateManager&) = delete;

    void SceneManager_StartSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    void SceneManager_GameSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    void OnStartSceneUnloaded(Engine::AsyncOperation& operation);

    [[nodiscard]] std::int32_t CurrentStateId() const noexcept { return _appState.CurrentStateId(); }

private:
    void StateWaitingForInit();
    void StateLoadScenes();
    void StateStartSceneLoaded();
    void StateLoadInGame();
    void StateGameSceneLoaded();
    void StateFatalError();

    using SceneLoadedHandler = Engine::Event<Engine::Scene&, Engine::LoadSceneMode>::Handler;
    [[nodiscard]] SceneLoadedHandler StartSceneHandler();
    [[nodiscard]] SceneLoadedHandler GameSceneHandler();

    const std::array<std::string, 2> _gameSceneNames{SceneNames::ManagementScene, SceneNames::GameScene};
    Engine::World* _world;
    VeltApplication::Networking::MainContext* _mainContext;
    Game::Presentation::PresentationContext* _presentationContext;
    Utils::StateMachineSimple _appState;
    std::int32_t _loadedGameScenes = 0;
    // Lets the unload's completion tell whether this manager still exists when it arrives.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

} // namespace ApplicationNamespace
