/*
 * Draws shapes given as signed distances, negative inside, into a float image, and turns the
 * result into PNG bytes. Fill, Draw and DropShadow all go through Render, which visits the pixels
 * a shape may touch and hands each one's distance to a callback that works out coverage and
 * colour. Blend then lays that colour over what is there, so the order of calls is the order of
 * layers. Pixels hold colour premultiplied by alpha until ToRgba8 divides it out again.
 */
#include "asset_generator/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace Tools::AssetGenerator {

namespace {

// Shadows lean towards a cool purple instead of grey, which keeps the colours lively.
constexpr Color ShadowTint{0.74f, 0.69f, 0.86f, 1.0f};
constexpr Color RimColor{1.0f, 0.98f, 0.93f, 1.0f};

// A pixel centre exactly on the edge counts half, one half a pixel inside counts fully and one
// half a pixel outside not at all.
float EdgeCoverage(float distance, float pixelSize) noexcept
{
    // A pixel is a box one unit wide: the fraction on the inside side of a straight edge through it.
    return std::clamp(0.5f - distance / pixelSize, 0.0f, 1.0f);
}

// A zero vector is returned as it is, which avoids dividing by zero.
Vec2 Normalised(Vec2 v)
{
    const float length = Length(v);
    return length > 0.0f ? v / length : v;
}

} // namespace

Paint Solid(Color color)
{
    return [color](Vec2) { return color; };
}

// The point arrives in the shape's own coordinates, so the gradient moves and turns with the
// shape. The two heights must differ, because their difference is the divisor.
Paint VerticalGradient(Color from, Color to, float y0, float y1)
{
    return [=](Vec2 p) { return Mix(from, to, (p.y - y0) / (y1 - y0)); };
}

Paint RadialGradient(Color inner, Color outer, Vec2 center, float radius)
{
    return [=](Vec2 p) { return Mix(inner, outer, Length(p - center) / radius); };
}

Style Style::Part(Color color) { return Part(Solid(color)); }

Style Style::Part(Paint paint)
{
    Style style;
    style.fill = std::move(paint);
    return style;
}

Style Style::Flat(Color color)
{
    Style style;
    style.fill = Solid(color);
    style.outlineWidth = 0.0f;
    style.shade = 0.0f;
    style.rimLight = 0.0f;
    return style;
}

Style Style::WithOutline(float width) const
{
    // Works on a copy, so a shared base style can be varied without changing it.
    Style copy = *this;
    copy.outlineWidth = width;
    return copy;
}

Style Style::WithoutShading() const
{
    Style copy = *this;
    copy.shade = 0.0f;
    copy.rimLight = 0.0f;
    return copy;
}

// A single scale serves both axes: the width in units is given, and the height in units follows
// from the pixel height.
Canvas::Canvas(int width, int height, float unitsWide)
    : _width(width), _height(height), _unitsPerPixel(unitsWide / static_cast<float>(width))
{
    if (width <= 0 || height <= 0 || !(unitsWide > 0.0f)) {
        throw std::invalid_argument("canvas needs a positive size");
    }
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// Returns the stored pixel, whose colour is still multiplied by its alpha.
const Canvas::Pixel& Canvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw std::out_of_range("pixel outside the canvas");
    }
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

// Calls the shader with the pixel's index, its position in shape coordinates and its distance to
// the edge in canvas units. The caller states in `grow` how far beyond the edge it still paints;
// anything further out may be skipped.
template <typename Shader>
void Canvas::Render(const Shape& shape, float grow, Shader&& shader)
{
    const Affine inverse = _transform.Inverse();
    const float scale = _transform.DistanceScale();
    const Bounds local = shape.GetBounds();
    // The extra pixel keeps the soft edge, which reaches half a pixel outside the shape, from
    // being cut off.
    Bounds area = _transform.Apply(local).Expanded(grow + _unitsPerPixel);
    area = area.Intersection({0.0f, 0.0f, UnitsWide(), UnitsHigh()});
    if (area.Empty()) {
        return;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(area.minX / _unitsPerPixel)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.minY / _unitsPerPixel)));
    const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(area.maxX / _unitsPerPixel)));
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(area.maxY / _unitsPerPixel)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Samples the middle of the pixel, hence the half.
            const Vec2 p{(static_cast<float>(x) + 0.5f) * _unitsPerPixel,
                (static_cast<float>(y) + 0.5f) * _unitsPerPixel};
            const Vec2 q = inverse.Apply(p);
            // The shape measures in its own units. Scaling the distance back keeps outlines and
            // soft edges equally wide however much the part is enlarged.
            const float d = shape(q) * scale;
            shader(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x), q, d);
        }
    }
}

