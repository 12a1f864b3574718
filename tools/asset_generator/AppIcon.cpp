#include "asset_generator/AppIcon.h"

#include "asset_generator/DrawingKit.h"
#include "asset_generator/Palette.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tools::AssetGenerator {

namespace {

// The icon is composed in a 100 x 100 box. Outlines and shading are measured in canvas units, so
// drawing the box smaller on a canvas of fewer units makes every line heavier relative to the picture;
// that is what keeps the small sizes legible.
float CompositionScale(int size)
{
    if (size <= 16) {
        return 0.42f;
    }
    if (size <= 32) {
        return 0.6f;
    }
    if (size <= 48) {
        return 0.8f;
    }
    return 1.0f;
}

const Vec2 TileCenter{50.0f, 50.0f};
constexpr float TileHalf = 45.0f;
constexpr float TileCorner = 20.0f;
constexpr float Horizon = 60.0f;

Shape Tile() { return Box(TileCenter, {TileHalf, TileHalf}, TileCorner); }

// The runway seen from behind the runner: five rows narrowing towards the horizon.
Shape Lane() { return Polygon({{36.0f, Horizon}, {64.0f, Horizon}, {96.0f, 100.0f}, {4.0f, 100.0f}}); }

Vec2 OnLane(float across, float depth)
{
    // across 0..1 from the left edge to the right, depth 0 at the horizon and 1 at the bottom.
    const float y = Horizon + depth * (100.0f - Horizon);
    const float halfWidth = 14.0f + depth * 32.0f;
    return {50.0f - halfWidth + across * 2.0f * halfWidth, y};
}

void DrawBackground(Canvas& canvas, const Shape& tile, bool detailed)
{
    Style sky = Style::Part(VerticalGradient(Palette::SkyTop, Palette::SkyLow, 8.0f, Horizon));
    sky.outlineWidth = 0.0f;
    canvas.Draw(tile, sky);
    const Shape inside = Offset(tile, -0.5f);
    if (detailed) {
        canvas.Fill(Intersect(Circle({76.0f, 24.0f}, 14.0f), inside),
            RadialGradient(Palette::GoldLight.WithAlpha(0.8f), Palette::GoldLight.WithAlpha(0.0f), {76.0f, 24.0f},
                14.0f));
        canvas.Fill(Intersect(Circle({76.0f, 24.0f}, 7.0f), inside), Palette::Gold);
        for (const auto& [at, radii] :
            {std::pair{Vec2{22.0f, 26.0f}, Vec2{9.0f, 4.0f}}, std::pair{Vec2{30.0f, 23.0f}, Vec2{7.0f, 5.0f}}}) {
            canvas.Fill(Ellipse(at, radii), Palette::Cloud.WithAlpha(0.9f));
        }
    }
    const Shape hills = Union(Ellipse({22.0f, Horizon + 4.0f}, {30.0f, 12.0f}),
        Ellipse({80.0f, Horizon + 4.0f}, {34.0f, 14.0f}));
    canvas.Fill(Intersect(hills, inside), Palette::MountainNear);
    Style mat = Style::Part(VerticalGradient(Palette::Bamboo.Shade(0.1f), Palette::Bamboo, Horizon, 100.0f));
    mat.outlineWidth = 0.0f;
    const Shape lane = Intersect(Lane(), inside);
    canvas.Draw(lane, mat);
    // The lines between the rows, converging on the horizon like the real runway.
    std::vector<Shape> lines;
    for (int row = 1; row < 5; ++row) {
        const float across = static_cast<float>(row) / 5.0f;
        lines.push_back(Capsule(OnLane(across, 0.0f), OnLane(across, 1.1f), detailed ? 0.6f : 1.0f));
    }
    canvas.Fill(Intersect(Union(std::move(lines)), lane), Palette::BambooDeep);
    if (detailed) {
        // The cords across the mat, closer together towards the horizon.
        std::vector<Shape> cords;
        for (float depth : {0.12f, 0.32f, 0.6f, 0.95f}) {
            cords.push_back(Capsule(OnLane(-0.1f, depth), OnLane(1.1f, depth), 0.5f + depth * 0.7f));
        }
        canvas.Fill(Intersect(Union(std::move(cords)), lane), Palette::Twine.WithAlpha(0.8f));
    }
}

void DrawIcon(Canvas& canvas, int size)
{
    const bool detailed = size >= 48;
    const float k = CompositionScale(size);
    const Affine box = Affine::Scaling(k, k);
    canvas.SetTransform(box);
    const Shape tile = Tile();
    canvas.DropShadow(tile, {0.0f, 1.2f * k}, 1.5f * k, Palette::Outline.WithAlpha(0.35f));
    DrawBackground(canvas, tile, detailed);

    if (detailed) {
        // A coin waiting further down the runway and one in the air, to be jumped for.
        DrawCoin(canvas, OnLane(0.9f, 0.5f) + Vec2{1.0f, -3.0f}, 4.2f);
        DrawCoin(canvas, {19.0f, 47.0f}, 6.5f);
    }
    // The runner, large and lifted off its shadow, so the leap reads at a glance. Without limbs the
    // body alone fills the tile.
    const float runnerScale = detailed ? 0.72f : 1.05f;
    const Vec2 feetAt{detailed ? 53.0f : 50.0f, detailed ? 88.0f : 102.0f};
    canvas.SetTransform(box * Affine::Translation(feetAt) * Affine::Scaling(runnerScale, runnerScale)
        * Affine::Translation({-50.0f, -95.0f}));
    DrawRunnerInAir(canvas, SkinCodes().front(), detailed);
    canvas.SetTransform(box);
    if (detailed) {
        canvas.Fill(Twinkle({27.0f, 36.0f}, 4.0f), Palette::White);
        canvas.Fill(Twinkle({84.0f, 52.0f}, 3.0f), Palette::White.WithAlpha(0.9f));
    }
    // The tile's rim goes on last, over whatever of the runner reaches its edge.
    Style rim = Style::Flat(Palette::Outline.WithAlpha(0.0f));
    rim.outlineWidth = detailed ? 2.4f : 1.6f;
    canvas.Draw(tile, rim);
    canvas.SetTransform(Affine::Identity());
}

} // namespace

SpriteRecipe AppIcon(int size)
{
    if (size <= 0) {
        throw std::invalid_argument(fmt::format("an icon of {} pixels cannot be drawn", size));
    }
    SpriteRecipe recipe;
    recipe.name = fmt::format("{}_{}", AppIconName, size);
    recipe.width = size;
    recipe.height = size;
    recipe.unitsWide = 100.0f * CompositionScale(size);
    recipe.draw = [size](Canvas& canvas) { DrawIcon(canvas, size); };
    return recipe;
}

} // namespace Tools::AssetGenerator
