/*
 * Sets up a scene that holds one object, whose single added component is the restart behaviour.
 */
#include "app/game/RestartGameBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/SceneBuilders.h"

namespace Scenes {

void BuildGameRestarterScene(Engine::Scene& scene)
{
    scene.CreateGameObject("Restarter").AddComponent<Corvane::Common::RestartGameBehaviour>();
}

} // namespace Scenes
