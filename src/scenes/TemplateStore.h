#pragma once

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class World;
} // namespace Engine

// The object templates of the game scene live under one root of the world's template store, so that
// building the scene again (after a restart) replaces them instead of piling up copies that point at
// the previous scene's objects.
namespace Scenes::TemplateStore {

// Drops the templates of the previous build and starts a fresh root; a scene builder calls it first.
void Begin(Engine::World& world);
// A new template under the current root.
Engine::GameObject& Create(Engine::World& world, std::string name);

} // namespace Scenes::TemplateStore
