/*
 * Turns a sprite or a plain colour into textured quads and reports the size the picture would like
 * to have. PopulateMesh sets the texture, fits the rectangle to the sprite's proportions where
 * that applies, and hands over to the simple, filled or sliced builder. Simple and filled drawing
 * share DrawnFractions, which leaves out trimmed edges, while sliced drawing builds up to nine
 * quads from the border. Sizes in sprite pixels are divided by PixelsPerUnit to become canvas
 * units.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace Engine {

// A divisor relative to the canvas reference: a sprite with twice the reference density gives 2
// and so covers half as many units per pixel. Without a sprite the result is 1.
float Image::PixelsPerUnit() const noexcept
{
    const float spritePixelsPerUnit = _sprite ? _sprite->PixelsPerUnit() : Canvas::ReferencePixelsPerUnit;
    return spritePixelsPerUnit / Canvas::ReferencePixelsPerUnit;
}

void Image::SetNativeSize()
{
    if (!_sprite) {
        return;
    }
    RectTransform& rect = GetRectTransform();
    const Vector2 size = _sprite->PixelSize() / PixelsPerUnit();
    // Bringing the anchors together first makes the size delta the full size, not a difference
    // from the anchored span.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(size);
}

// Shrinks one side to match the sprite's ratio and spreads the freed space by the pivot. A square
// sprite in a 200 by 100 rectangle becomes 100 wide and, with pivot 0.5, moves right by 50. The
// early return also keeps zero heights out of the divisions.
Rect Image::AspectFitted(const Rect& rect) const
{
    if (!_preserveAspect || !_sprite || _sprite->PixelSize().y <= 0.0F || rect.height <= 0.0F) {
        return rect;
    }
    const float spriteRatio = _sprite->PixelSize().x / _sprite->PixelSize().y;
    const float rectRatio = rect.width / rect.height;
    Rect fitted = rect;
    const Vector2 pivot = GetRectTransform().Pivot();
    if (spriteRatio > rectRatio) {
        const float height = rect.width / spriteRatio;
        fitted.y += (rect.height - height) * pivot.y;
        fitted.height = height;
    } else {
        const float width = rect.height * spriteRatio;
        fitted.x += (rect.width - width) * pivot.x;
        fitted.width = width;
    }
    return fitted;
}

void Image::PopulateMesh(UiMesh& mesh)
{
    const Rect rect = GetRectTransform().GetRect();
    if (_sprite) {
        mesh.texture = _sprite->Texture();
    }
    switch (_type) {
    case Type::Sliced:
        // Without a border there is nothing to keep unstretched, so the sprite is drawn as one
        // quad. It gets the full rectangle: preserve-aspect has no effect on the sliced type.
        if (_sprite && _sprite->Border() != Vector4()) {
            PopulateSliced(mesh, rect);
            return;
        }
        PopulateSimple(mesh, rect);
        return;
    case Type::Filled: PopulateFilled(mesh, AspectFitted(rect)); return;
    case Type::Simple:
    default: PopulateSimple(mesh, AspectFitted(rect)); return;
    }
}

// Returns the low and high corners. The trim holds left, bottom, right and top in pixels: a
// picture 100 wide with 10 trimmed left and 20 right is drawn from 0.1 to 0.8.
std::array<Vector2, 2> Image::DrawnFractions() const noexcept
{
    if (!_sprite) {
        return {Vector2::zero, Vector2::one};
    }
    const Vector4& trim = _sprite->Trim();
    const Vector2 size = _sprite->PixelSize();
    return {Vector2(trim.x / size.x, trim.y / size.y), Vector2(1.0F - trim.z / size.x, 1.0F - trim.w / size.y)};
}

// The UV range covers just the stored pixels, so the quad is reduced to the same part; otherwise a
// trimmed picture would be stretched over its empty margins.
void Image::PopulateSimple(UiMesh& mesh, const Rect& rect) const
{
    const Vector2 uvMin = _sprite ? _sprite->UvMin() : Vector2::zero;
    const Vector2 uvMax = _sprite ? _sprite->UvMax() : Vector2::one;
    const auto [low, high] = DrawnFractions();
    mesh.AddQuad(Vector2(rect.x + rect.width * low.x, rect.y + rect.height * low.y),
        Vector2(rect.x + rect.width * high.x, rect.y + rect.height * high.y), GetColor(), uvMin, uvMax);
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& rect) const
{
    if (_fillAmount <= 0.0F) {
        return;
    }
    // Fractions of the whole picture: what the fill covers, cut to the part that holds pixels.
    auto [low, high] = DrawnFractions();
    const Vector2 drawnLow = low;
    const Vector2 drawnHigh = high;
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float fill = std::min(_fillAmount, 1.0F);
    if (_fillOrigin == 0) {
        high[axis] = std::min(high[axis], fill);
    } else {
        low[axis] = std::max(low[axis], 1.0F - fill);
    }
    // Happens when the fill ends inside a trimmed margin, such as 0.05 with the first 0.1 trimmed.
    // Going on only when high exceeds low also means that the span divided by below is above zero.
    if (high[axis] <= low[axis]) {
        return;
    }
    const Vector2 spriteUvMin = _sprite ? _sprite->UvMin() : Vector2::zero;
    const Vector2 spriteUvMax = _sprite ? _sprite->UvMax() : Vector2::one;
    Vector2 uvMin = spriteUvMin;
    Vector2 uvMax = spriteUvMax;
    const float span = drawnHigh[axis] - drawnLow[axis];
    // Cuts the UVs by the same share as the quad, so the picture is revealed, not squeezed. Drawn
    // from 0.1 to 0.8 and filled to 0.5 from the low end, the upper UV lies (0.5 - 0.1) / 0.7,
    // about 0.57, of the way along.
    uvMin[axis] = Mathf::Lerp(spriteUvMin[axis], spriteUvMax[axis], (low[axis] - drawnLow[axis]) / span);
    uvMax[axis] = Mathf::Lerp(spriteUvMin[axis], spriteUvMax[axis], (high[axis] - drawnLow[axis]) / span);
    mesh.AddQuad(Vector2(rect.x + rect.width * low.x, rect.y + rect.height * low.y),
        Vector2(rect.x + rect.width * high.x, rect.y + rect.height * high.y), GetColor(), uvMin, uvMax);
}

// Needs a sprite with a texture, as both are dereferenced; PopulateMesh checks for the sprite.
// Four cut lines per axis bound three columns and three rows, with corners at the border's size
// and the rest stretched.
void Image::PopulateSliced(UiMesh& mesh, const Rect& rect) const
{
    const Sprite& sprite = *_sprite;
    const Vector4 border = sprite.Border(); // left, bottom, right, top in sprite pixels
    // A larger multiplier makes a thinner border: at 2, a 20-pixel edge at reference density
    // covers 10 units.
    const float scale = PixelsPerUnit() * _pixelsPerUnitMultiplier;
    Vector4 edge(border.x / scale, border.y / scale, border.z / scale, border.w / scale);
    // A rectangle smaller than the border shrinks the border in proportion instead of folding it.
    if (edge.x + edge.z > rect.width && edge.x + edge.z > 0.0F) {
        const float shrink = rect.width / (edge.x + edge.z);
        edge.x *= shrink;
        edge.z *= shrink;
    }
    if (edge.y + edge.w > rect.height && edge.y + edge.w > 0.0F) {
        const float shrink = rect.height / (edge.y + edge.w);
        edge.y *= shrink;
        edge.w *= shrink;
    }
    const Vector2 uvMin = sprite.UvMin();
    const Vector2 uvMax = sprite.UvMax();
    const float texWidth = static_cast<float>(sprite.Texture()->Width());
    const float texHeight = static_cast<float>(sprite.Texture()->Height());
    const std::array<float, 4> xs{rect.XMin(), rect.XMin() + edge.x, rect.XMax() - edge.z, rect.XMax()};
    const std::array<float, 4> ys{rect.YMin(), rect.YMin() + edge.y, rect.YMax() - edge.w, rect.YMax()};
    // UVs are fractions of the whole texture, of which the sprite may be just a part, hence the
    // texture's size as divisor. They use the full border even when the edges were shrunk, so
    // corners are scaled down, not cropped.
    const std::array<float, 4> us{uvMin.x, uvMin.x + border.x / texWidth, uvMax.x - border.z / texWidth, uvMax.x};
    const std::array<float, 4> vs{uvMin.y, uvMin.y + border.y / texHeight, uvMax.y - border.w / texHeight, uvMax.y};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !_fillCenter) {
                continue;
            }
            // Skips cells without area, such as those beside a zero border or in a middle that
            // shrinking has used up.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            mesh.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, GetColor(), {us[column], vs[row]},
                {us[column + 1], vs[row + 1]});
        }
    }
}

float Image::PreferredWidth() const
{
    if (!_sprite) {
        return 0.0F;
    }
    // The middle can stretch to any width, so a sliced image asks just for its left and right
    // borders.
    if (_type == Type::Sliced) {
        return (_sprite->Border().x + _sprite->Border().z) / PixelsPerUnit();
    }
    return _sprite->PixelSize().x / PixelsPerUnit();
}

float Image::PreferredHeight() const
{
    if (!_sprite) {
        return 0.0F;
    }
    if (_type == Type::Sliced) {
        return (_sprite->Border().y + _sprite->Border().w) / PixelsPerUnit();
    }
    return _sprite->PixelSize().y / PixelsPerUnit();
}

} // namespace Engine
