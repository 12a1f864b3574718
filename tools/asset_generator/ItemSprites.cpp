/*
 * Builds the recipes for the collectable items, coins, gem, heart, magnet and shield, along with a
 * sparkle and a soft shadow. The callables stored by Item draw later, in a space 100 units wide on
 * 128 pixels, so {50, 50} is the middle. Pictures are layered from back to front, and symmetrical
 * ones are made by running the same step with side set to -1 and then 1. Coin, gem and heart use
 * the same drawing helpers as the interface icons.
 */
#include "asset_generator/DrawingKit.h"
#include "asset_generator/Palette.h"
#include "asset_generator/Sprites.h"

#include <cmath>

namespace Tools::AssetGenerator {

namespace {

SpriteRecipe Item(std::string name, std::function<void(Canvas&)> draw)
{
    SpriteRecipe recipe;
    recipe.name = std::move(name);
    recipe.width = 128;
    recipe.height = 128;
    recipe.unitsWide = 100.0f;
    recipe.draw = std::move(draw);
    return recipe;
}

// Base style for the larger parts; callers adjust a copy, such as the thinner outline for
// feathers.
Style Thick(Color color)
{
    Style style = Style::Part(color);
    style.outlineWidth = 3.6f;
    style.shadeDepth = 9.0f;
    return style;
}

void FloatingCoin(Canvas& canvas)
{
    // Little wings say "this one floats": jump for it.
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying both the offsets and the angle by side makes the second wing an exact mirror
        // of the first.
        const Vec2 root{50.0f + side * 26.0f, 44.0f};
        std::vector<Shape> feathers;
        for (int i = 0; i < 3; ++i) {
            const float f = static_cast<float>(i);
            // Each further feather sits 3 units outwards and 7 lower, is 2 shorter and tilts by
            // another 0.35, which fans out the wing.
            const Vec2 at = root + Vec2{side * (10.0f + f * 3.0f), -6.0f + f * 7.0f};
            feathers.push_back(Rotated(Ellipse(at, {12.0f - f * 2.0f, 4.6f}), side * (-0.5f + f * 0.35f), at));
        }
        canvas.Draw(Union(std::move(feathers)), Thick(Palette::White).WithOutline(3.0f));
    }
    // Painted after the wings so the coin hides their inner ends.
    DrawCoin(canvas, {50.0f, 52.0f}, 30.0f);
    canvas.Fill(Twinkle({80.0f, 20.0f}, 7.0f), Palette::GoldLight);
    canvas.Fill(Twinkle({18.0f, 78.0f}, 5.0f), Palette::GoldLight);
}

void Magnet(Canvas& canvas)
{
    const Vec2 c{50.0f, 46.0f};
    const float radius = 24.0f;
    const float thickness = 17.0f;
    // With y pointing down, angles from Pi to 2 * Pi trace the upper half, so the horseshoe opens
    // downwards.
    const Shape arc = Arc(c, radius, Pi, 2.0f * Pi, thickness);
    // Box takes half sizes, hence thickness / 2. The legs run from c.y to c.y + 28 and so begin
    // where the arc ends.
    const Shape legs = Union(Box({c.x - radius, c.y + 14.0f}, {thickness / 2.0f, 14.0f}),
        Box({c.x + radius, c.y + 14.0f}, {thickness / 2.0f, 14.0f}));
    canvas.Draw(Union(arc, legs), Thick(Palette::Magnet));
    for (float side : {-1.0f, 1.0f}) {
        // The tips start at c.y + 26.5, which overlaps the legs by 1.5, and are half a unit wider
        // on each side to cover them fully.
        canvas.Draw(Box({c.x + side * radius, c.y + 33.0f}, {thickness / 2.0f + 0.5f, 6.5f}, 1.5f),
            Thick(Palette::Steel));
    }
    DrawGloss(canvas, c + Vec2{-21.0f, -16.0f}, {3.0f, 7.0f}, 0.6f, 0.6f);
    // Pull lines.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 from = c + Vec2{side * 36.0f, 38.0f};
        canvas.Draw(Capsule(from, from + Vec2{side * 7.0f, 6.0f}, 1.8f),
            Style::Part(Palette::Gold).WithOutline(1.6f).WithoutShading());
    }
    canvas.Draw(Capsule({50.0f, 88.0f}, {50.0f, 95.0f}, 1.8f),
        Style::Part(Palette::Gold).WithOutline(1.6f).WithoutShading());
}

