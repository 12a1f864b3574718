/*
 * Turns a JSON description and the image beside it into a set of named sprites that share one
 * texture. Load checks the description as a whole first and throws on a fault there, then builds
 * the sprites entry by entry, where a fault costs only that entry. Both Load and outside callers
 * store sprites through Add, which keeps every sprite tied to the atlas's own texture. Lookups
 * read the same name-ordered map.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace Engine {

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<Texture2D> texture, std::string placeholderName)
    : _name(std::move(name)), _texture(std::move(texture)), _placeholder(std::move(placeholderName))
{
    // The message reads the member _name, since the parameter was already moved from in the
    // initialiser list.
    if (!_texture) {
        throw std::invalid_argument("The sprite atlas \"" + _name + "\" needs a texture");
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& descriptionFile)
{
    std::ifstream input(descriptionFile);
    if (!input) {
        throw std::runtime_error("The atlas description " + descriptionFile.string() + " could not be opened");
    }
    nlohmann::json description;
    try {
        description = nlohmann::json::parse(input);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("The atlas description " + descriptionFile.string() + " is not JSON: " + error.what());
    }
    // The order matters: contains comes before each [] because [] on a non-const JSON object would
    // insert a null for a missing key.
    if (!description.is_object() || !description.contains("image") || !description["image"].is_string()
        || !description.contains("sprites") || !description["sprites"].is_array()) {
        throw std::runtime_error(
            "The atlas description " + descriptionFile.string() + R"( needs an "image" and a "sprites" list)");
    }
    // The image is named relative to the description and may not lead out of its folder.
    const std::filesystem::path imageName(description["image"].get<std::string>());
    // A subfolder is refused too: "art/coins.png" has a parent path, "coins.png" has none.
    if (imageName.empty() || imageName.is_absolute() || imageName.has_parent_path()) {
        throw std::runtime_error("The atlas description " + descriptionFile.string() + " names the image \""
            + imageName.string() + "\"; it must be a file name next to the description");
    }
    auto texture = Texture2D::Load(descriptionFile.parent_path() / imageName);
    // JSON numbers compare by value, so 2048.0 matches a width of 2048, while the string "2048"
    // does not.
    if ((description.contains("width") && description["width"] != texture->Width())
        || (description.contains("height") && description["height"] != texture->Height())) {
        throw std::runtime_error(fmt::format("The atlas image of {} is {} x {}, not the size its description gives",
            descriptionFile.string(), texture->Width(), texture->Height()));
    }
    auto atlas = std::make_shared<SpriteAtlas>(descriptionFile.stem().string(), texture,
        description.value("placeholder", std::string()));

    // Needed to turn top-down rows into bottom-up ones: in an image 2048 high, an entry with y 2
    // and h 124 gets its lower edge at 2048 - 2 - 124 = 1922.
    const auto height = static_cast<float>(texture->Height());
    for (const nlohmann::json& entry : description["sprites"]) {
        try {
            const std::string name = entry.at("name").get<std::string>();
            // Add would replace a sprite of the same name, so the duplicate is caught here and the
            // first entry wins.
            if (name.empty() || atlas->GetSprite(name)) {
                throw std::runtime_error(
                    name.empty() ? "a sprite without a name" : "a second sprite named \"" + name + "\"");
            }
            // at throws for a missing key, which sends the entry to the catch below.
            const float x = entry.at("x").get<float>();
            const float y = entry.at("y").get<float>();
            const float w = entry.at("w").get<float>();
            const float h = entry.at("h").get<float>();
            Vector2 pivot(0.5F, 0.5F);
            if (entry.contains("pivot")) {
                pivot = Vector2(entry["pivot"].at("x").get<float>(), entry["pivot"].at("y").get<float>());
            }
            Vector4 border;
            if (entry.contains("border")) {
                const auto& b = entry["border"];
                // A side left out counts as 0.
                border = Vector4(b.value("left", 0.0F), b.value("bottom", 0.0F), b.value("right", 0.0F),
                    b.value("top", 0.0F));
            }
            Vector4 trim;
            if (entry.contains("trim")) {
                const auto& t = entry["trim"];
                trim = Vector4(t.value("left", 0.0F), t.value("bottom", 0.0F), t.value("right", 0.0F),
                    t.value("top", 0.0F));
            }
            // Sprites measure their rectangle from the image's lower-left corner.
            const Rect rect(x, height - y - h, w, h);
            // Passing the same texture pointer the atlas holds is what satisfies Add's check.
            atlas->Add(
                std::make_shared<Sprite>(texture, rect, pivot, Sprite::DefaultPixelsPerUnit, border, name, trim));
        } catch (const std::exception& error) {
            Debug::LogError(
                "The atlas " + descriptionFile.string() + " has an entry that is left out: " + error.what());
        }
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const
{
    // The map's std::less<> compares a string_view with its keys directly, so no temporary string
    // is built.
    const auto found = _sprites.find(name);
    return found != _sprites.end() ? found->second : nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const
{
    std::vector<std::shared_ptr<Sprite>> sprites;
    sprites.reserve(_sprites.size());
    // The map is ordered, so the sprites come out sorted by name, not in the description's order.
    for (const auto& [name, sprite] : _sprites) {
        sprites.push_back(sprite);
    }
    return sprites;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite)
{
    // This compares pointers, so a sprite cut from a second load of the same image is refused.
    if (!sprite || sprite->Texture() != _texture) {
        throw std::invalid_argument("A sprite added to the atlas \"" + _name + "\" must be cut from its texture");
    }
    // std::move is only a cast here; the pointer is emptied by the assignment itself, after Name()
    // has supplied the key.
    _sprites[sprite->Name()] = std::move(sprite);
}

} // namespace Engine
