#include "engine/render/Material.h"

#include <cmath>

namespace Engine {

Material::Material(std::string name) : _name(std::move(name))
{
    _colors.emplace(MainColorProperty, Color::white);
    _textures.emplace(MainTextureProperty, TextureSlot{});
}

bool Material::HasProperty(std::string_view name) const
{
    return _colors.contains(name) || _floats.contains(name) || _vectors.contains(name) || _textures.contains(name);
}

namespace {

template <typename Map, typename Value>
void Store(Map& map, std::string_view name, Value&& value)
{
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

Color Material::GetColor(std::string_view name) const { return Read(_colors, name, Color::clear); }

void Material::SetColor(std::string_view name, const Color& color) { Store(_colors, name, color); }

float Material::GetFloat(std::string_view name) const { return Read(_floats, name, 0.0F); }

void Material::SetFloat(std::string_view name, float value) { Store(_floats, name, value); }

int Material::GetInt(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }

void Material::SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

Vector4 Material::GetVector(std::string_view name) const { return Read(_vectors, name, Vector4()); }

void Material::SetVector(std::string_view name, const Vector4& value) { Store(_vectors, name, value); }

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const
{
    const auto found = _textures.find(name);
    return found != _textures.end() ? found->second.texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture)
{
    if (auto found = _textures.find(name); found != _textures.end()) {
        found->second.texture = std::move(texture);
    } else {
        _textures.emplace(std::string(name), TextureSlot{std::move(texture)});
    }
}

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    const auto found = _textures.find(name);
    return found != _textures.end() ? found->second.offset : Vector2(0.0F, 0.0F);
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset)
{
    if (auto found = _textures.find(name); found != _textures.end()) {
        found->second.offset = offset;
    } else {
        _textures.emplace(std::string(name), TextureSlot{nullptr, offset});
    }
}

Vector2 Material::GetTextureScale(std::string_view name) const
{
    const auto found = _textures.find(name);
    return found != _textures.end() ? found->second.scale : Vector2(1.0F, 1.0F);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale)
{
    if (auto found = _textures.find(name); found != _textures.end()) {
        found->second.scale = scale;
    } else {
        _textures.emplace(std::string(name), TextureSlot{nullptr, Vector2(0.0F, 0.0F), scale});
    }
}

Rect Material::GetTextureRegion(std::string_view name) const
{
    const auto found = _textures.find(name);
    return found != _textures.end() ? found->second.region : Rect(0.0F, 0.0F, 1.0F, 1.0F);
}

void Material::SetTextureRegion(std::string_view name, const Rect& region)
{
    if (auto found = _textures.find(name); found != _textures.end()) {
        found->second.region = region;
    } else {
        TextureSlot slot;
        slot.region = region;
        _textures.emplace(std::string(name), slot);
    }
}

TextureWrapMode Material::GetTextureWrapMode(std::string_view name) const
{
    const auto found = _textures.find(name);
    return found != _textures.end() ? found->second.wrap : TextureWrapMode::Clamp;
}

void Material::SetTextureWrapMode(std::string_view name, TextureWrapMode mode)
{
    if (auto found = _textures.find(name); found != _textures.end()) {
        found->second.wrap = mode;
    } else {
        TextureSlot slot;
        slot.wrap = mode;
        _textures.emplace(std::string(name), slot);
    }
}

} // namespace Engine