// Lists the outline clockwise on screen, from the top left corner to the lower point and back up.
// For size 84 around y = 50 the corners lie at 12.2 and the point at 92, before the final Offset
// enlarges and rounds it all by 3.36.
Shape ShieldShape(Vec2 center, float size)
{
    std::vector<Vec2> points;
    const float top = center.y - size * 0.45f;
    const float half = size * 0.4f;
    points.push_back({center.x - half, top});
    // The top edge dips a little in the middle, like a crest.
    points.push_back({center.x, top + size * 0.06f});
    points.push_back({center.x + half, top});
    // Curved sides down to the point.
    for (int i = 1; i <= 12; ++i) {
        // At t = 1 the width factor 1 - t * t is 0 and the height factor is 0.4 + 0.6 = 1, so the
        // last step lands exactly on the centre line.
        const float t = static_cast<float>(i) / 12.0f;
        const float x = center.x + half * (1.0f - t * t);
        const float y = top + size * 0.95f * (t * 0.4f + 0.6f * std::sin(t * Pi / 2.0f));
        points.push_back({x, y});
    }
    // Goes back up in reverse so the outline keeps one direction. Steps 12 and 0 are left out
    // because the point and the top left corner are already in the list.
    for (int i = 11; i >= 1; --i) {
        const float t = static_cast<float>(i) / 12.0f;
        const float x = center.x - half * (1.0f - t * t);
        const float y = top + size * 0.95f * (t * 0.4f + 0.6f * std::sin(t * Pi / 2.0f));
        points.push_back({x, y});
    }
    return Offset(Polygon(std::move(points)), size * 0.04f);
}

void ShieldItem(Canvas& canvas)
{
    const Vec2 c{50.0f, 50.0f};
    Style body = Thick(Palette::Shield);
    body.fill = VerticalGradient(Palette::Shield.Shade(0.2f), Palette::ShieldDeep, 10.0f, 90.0f);
    canvas.Draw(ShieldShape(c, 84.0f), body);
    // The smaller shield, 64 against 84, gives an inset line that follows the outer shape.
    canvas.Fill(Shell(ShieldShape(c + Vec2{0.0f, 1.0f}, 64.0f), 3.5f), Palette::White.WithAlpha(0.85f));
    Style star = Style::Part(Palette::Gold);
    star.outlineWidth = 2.6f;
    canvas.Draw(Offset(Star(c + Vec2{0.0f, -1.0f}, 17.0f, 7.5f, 5), 1.5f), star);
    DrawGloss(canvas, {33.0f, 22.0f}, {8.0f, 3.5f}, -0.3f, 0.55f);
}

} // namespace

std::vector<SpriteRecipe> ItemSprites()
{
    std::vector<SpriteRecipe> sprites;
    sprites.push_back(Item("coin", [](Canvas& canvas) { DrawCoin(canvas, {50.0f, 50.0f}, 44.0f); }));
    sprites.push_back(Item("coin_floating", FloatingCoin));
    sprites.push_back(Item("gem", [](Canvas& canvas) { DrawGem(canvas, {50.0f, 50.0f}, 46.0f); }));
    sprites.push_back(Item("heart", [](Canvas& canvas) {
        DrawHeart(canvas, {50.0f, 52.0f}, 84.0f, true);
        canvas.Fill(Twinkle({84.0f, 16.0f}, 8.0f), Palette::HeartLight);
    }));
    sprites.push_back(Item("magnet", Magnet));
    sprites.push_back(Item("shield", ShieldItem));
    // The larger, translucent star lies beneath the solid one and leaves a faint halo around it.
    sprites.push_back(Item("sparkle", [](Canvas& canvas) {
        canvas.Fill(Twinkle({50.0f, 50.0f}, 46.0f), Palette::White.WithAlpha(0.6f));
        canvas.Fill(Twinkle({50.0f, 50.0f}, 34.0f), Palette::White);
    }));
    // Only the blurred ellipse is drawn, with no offset and no solid shape over it.
    sprites.push_back(Item("shadow", [](Canvas& canvas) {
        canvas.DropShadow(Ellipse({50.0f, 50.0f}, {38.0f, 14.0f}), {0.0f, 0.0f}, 9.0f,
            Palette::Outline.WithAlpha(0.45f));
    }));
    return sprites;
}

} // namespace Tools::AssetGenerator
