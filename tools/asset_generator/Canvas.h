#pragma once

#include "asset_generator/Color.h"
#include "asset_generator/Shape.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tools::AssetGenerator {

// How a part of a drawing is filled: a colour per point (in the part's own coordinates).
using Paint = std::function<Color(Vec2)>;

[[nodiscard]] Paint Solid(Color color);
// Blends from `from` at y = y0 to `to` at y = y1 (and holds the ends beyond).
[[nodiscard]] Paint VerticalGradient(Color from, Color to, float y0, float y1);
[[nodiscard]] Paint RadialGradient(Color inner, Color outer, Vec2 center, float radius);

// The house look: every part gets a dark outline and soft shading, with the light from the upper left.
struct Style final {
    Paint fill;
    Color outline = Color::Hex("#3b2439");
    float outlineWidth = 2.2f;
    // How much darker the side away from the light gets, and how wide that band is, in drawing units.
    float shade = 0.22f;
    float shadeDepth = 7.0f;
    // A thin lighter rim on the lit side.
    float rimLight = 0.18f;
    float rimDepth = 3.0f;

    [[nodiscard]] static Style Part(Color color);
    [[nodiscard]] static Style Part(Paint paint);
    // No outline and no shading: for details painted onto a part (spots, stripes, highlights).
    [[nodiscard]] static Style Flat(Color color);
    [[nodiscard]] Style WithOutline(float width) const;
    [[nodiscard]] Style WithoutShading() const;
};

// An RGBA drawing surface. Shapes are given in drawing units; `unitsPerPixel` maps them to pixels, so
// a drawing can be rendered at any resolution. Colour is kept premultiplied in floats while drawing.
class Canvas final {
public:
    // A canvas `width` x `height` pixels whose width spans `unitsWide` drawing units.
    Canvas(int width, int height, float unitsWide);

    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }
    [[nodiscard]] float UnitsPerPixel() const noexcept { return _unitsPerPixel; }
    [[nodiscard]] float UnitsWide() const noexcept { return _unitsPerPixel * static_cast<float>(_width); }
    [[nodiscard]] float UnitsHigh() const noexcept { return _unitsPerPixel * static_cast<float>(_height); }

    // Everything drawn after this is placed through the transform (shapes stay in their own coordinates,
    // shading stays lit from the upper left of the canvas).
    void SetTransform(const Affine& transform) noexcept { _transform = transform; }
    [[nodiscard]] const Affine& GetTransform() const noexcept { return _transform; }
    // Scales the opacity of everything drawn after this (1 = opaque), for fading frames.
    void SetOpacity(float opacity) noexcept { _opacity = opacity; }

    // Paints the inside of the shape, anti-aliased, without outline or shading.
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Color color);
    // Paints the shape in the house look.
    void Draw(const Shape& shape, const Style& style);
    // A soft blurred shadow of the shape, offset in canvas units.
    void DropShadow(const Shape& shape, Vec2 offset, float softness, Color color);

    // Premultiplied pixel, for tests and for composing the atlas.
    struct Pixel final {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;
    };
    [[nodiscard]] const Pixel& At(int x, int y) const;
    // Straight-alpha 8-bit RGBA, rows from the top.
    [[nodiscard]] std::vector<std::uint8_t> ToRgba8() const;

private:
    template <typename Shader>
    void Render(const Shape& shape, float grow, Shader&& shader);
    void Blend(std::size_t index, const Color& color, float coverage) noexcept;

    int _width;
    int _height;
    float _unitsPerPixel;
    Affine _transform = Affine::Identity();
    float _opacity = 1.0f;
    std::vector<Pixel> _pixels;
};

// Writes straight-alpha RGBA rows as a PNG file; throws std::runtime_error when it cannot.
void SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace Tools::AssetGenerator
