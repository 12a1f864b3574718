#include "scenes/SceneSetup.h"

#include "app/game/AppInitializer.h"
#include "app/game/ApplicationContextComponent.h"
#include "app/game/RestartGameBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Scenes {

namespace {

// The template that carries the application component; the start-up scene instantiates it.
Engine::GameObject& ApplicationContextTemplate(Engine::World& world)
{
    for (Engine::GameObject* existing : world.Templates().GetRootGameObjects()) {
        if (existing->Name() == "ApplicationContext") {
            return *existing;
        }
    }
    Engine::GameObject& templ = world.CreateTemplate("ApplicationContext");
    templ.AddComponent<Corvane::Common::ApplicationContextComponent>();
    return templ;
}

void BuildAppScene(Engine::Scene& scene)
{
    Engine::World& world = scene.GetWorld();
    Engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    Engine::GameObject& graphics = canvas.CreateChild("StartupGraphics");
    Engine::GameObject& initializerObject = scene.CreateGameObject("AppInitializer");
    auto& initializer = initializerObject.AddComponent<AppInitializer>();
    initializer.Canvas = canvas;
    initializer.GraphicsRoot = graphics;
    initializer.ApplicationContextTemplate = ApplicationContextTemplate(world);
}

void BuildStartScene(Engine::Scene& scene) { scene.CreateGameObject("StartScreen"); }

void BuildManagementScene(Engine::Scene& scene) { scene.CreateGameObject("Managers"); }

void BuildGameScene(Engine::Scene& scene) { scene.CreateGameObject("Game"); }

void BuildGameRestarter(Engine::Scene& scene)
{
    scene.CreateGameObject("Restarter").AddComponent<Corvane::Common::RestartGameBehaviour>();
}

} // namespace

void RegisterScenes(Engine::World& world)
{
    world.RegisterScene("AppScene", BuildAppScene);
    world.RegisterScene("StartScene", BuildStartScene);
    world.RegisterScene("ManagementScene", BuildManagementScene);
    world.RegisterScene("GameScene", BuildGameScene);
    world.RegisterScene("GameRestarter", BuildGameRestarter);
}

} // namespace Scenes