// Source-over blending on premultiplied values: painting at alpha 0.5 over an opaque pixel keeps
// half of the old colour, and the alpha becomes 0.5 + 1 * 0.5 = 1.
void Canvas::Blend(std::size_t index, const Color& color, float coverage) noexcept
{
    const float alpha = std::clamp(color.a * coverage * _opacity, 0.0f, 1.0f);
    if (alpha <= 0.0f) {
        return;
    }
    Pixel& px = _pixels[index];
    const float keep = 1.0f - alpha;
    px.r = color.r * alpha + px.r * keep;
    px.g = color.g * alpha + px.g * keep;
    px.b = color.b * alpha + px.b * keep;
    px.a = alpha + px.a * keep;
}

void Canvas::Fill(const Shape& shape, const Paint& paint)
{
    const float pixel = _unitsPerPixel;
    Render(shape, 0.0f, [&](std::size_t index, Vec2 q, float d) {
        const float coverage = EdgeCoverage(d, pixel);
        if (coverage > 0.0f) {
            // The paint is only evaluated for pixels that are actually covered.
            Blend(index, paint(q), coverage);
        }
    });
}

void Canvas::Fill(const Shape& shape, Color color) { Fill(shape, Solid(color)); }

void Canvas::Draw(const Shape& shape, const Style& style)
{
    const float pixel = _unitsPerPixel;
    const float scale = _transform.DistanceScale();
    const Affine inverse = _transform.Inverse();
    // The light comes from the upper left of the canvas whatever the part's own rotation is.
    const Vec2 lightAway = Normalised(Vec2{0.55f, 1.0f});
    // Probe offsets are directions, so only the linear part of the inverse applies; a translation
    // would shift them. Turning them back into shape space keeps the light fixed on the canvas.
    const Vec2 shadeProbe = inverse.ApplyLinear(lightAway * style.shadeDepth);
    const Vec2 rimProbe = inverse.ApplyLinear(-lightAway * style.rimDepth);
    const float outline = style.outlineWidth;
    Render(shape, outline, [&](std::size_t index, Vec2 q, float d) {
        // The outline lies outside the shape, so the painted area ends where the distance equals
        // the outline width.
        const float outer = EdgeCoverage(d - outline, pixel);
        if (outer <= 0.0f) {
            return;
        }
        // Without an outline the outer coverage already softens the edge, and fading the fill here
        // as well would apply it twice.
        const float inner = outline > 0.0f ? EdgeCoverage(d, pixel) : 1.0f;
        Color color = style.outline;
        if (inner > 0.0f) {
            Color fill = style.fill(q);
            float shaded = 0.0f;
            if (style.shade > 0.0f) {
                // Looks from the pixel away from the light. If that point is outside the shape,
                // the pixel lies near the far side and is shaded. With a depth of 4 the shade
                // fades in while the probed distance goes from -1.8 to 1.8, and is at half
                // strength at 0.
                const float probe = shape(q + shadeProbe) * scale;
                shaded = Smoothstep(-style.shadeDepth * 0.45f, style.shadeDepth * 0.45f, probe);
                fill = Mix(fill, Multiply(fill, ShadowTint), style.shade * shaded);
            }
            if (style.rimLight > 0.0f) {
                const float probe = shape(q + rimProbe) * scale;
                // The same test towards the light. Shaded pixels lose their highlight in
                // proportion, so thin parts do not get both at full strength.
                const float lit = Smoothstep(-style.rimDepth * 0.4f, style.rimDepth * 0.4f, probe) * (1.0f - shaded);
                // The highlight takes over the fill's alpha, otherwise it would make a translucent
                // fill more opaque.
                fill = Mix(fill, RimColor.WithAlpha(fill.a), style.rimLight * lit);
            }
            color = outline > 0.0f ? Mix(style.outline, fill, inner) : fill;
        }
        Blend(index, color, outer);
    });
}

