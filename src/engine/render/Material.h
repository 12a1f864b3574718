#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class CullMode { Off, Back, Front };
// What texture coordinates outside 0 … 1 show. SDL clamps them, so Repeat is carried out by the world
// drawer, which cuts geometry at the texture's edges; interface drawing always clamps. It belongs to the
// material, not the texture: one atlas serves pictures that repeat and pictures that must not.
enum class TextureWrapMode { Clamp, Repeat };

// How a surface looks: named colour, float, vector and texture properties, each texture with an offset
// and a scale applied to the texture coordinates (uv × scale + offset). The drawer reads the main
// colour "_Color" (a tint) and the main texture "_BaseMap" with its offset and scale; other properties
// are kept for the code that sets and reads them. A new material has both main properties, white and
// without a texture. Setting a property that does not exist yet adds it.
class Material final {
public:
    static constexpr std::string_view MainTextureProperty = "_BaseMap";
    static constexpr std::string_view MainColorProperty = "_Color";

    explicit Material(std::string name = {});
    // A copy with all property values, as made for a renderer's own material.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    [[nodiscard]] bool HasProperty(std::string_view name) const;

    // Reading a property that does not exist gives the type's neutral value: clear black, 0, a null
    // texture, offset (0, 0) and scale (1, 1).
    [[nodiscard]] Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    [[nodiscard]] const Color& GetColor() const noexcept { return _mainColor; }
    void SetColor(const Color& color) noexcept { _mainColor = color; }

    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    [[nodiscard]] Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);

    [[nodiscard]] std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    [[nodiscard]] Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    // The part of the texture that coordinates 0 … 1 stand for, in texture coordinates: all of it unless
    // set. A picture packed in an atlas is drawn, and repeats, within its own rectangle.
    [[nodiscard]] Rect GetTextureRegion(std::string_view name) const;
    void SetTextureRegion(std::string_view name, const Rect& region);
    // Clamp unless set.
    [[nodiscard]] TextureWrapMode GetTextureWrapMode(std::string_view name) const;
    void SetTextureWrapMode(std::string_view name, TextureWrapMode mode);

    [[nodiscard]] const std::shared_ptr<Texture2D>& MainTexture() const noexcept { return _mainTexture.texture; }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) noexcept { _mainTexture.texture = std::move(texture); }
    [[nodiscard]] Vector2 MainTextureOffset() const noexcept { return _mainTexture.offset; }
    void SetMainTextureOffset(const Vector2& offset) noexcept { _mainTexture.offset = offset; }
    [[nodiscard]] Vector2 MainTextureScale() const noexcept { return _mainTexture.scale; }
    void SetMainTextureScale(const Vector2& scale) noexcept { _mainTexture.scale = scale; }
    [[nodiscard]] Rect MainTextureRegion() const noexcept { return _mainTexture.region; }
    void SetMainTextureRegion(const Rect& region) noexcept { _mainTexture.region = region; }
    [[nodiscard]] TextureWrapMode MainTextureWrapMode() const noexcept { return _mainTexture.wrap; }
    void SetMainTextureWrapMode(TextureWrapMode mode) noexcept { _mainTexture.wrap = mode; }

    // Which faces of a mesh are left out. Sprites are always drawn from both sides.
    [[nodiscard]] CullMode Cull() const noexcept { return _cull; }
    void SetCull(CullMode mode) noexcept { _cull = mode; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        Vector2 offset{0.0F, 0.0F};
        Vector2 scale{1.0F, 1.0F};
        Rect region{0.0F, 0.0F, 1.0F, 1.0F};
        TextureWrapMode wrap = TextureWrapMode::Clamp;
    };

    // The slot of a texture property, or null when it does not exist.
    [[nodiscard]] const TextureSlot* FindTexture(std::string_view name) const;
    // The slot of a texture property, added when it does not exist.
    [[nodiscard]] TextureSlot& TextureAt(std::string_view name);

    std::string _name;
    // The main properties, which the drawer reads for every renderer in every frame, are held apart
    // from the named ones to be read without a lookup; they always exist.
    Color _mainColor = Color::white;
    TextureSlot _mainTexture;
    // std::less<> lets lookups take a string_view without building a string.
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, TextureSlot, std::less<>> _textures;
    CullMode _cull = CullMode::Back;
};

} // namespace Engine
