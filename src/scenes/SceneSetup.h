#pragma once

namespace Engine {
class World;
}

namespace Scenes {

// Registers the builder of every scene of the game: "AppScene", "StartScene", "ManagementScene",
// "GameScene" and "GameRestarter".
void RegisterScenes(Engine::World& world);

} // namespace Scenes