void Canvas::DropShadow(const Shape& shape, Vec2 offset, float softness, Color color)
{
    const Affine saved = _transform;
    // Put in front of the transform, the offset is in canvas units and does not turn or scale with
    // the part. The old transform is restored at the end.
    _transform = Affine::Translation(offset) * _transform;
    Render(shape, softness, [&](std::size_t index, Vec2, float d) {
        // The shadow is full from `softness` inside the edge, half on the edge and gone at
        // `softness` outside, which is why Render is told to grow by that much.
        const float coverage = 1.0f - Smoothstep(-softness, softness, d);
        if (coverage > 0.0f) {
            Blend(index, color, coverage);
        }
    });
    _transform = saved;
}

std::vector<std::uint8_t> Canvas::ToRgba8() const
{
    const std::size_t count = _pixels.size();
    std::vector<float> rgb(count * 3, 0.0f);
    std::vector<bool> known(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel& px = _pixels[i];
        // At or below 1/512 the alpha rounds to byte 0 (255 / 512 is just under 0.5), and dividing
        // by so small a number would give unreliable colour.
        if (px.a > 1.0f / 512.0f) {
            rgb[i * 3 + 0] = px.r / px.a;
            rgb[i * 3 + 1] = px.g / px.a;
            rgb[i * 3 + 2] = px.b / px.a;
            known[i] = true;
        }
    }
    // Invisible pixels next to visible ones take their neighbours' colour, so filtering a scaled sprite
    // blends towards its own edge colour instead of towards black.
    for (int pass = 0; pass < 2; ++pass) {
        // Pixels filled in this pass only count as known in the next one, so each pass adds a ring
        // exactly one pixel wide and the scan direction has no influence.
        std::vector<bool> next = known;
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width)
                    + static_cast<std::size_t>(x);
                if (known[i]) {
                    continue;
                }
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) {
                            continue;
                        }
                        const std::size_t j = static_cast<std::size_t>(ny) * static_cast<std::size_t>(_width)
                            + static_cast<std::size_t>(nx);
                        if (known[j]) {
                            for (int c = 0; c < 3; ++c) {
                                sum[c] += rgb[j * 3 + static_cast<std::size_t>(c)];
                            }
                            ++n;
                        }
                    }
                }
                if (n > 0) {
                    // Takes the plain average of the known neighbours among the eight around it.
                    for (int c = 0; c < 3; ++c) {
                        rgb[i * 3 + static_cast<std::size_t>(c)] = sum[c] / static_cast<float>(n);
                    }
                    next[i] = true;
                }
            }
        }
        known = std::move(next);
    }
    auto toByte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::vector<std::uint8_t> out(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        out[i * 4 + 0] = toByte(rgb[i * 3 + 0]);
        out[i * 4 + 1] = toByte(rgb[i * 3 + 1]);
        out[i * 4 + 2] = toByte(rgb[i * 3 + 2]);
        // Alpha comes from the untouched pixels, so the borrowed colours stay invisible.
        out[i * 4 + 3] = toByte(_pixels[i].a);
    }
    return out;
}

void SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height)
{
    // SDL gets only a pointer and a row length, so a buffer that is too short has to be caught
    // here, before it is read past its end.
    if (width <= 0 || height <= 0
        || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("image data does not match its size: " + path);
    }
    // The surface only borrows the bytes; SDL wants a mutable pointer but does not write through it.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4,
            SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) {
        throw std::runtime_error("cannot make an image surface for " + path + ": " + SDL_GetError());
    }
    // The bytes must outlive this call, which they do because the caller's vector is held by
    // reference. The surface is freed on every way out, including the throw.
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
    }
}

} // namespace Tools::AssetGenerator
