#include "scenes/SceneAssets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/ResourceStore.h"

namespace Scenes {

std::shared_ptr<Engine::Sprite> LoadSprite(Engine::World& world, const std::string& name)
{
    auto* resources = world.FindService<Engine::ResourceStore>();
    if (resources == nullptr || !resources->HasLoader<Engine::Sprite>()) {
        return nullptr;
    }
    return resources->Load<Engine::Sprite>("Sprites/" + name);
}

std::shared_ptr<Engine::Sprite> LoadSprite(Engine::World& world, const std::string& name, float scale)
{
    const auto sprite = LoadSprite(world, name);
    if (!sprite) {
        return nullptr;
    }
    return Engine::Sprite::Create(sprite->Texture(), sprite->GetRect(), sprite->Pivot(),
        sprite->PixelsPerUnit() / scale, sprite->Border(), sprite->Name());
}

std::shared_ptr<Engine::Texture2D> LoadTexture(Engine::World& world, const std::string& name, bool repeat)
{
    auto* resources = world.FindService<Engine::ResourceStore>();
    if (resources == nullptr || !resources->HasLoader<Engine::Texture2D>()) {
        return nullptr;
    }
    auto texture = resources->Load<Engine::Texture2D>("Sprites/" + name);
    if (texture && repeat) {
        texture->SetWrapMode(Engine::TextureWrapMode::Repeat);
    }
    return texture;
}

Engine::GameObject& AddSpriteChild(Engine::GameObject& parent, const std::string& name,
    std::shared_ptr<Engine::Sprite> sprite, const Engine::Vector3& position, float scale)
{
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale({scale, scale, scale});
    object.AddComponent<Engine::SpriteRenderer>().SetSprite(std::move(sprite));
    return object;
}

} // namespace Scenes
