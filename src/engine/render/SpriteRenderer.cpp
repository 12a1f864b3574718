#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

std::array<Vector3, 4> SpriteRenderer::LocalCorners() const noexcept
{
    if (!_sprite) {
        return {};
    }
    const float ppu = _sprite->PixelsPerUnit();
    const Vector2 pivot = _sprite->PivotPixels();
    const Rect& rect = _sprite->GetRect();
    // Only the part that holds pixels is drawn; a trimmed margin moves it in from the picture's edge.
    const Vector4& trim = _sprite->Trim();
    // Mirroring each corner about the pivot while it keeps its texture corner flips the picture.
    const float sx = _flipX ? -1.0F : 1.0F;
    const float sy = _flipY ? -1.0F : 1.0F;
    const float left = sx * (trim.x - pivot.x) / ppu;
    const float right = sx * (trim.x + rect.width - pivot.x) / ppu;
    const float bottom = sy * (trim.y - pivot.y) / ppu;
    const float top = sy * (trim.y + rect.height - pivot.y) / ppu;
    return {Vector3(left, bottom, 0.0F), Vector3(right, bottom, 0.0F), Vector3(left, top, 0.0F),
        Vector3(right, top, 0.0F)};
}

Bounds SpriteRenderer::WorldBounds() const
{
    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    const std::array<Vector3, 4> corners = LocalCorners();
    // Starts at a real corner so that the world origin is not drawn into the box. Without a sprite
    // it stays a point at the object's position.
    Bounds bounds(toWorld.MultiplyPoint3x4(corners[0]), Vector3());
    for (const Vector3& corner : corners) {
        bounds.Encapsulate(toWorld.MultiplyPoint3x4(corner));
    }
    return bounds;
}

Vector3 SpriteRenderer::SortCenter() const
{
    // Lower-left and upper-right are opposite corners of the quad.
    const std::array<Vector3, 4> corners = LocalCorners();
    return GetTransform().LocalToWorldMatrix().MultiplyPoint3x4((corners[0] + corners[3]) * 0.5F);
}

} // namespace Engine
