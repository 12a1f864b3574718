#pragma once

#include "engine/math/Vector3.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Material;
class Sprite;
class World;
} // namespace Engine

namespace Scenes {

// The generated sprite named `name` from the main atlas, or null when the world has no resource store
// that reads atlases (tests that build scenes without assets) or the atlas lacks it.
[[nodiscard]] std::shared_ptr<Engine::Sprite> LoadSprite(Engine::World& world, const std::string& name);
// The same sprite drawn `scale` times its generated size, for objects whose own scale must stay 1 (their
// colliders and movements are in world units).
[[nodiscard]] std::shared_ptr<Engine::Sprite> LoadSprite(Engine::World& world, const std::string& name, float scale);
// Shows the generated picture `name` on the meshes drawn with `material`: the atlas's texture, with the
// picture's rectangle as the region that texture coordinates 0 … 1 cover. With `repeat` the picture tiles
// within its rectangle; that is set on the atlas texture, which only repeating meshes draw from.
// Leaves the material as it is when there is no such picture.
void SetMainPicture(Engine::Material& material, Engine::World& world, const std::string& name, bool repeat);

// A child showing a sprite upright in the x-y plane, facing the camera of the side view.
Engine::GameObject& AddSpriteChild(Engine::GameObject& parent, const std::string& name,
    std::shared_ptr<Engine::Sprite> sprite, const Engine::Vector3& position, float scale);

} // namespace Scenes
