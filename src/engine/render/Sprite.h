#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace Engine {

// A picture cut out of a texture. The rectangle is in texture pixels measured from the lower-left
// corner of the image (as texture coordinates run); the pivot is normalised within the rectangle, (0.5,
// 0.5) being its centre; the border (left, bottom, right, top, in pixels) marks the parts that stay
// unstretched when the interface draws the sprite sliced.
class Sprite final {
public:
    static constexpr float DefaultPixelsPerUnit = 100.0F;

    // Throws std::invalid_argument for a missing texture, a rectangle outside it, or a pixels-per-unit
    // value that is not positive.
    Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot = {0.5F, 0.5F},
        float pixelsPerUnit = DefaultPixelsPerUnit, const Vector4& border = {}, std::string name = {});

    // The whole texture, pivot in the centre.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = {});
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
        const Vector2& pivot = {0.5F, 0.5F}, float pixelsPerUnit = DefaultPixelsPerUnit, const Vector4& border = {},
        std::string name = {});

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] const std::shared_ptr<Texture2D>& Texture() const noexcept { return _texture; }
    [[nodiscard]] const Rect& GetRect() const noexcept { return _rect; }
    [[nodiscard]] const Vector2& Pivot() const noexcept { return _pivot; }
    // The pivot in pixels from the rectangle's lower-left corner.
    [[nodiscard]] Vector2 PivotPixels() const noexcept { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    [[nodiscard]] float PixelsPerUnit() const noexcept { return _pixelsPerUnit; }
    [[nodiscard]] const Vector4& Border() const noexcept { return _border; }
    // Size in world units.
    [[nodiscard]] Vector2 Size() const noexcept
    {
        return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit};
    }
    // Texture coordinates of the rectangle's lower-left and upper-right corners.
    [[nodiscard]] Vector2 UvMin() const noexcept;
    [[nodiscard]] Vector2 UvMax() const noexcept;

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    Vector4 _border;
    std::string _name;
};

} // namespace Engine
