/*
 * Builds sprites, each a rectangle of a shared texture with a pivot, a scale, a border and a trim,
 * and turns that rectangle into texture coordinates. Both factories and the rescaled copy end in
 * the one constructor, which throws std::invalid_argument on bad values. The coordinate getters
 * therefore divide by the texture's size without checking the pointer again.
 */
#include "engine/render/Sprite.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
    const Vector4& border, std::string name, const Vector4& trim)
    : _texture(std::move(texture))
    , _rect(rect)
    , _pivot(pivot)
    , _pixelsPerUnit(pixelsPerUnit)
    , _border(border)
    , _name(std::move(name))
    , _trim(trim)
{
    if (!_texture) {
        throw std::invalid_argument("A sprite needs a texture");
    }
    // Negated so that NaN, which fails every comparison, is rejected along with zero and
    // negatives.
    if (!(pixelsPerUnit > 0.0F)) {
        throw std::invalid_argument(
            fmt::format("The sprite \"{}\" needs a positive pixels-per-unit value, not {}", _name, pixelsPerUnit));
    }
    const auto width = static_cast<float>(_texture->Width());
    const auto height = static_cast<float>(_texture->Height());
    // Touching the far edge is allowed: on a 256-pixel-wide texture, x 192 with width 64 ends at
    // 256 and passes.
    if (rect.width <= 0.0F || rect.height <= 0.0F || rect.x < 0.0F || rect.y < 0.0F || rect.XMax() > width
        || rect.YMax() > height) {
        throw std::invalid_argument(
            fmt::format("The sprite \"{}\" has the rectangle ({}, {}, {}, {}), which does not lie "
                        "within its {} x {} texture",
                _name, rect.x, rect.y, rect.width, rect.height, _texture->Width(), _texture->Height()));
    }
    // Only an empty name is replaced, and the messages above still show it empty.
    if (_name.empty()) {
        _name = _texture->Name();
    }
    if (!(trim.x >= 0.0F && trim.y >= 0.0F && trim.z >= 0.0F && trim.w >= 0.0F)) {
        throw std::invalid_argument(fmt::format("The sprite \"{}\" has a negative trim", _name));
    }
    if (trim != Vector4() && border != Vector4()) {
        throw std::invalid_argument(
            fmt::format("The sprite \"{}\" has a 9-slice border and cannot also be trimmed", _name));
    }
}

// Shares the texture and runs the constructor's checks again, so a scale of zero throws here too.
std::shared_ptr<Sprite> Sprite::WithPixelsPerUnit(float pixelsPerUnit) const
{
    return std::make_shared<Sprite>(_texture, _rect, _pivot, pixelsPerUnit, _border, _name, _trim);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name)
{
    // Checked here as well because the size is read before the constructor runs.
    if (!texture) {
        throw std::invalid_argument("A sprite needs a texture");
    }
    const Rect whole(0.0F, 0.0F, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return std::make_shared<Sprite>(std::move(texture), whole, Vector2(0.5F, 0.5F), DefaultPixelsPerUnit, Vector4(),
        std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
    float pixelsPerUnit, const Vector4& border, std::string name)
{
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border, std::move(name));
}

// Pixels to fractions of the texture: x 64 of 256 gives 0.25.
Vector2 Sprite::UvMin() const noexcept
{
    return {_rect.x / static_cast<float>(_texture->Width()), _rect.y / static_cast<float>(_texture->Height())};
}

Vector2 Sprite::UvMax() const noexcept
{
    return {_rect.XMax() / static_cast<float>(_texture->Width()),
        _rect.YMax() / static_cast<float>(_texture->Height())};
}

} // namespace Engine
