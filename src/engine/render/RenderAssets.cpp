/*
 * Connects the drawing assets to a resource store and finds sprites by path. A picture loaded as a
 * sprite borrows its pivot and border from an atlas sprite of the same name, through a table
 * shared by the loader's calls. That table is filled from the store itself, so the atlas loader
 * must be registered before the first sprite is loaded.
 */
#include "engine/render/RenderAssets.h"

#include "engine/core/Debug.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/ResourceStore.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

namespace {

struct SpriteShape {
    Vector2 pivot{0.5F, 0.5F};
    Vector4 border;
};

// The pivots and borders the atlases give, by sprite name, read on first use.
class AtlasShapes final {
public:
    explicit AtlasShapes(ResourceStore& store) : _store(store) {}

    SpriteShape For(const std::string& name)
    {
        // The table is created before it is filled, so finding no atlases also counts as read and
        // the search isn't repeated.
        if (!_shapes) {
            _shapes.emplace();
            for (const auto& atlas : _store.LoadAll<SpriteAtlas>("SpriteAtlases")) {
                for (const auto& sprite : atlas->GetSprites()) {
                    // When several atlases hold the same name, the first one read wins.
                    _shapes->try_emplace(sprite->Name(), SpriteShape{sprite->Pivot(), sprite->Border()});
                }
            }
        }
        const auto found = _shapes->find(name);
        return found != _shapes->end() ? found->second : SpriteShape{};
    }

private:
    // Only a reference, so the store must outlive this object, which the sprite loader keeps
    // alive.
    ResourceStore& _store;
    std::optional<std::map<std::string, SpriteShape>> _shapes;
};

} // namespace

void RegisterRenderLoaders(ResourceStore& store)
{
    store.RegisterLoader<Texture2D>({".png"}, [](const std::filesystem::path& file) { return Texture2D::Load(file); });
    store.RegisterLoader<SpriteAtlas>({".json"},
        [](const std::filesystem::path& file) { return SpriteAtlas::Load(file); });
    auto shapes = std::make_shared<AtlasShapes>(store);
    store.RegisterLoader<Sprite>({".png"}, [shapes](const std::filesystem::path& file) {
        auto texture = Texture2D::Load(file);
        const std::string name = file.stem().string();
        const SpriteShape shape = shapes->For(name);
        // Measured before the texture pointer is moved into the sprite, which leaves it null.
        const Rect whole(0.0F, 0.0F, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
        return std::make_shared<Sprite>(std::move(texture), whole, shape.pivot, Sprite::DefaultPixelsPerUnit,
            shape.border, name);
    });
}

std::shared_ptr<Sprite> LoadSpriteByPath(ResourceStore& store, std::string_view path)
{
    if (!store.HasLoader<SpriteAtlas>()) {
        return nullptr;
    }
    const std::size_t slash = path.find_last_of('/');
    // "Sprites/icon_coin" gives "icon_coin"; a path without a slash is used whole.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const auto& atlas : store.LoadAll<SpriteAtlas>("SpriteAtlases")) {
        if (auto sprite = atlas->GetSprite(name)) {
            return sprite;
        }
    }
    return store.HasLoader<Sprite>() ? store.Load<Sprite>(path) : nullptr;
}

} // namespace Engine
