#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>

namespace Engine {

// Draws a sprite as a quad in the object's x-y plane, centred on the sprite's pivot, one world unit per
// PixelsPerUnit texture pixels, tinted by its colour and by the material's main colour. Flipping mirrors
// the quad about the pivot. Drawn from both sides.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) noexcept { _sprite = std::move(sprite); }
    [[nodiscard]] const Color& GetColor() const noexcept { return _color; }
    void SetColor(const Color& color) noexcept { _color = color; }
    [[nodiscard]] bool FlipX() const noexcept { return _flipX; }
    void SetFlipX(bool flip) noexcept { _flipX = flip; }
    [[nodiscard]] bool FlipY() const noexcept { return _flipY; }
    void SetFlipY(bool flip) noexcept { _flipY = flip; }

    // The quad's corners in the object's own space, in the order of the sprite's texture corners they
    // show: lower-left, lower-right, upper-left, upper-right. A flip mirrors them about the pivot. All at
    // the origin without a sprite.
    [[nodiscard]] std::array<Vector3, 4> LocalCorners() const noexcept;
    [[nodiscard]] Bounds WorldBounds() const override;
    [[nodiscard]] Vector3 SortCenter() const override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::white;
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace Engine
