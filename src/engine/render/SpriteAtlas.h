#pragma once

#include "engine/render/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Many sprites packed into one texture, looked up by name. Read from an atlas description: a JSON
// object naming the image next to it and each sprite's rectangle (pixels, origin at the image's top-left
// corner), pivot (normalised, from the lower-left), optional 9-slice border and optional trim (the
// transparent pixels cut off each edge before packing; see Sprite):
//
//   {"image": "MainSpriteAtlas.png", "width": 2048, "height": 2048, "placeholder": "placeholder",
//    "sprites": [{"name": "coin", "x": 2, "y": 2, "w": 120, "h": 124, "pivot": {"x": 0.5, "y": 0.5},
//                 "trim": {"left": 4, "bottom": 2, "right": 4, "top": 2}},
//                {"name": "panel", "x": 126, "y": 2, "w": 128, "h": 128, "pivot": {"x": 0.5, "y": 0.5},
//                 "border": {"left": 44, "bottom": 44, "right": 44, "top": 44}}]}
class SpriteAtlas final {
public:
    SpriteAtlas(std::string name, std::shared_ptr<Texture2D> texture, std::string placeholderName = {});

    // Reads the description and its image. Throws std::runtime_error naming the file for a missing
    // image, JSON that is no atlas, or an image whose size differs from the description's. A single bad
    // entry (outside the image, without a name, a duplicate) is logged and left out.
    [[nodiscard]] static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& descriptionFile);

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] const std::shared_ptr<Texture2D>& Texture() const noexcept { return _texture; }
    // The sprite with this name, or null.
    [[nodiscard]] std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    [[nodiscard]] std::size_t SpriteCount() const noexcept { return _sprites.size(); }
    [[nodiscard]] std::vector<std::shared_ptr<Sprite>> GetSprites() const;
    // The name the atlas gives for sprites it lacks; empty when it names none.
    [[nodiscard]] const std::string& PlaceholderName() const noexcept { return _placeholder; }

    // Adds a sprite cut from this atlas's texture; a sprite of the same name is replaced.
    void Add(std::shared_ptr<Sprite> sprite);

private:
    std::string _name;
    std::shared_ptr<Texture2D> _texture;
    std::string _placeholder;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
};

} // namespace Engine
