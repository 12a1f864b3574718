/*
 * Stores and looks up a material's properties by name. The main colour and main texture sit in
 * members of their own, and other names go to one map per value type. Reading leaves the maps
 * unchanged and falls back to a neutral value, while setting creates what is missing. The texture
 * getters and setters share one slot per name, found by FindTexture for reading and by TextureAt
 * for writing.
 */
#include "engine/render/Material.h"

#include <cmath>

namespace Engine {

Material::Material(std::string name) : _name(std::move(name)) {}

bool Material::HasProperty(std::string_view name) const
{
    // The main names count even while no texture is set. Other names are looked for in all four
    // maps, so the answer does not tell the property's type.
    return name == MainColorProperty || name == MainTextureProperty || _colors.contains(name) || _floats.contains(name)
        || _vectors.contains(name) || _textures.contains(name);
}

namespace {

template <typename Map, typename Value>
void Store(Map& map, std::string_view name, Value&& value)
{
    // Looking up first means a string is built only for a new name; overwriting an existing value
    // needs none.
    if (auto found = map.find(name); found != map.end()) {
        found->second = std::forward<Value>(value);
    } else {
        map.emplace(std::string(name), std::forward<Value>(value));
    }
}

template <typename Map, typename Value>
[[nodiscard]] Value Read(const Map& map, std::string_view name, Value fallback)
{
    const auto found = map.find(name);
    return found != map.end() ? found->second : fallback;
}

} // namespace

Color Material::GetColor(std::string_view name) const
{
    // The main name is diverted here and in SetColor alike, so the named and unnamed accessors see
    // the same colour.
    return name == MainColorProperty ? _mainColor : Read(_colors, name, Color::clear);
}

void Material::SetColor(std::string_view name, const Color& color)
{
    if (name == MainColorProperty) {
        _mainColor = color;
    } else {
        Store(_colors, name, color);
    }
}

float Material::GetFloat(std::string_view name) const { return Read(_floats, name, 0.0F); }

void Material::SetFloat(std::string_view name, float value) { Store(_floats, name, value); }

// Integers share the float storage, so SetInt replaces a float of the same name. Reading rounds to
// nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Material::GetInt(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }

void Material::SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

Vector4 Material::GetVector(std::string_view name) const { return Read(_vectors, name, Vector4()); }

void Material::SetVector(std::string_view name, const Vector4& value) { Store(_vectors, name, value); }

const Material::TextureSlot* Material::FindTexture(std::string_view name) const
{
    if (name == MainTextureProperty) {
        return &_mainTexture;
    }
    const auto found = _textures.find(name);
    // Null means the property does not exist, which lets each getter choose its own fallback.
    return found != _textures.end() ? &found->second : nullptr;
}

Material::TextureSlot& Material::TextureAt(std::string_view name)
{
    if (name == MainTextureProperty) {
        return _mainTexture;
    }
    auto found = _textures.find(name);
    if (found == _textures.end()) {
        // The new slot starts with the defaults, so setting only an offset leaves scale 1, the
        // full region and no texture. Map elements do not move, so the returned reference survives
        // later insertions.
        found = _textures.emplace(std::string(name), TextureSlot{}).first;
    }
    return found->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const
{
    const TextureSlot* slot = FindTexture(name);
    // Null comes back both for a missing property and for one without a texture; HasProperty tells
    // them apart.
    return slot != nullptr ? slot->texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture)
{
    // Setting null still creates the property, or empties its texture while offset, scale, region
    // and wrap mode stay.
    TextureAt(name).texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    const TextureSlot* slot = FindTexture(name);
    return slot != nullptr ? slot->offset : Vector2(0.0F, 0.0F);
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) { TextureAt(name).offset = offset; }

Vector2 Material::GetTextureScale(std::string_view name) const
{
    const TextureSlot* slot = FindTexture(name);
    // The fallback equals a new slot's default, as in the other texture getters, so adding a slot
    // does not change what its untouched values read as.
    return slot != nullptr ? slot->scale : Vector2(1.0F, 1.0F);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) { TextureAt(name).scale = scale; }

Rect Material::GetTextureRegion(std::string_view name) const
{
    const TextureSlot* slot = FindTexture(name);
    return slot != nullptr ? slot->region : Rect(0.0F, 0.0F, 1.0F, 1.0F);
}

void Material::SetTextureRegion(std::string_view name, const Rect& region) { TextureAt(name).region = region; }

TextureWrapMode Material::GetTextureWrapMode(std::string_view name) const
{
    const TextureSlot* slot = FindTexture(name);
    return slot != nullptr ? slot->wrap : TextureWrapMode::Clamp;
}

void Material::SetTextureWrapMode(std::string_view name, TextureWrapMode mode) { TextureAt(name).wrap = mode; }

} // namespace Engine
