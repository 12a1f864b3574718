/*
 * Keeps one live root in the world's template store: Begin replaces it and Create hangs new
 * objects under it, both finding it by name through CurrentRoot.
 */
#include "scenes/TemplateStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Scenes::TemplateStore {

namespace {

constexpr std::string_view RootName = "GameSceneTemplates";

Engine::GameObject* CurrentRoot(Engine::World& world)
{
    for (Engine::GameObject* root : world.Templates().GetRootGameObjects()) {
        // A root just destroyed may still be listed; skipping the marked one keeps Create off the
        // old root after Begin.
        if (root->Name() == RootName && !root->MarkedForDestroy()) {
            return root;
        }
    }
    return nullptr;
}

} // namespace

void Begin(Engine::World& world)
{
    if (Engine::GameObject* previous = CurrentRoot(world)) {
        world.Destroy(*previous);
    }
    world.CreateTemplate(std::string(RootName));
}

Engine::GameObject& Create(Engine::World& world, std::string name)
{
    Engine::GameObject* root = CurrentRoot(world);
    // Without a Begin, the first call makes the root itself.
    if (root == nullptr) {
        root = &world.CreateTemplate(std::string(RootName));
    }
    return root->CreateChild(std::move(name));
}

} // namespace Scenes::TemplateStore
