#pragma once

#include "engine/math/Vector3.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Sprite;
class Texture2D;
class World;
} // namespace Engine

namespace Scenes {

// The generated sprite named `name`, or null when the world has no resource store that reads sprites
// (tests that build scenes without assets).
[[nodiscard]] std::shared_ptr<Engine::Sprite> LoadSprite(Engine::World& world, const std::string& name);
// The same sprite drawn `scale` times its generated size, for objects whose own scale must stay 1 (their
// colliders and movements are in world units).
[[nodiscard]] std::shared_ptr<Engine::Sprite> LoadSprite(Engine::World& world, const std::string& name, float scale);
// The same picture as a texture, for meshes; repeating when `repeat` is set.
[[nodiscard]] std::shared_ptr<Engine::Texture2D> LoadTexture(Engine::World& world, const std::string& name,
    bool repeat);

// A child showing a sprite upright in the x-y plane, facing the camera of the side view.
Engine::GameObject& AddSpriteChild(Engine::GameObject& parent, const std::string& name,
    std::shared_ptr<Engine::Sprite> sprite, const Engine::Vector3& position, float scale);

} // namespace Scenes
