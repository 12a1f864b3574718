/*
 * Looks up pictures in the main sprite atlas and puts them to use as sprites, material textures or
 * child objects. The plain lookup is the base of the others, and its null result is passed on or
 * skipped over instead of raising an error, so scenes can be built without assets.
 */
#include "scenes/SceneAssets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"

namespace Scenes {

namespace {

constexpr const char* MainAtlas = "SpriteAtlases/MainSpriteAtlas";

} // namespace

std::shared_ptr<Engine::Sprite> LoadSprite(Engine::World& world, const std::string& name)
{
    auto* resources = world.FindService<Engine::ResourceStore>();
    // Both checks come before the load: a world may have no store at all, or a store without a
    // reader for atlases.
    if (resources == nullptr || !resources->HasLoader<Engine::SpriteAtlas>()) {
        return nullptr;
    }
    // The store keeps the atlas once loaded, so every lookup after the first is a name search.
    const auto atlas = resources->Load<Engine::SpriteAtlas>(MainAtlas);
    return atlas ? atlas->GetSprite(name) : nullptr;
}

std::shared_ptr<Engine::Sprite> LoadSprite(Engine::World& world, const std::string& name, float scale)
{
    const auto sprite = LoadSprite(world, name);
    if (!sprite) {
        return nullptr;
    }
    // More pixels per unit make a smaller picture: at a scale of 0.7, a sprite with 100 pixels per
    // unit gets about 142.9 and is drawn at 70 %. The scale must not be 0.
    return sprite->WithPixelsPerUnit(sprite->PixelsPerUnit() / scale);
}

void SetMainPicture(Engine::Material& material, Engine::World& world, const std::string& name, bool repeat)
{
    const auto sprite = LoadSprite(world, name);
    if (!sprite) {
        return;
    }
    material.SetMainTexture(sprite->Texture());
    material.SetMainTextureWrapMode(repeat ? Engine::TextureWrapMode::Repeat : Engine::TextureWrapMode::Clamp);
    const Engine::Vector2 uvMin = sprite->UvMin();
    const Engine::Vector2 uvMax = sprite->UvMax();
    // The region takes a corner and a size, not two corners: from (0.25, 0.5) to (0.5, 0.75) it is
    // x 0.25, y 0.5, width 0.25, height 0.25.
    material.SetMainTextureRegion(Engine::Rect(uvMin.x, uvMin.y, uvMax.x - uvMin.x, uvMax.y - uvMin.y));
}

Engine::GameObject& AddSpriteChild(Engine::GameObject& parent, const std::string& name,
    std::shared_ptr<Engine::Sprite> sprite, const Engine::Vector3& position, float scale)
{
    Engine::GameObject& object = parent.CreateChild(name);
    // Position and scale are relative to the parent, so the child moves and scales with it.
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale({scale, scale, scale});
    object.AddComponent<Engine::SpriteRenderer>().SetSprite(std::move(sprite));
    return object;
}

} // namespace Scenes
