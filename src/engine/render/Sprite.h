#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace Engine {

// A picture cut out of a texture. The rectangle is in texture pixels measured from the lower-left
// corner of the image (as texture coordinates run); the pivot is normalised within the picture, (0.5,
// 0.5) being its centre; the border (left, bottom, right, top, in pixels) marks the parts that stay
// unstretched when the interface draws the sprite sliced.
//
// A packed atlas cuts the transparent margins off its pictures: the trim (left, bottom, right, top, in
// pixels) says how much was cut, so the picture keeps its size, pivot and place while only the rectangle
// holds pixels. Drawing covers the rectangle alone, where the margins would have drawn nothing anyway.
class Sprite final {
public:
    static constexpr float DefaultPixelsPerUnit = 100.0F;

    // Throws std::invalid_argument for a missing texture, a rectangle outside it, a pixels-per-unit
    // value that is not positive, a negative trim, or a trim on a sliced sprite (its border would no
    // longer sit at the rectangle's edges).
    Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot = {0.5F, 0.5F},
        float pixelsPerUnit = DefaultPixelsPerUnit, const Vector4& border = {}, std::string name = {},
        const Vector4& trim = {});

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
    // Transparent pixels cut away along each edge: left, bottom, right, top.
    [[nodiscard]] const Vector4& Trim() const noexcept { return _trim; }
    // The whole picture's size in pixels, cut margins included.
    [[nodiscard]] Vector2 PixelSize() const noexcept
    {
        return {_rect.width + _trim.x + _trim.z, _rect.height + _trim.y + _trim.w};
    }
    // The pivot in pixels from the whole picture's lower-left corner.
    [[nodiscard]] Vector2 PivotPixels() const noexcept
    {
        const Vector2 size = PixelSize();
        return {_pivot.x * size.x, _pivot.y * size.y};
    }
    [[nodiscard]] float PixelsPerUnit() const noexcept { return _pixelsPerUnit; }
    [[nodiscard]] const Vector4& Border() const noexcept { return _border; }
    // Size in world units, of the whole picture.
    [[nodiscard]] Vector2 Size() const noexcept { return PixelSize() / _pixelsPerUnit; }
    // The same picture at another pixels-per-unit value, so drawn larger or smaller.
    [[nodiscard]] std::shared_ptr<Sprite> WithPixelsPerUnit(float pixelsPerUnit) const;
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
    Vector4 _trim;
};

} // namespace Engine
