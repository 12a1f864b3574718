#pragma once

namespace Engine {
class Scene;
}

// One builder per scene, each in a file of its own; SceneSetup registers them by name.
namespace Scenes {

void BuildAppScene(Engine::Scene& scene);
void BuildStartScene(Engine::Scene& scene);
void BuildManagementScene(Engine::Scene& scene);
void BuildGameScene(Engine::Scene& scene);
void BuildGameRestarterScene(Engine::Scene& scene);
// The developers' look at the interface toolkit, loaded with --scene ToolkitScene.
void BuildToolkitScene(Engine::Scene& scene);

} // namespace Scenes
