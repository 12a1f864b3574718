/*
 * Ties each scene name to the function that builds the scene; nothing is built here, as only the
 * functions are passed on, and a new scene needs its own line.
 */
#include "scenes/SceneSetup.h"

#include "app/game/SceneNames.h"
#include "engine/core/World.h"
#include "scenes/SceneBuilders.h"

namespace Scenes {

void RegisterScenes(Engine::World& world)
{
    world.RegisterScene(SceneNames::AppScene, BuildAppScene);
    world.RegisterScene(SceneNames::StartScene, BuildStartScene);
    world.RegisterScene(SceneNames::ManagementScene, BuildManagementScene);
    world.RegisterScene(SceneNames::GameScene, BuildGameScene);
    world.RegisterScene(SceneNames::GameRestarter, BuildGameRestarterScene);
    world.RegisterScene(SceneNames::ToolkitScene, BuildToolkitScene);
}

} // namespace Scenes
