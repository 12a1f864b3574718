#pragma once

namespace Engine {
class World;
}

namespace Scenes {

// Registers the builder of every scene of the game under its name (app/game/SceneNames.h).
void RegisterScenes(Engine::World& world);

} // namespace Scenes
