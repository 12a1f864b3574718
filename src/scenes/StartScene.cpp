/*
 * Fills the scene with one bare object named StartScreen.
 */
#include "engine/core/Scene.h"
#include "scenes/SceneBuilders.h"

namespace Scenes {

void BuildStartScene(Engine::Scene& scene) { scene.CreateGameObject("StartScreen"); }

} // namespace Scenes
