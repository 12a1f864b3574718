#include "app/game/AppInitializer.h"
#include "app/game/ApplicationContextComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "scenes/SceneBuilders.h"

namespace Scenes {

namespace {

// The template that carries the application component; the start-up scene instantiates it. It outlives
// restarts, so a second build finds the first one's.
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

} // namespace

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

} // namespace Scenes
