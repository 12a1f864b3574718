/*
 * Builds the recipes for the game's obstacles, finish gate, floor tile and background layers.
 * Nothing is painted while the list is built: each recipe stores a painter callback that runs
 * later, when it is handed a canvas. A painter composes signed-distance shapes and lays them down
 * back to front, so the order of its calls decides what covers what. Coordinates are drawing units
 * with y pointing down, and the painters hard-code them, so a recipe's unit width and proportions
 * must agree with the numbers in its painter. The painters share no mutable state and do not
 * depend on each other's order.
 */
#include "asset_generator/DrawingKit.h"
#include "asset_generator/Palette.h"
#include "asset_generator/Sprites.h"

#include <cmath>

namespace Tools::AssetGenerator {

namespace {

// Packs the values that every scene sprite has to supply. The painter is only stored here, not
// called, and the tile mode is not a parameter: a sprite that repeats has to set it on the
// returned recipe before that goes into the list.
SpriteRecipe Scene(std::string name, int width, int height, float unitsWide, Vec2 pivot,
    std::function<void(Canvas&)> draw)
{
    SpriteRecipe recipe;
    recipe.name = std::move(name);
    recipe.width = width;
    recipe.height = height;
    recipe.unitsWide = unitsWide;
    recipe.pivot = pivot;
    recipe.draw = std::move(draw);
    return recipe;
}

// Starts from the ordinary part style and changes only the outline width, so fill and shading stay
// as Style::Part sets them. Callers may still replace the fill afterwards.
Style Thick(Color color)
{
    Style style = Style::Part(color);
    style.outlineWidth = 2.6f;
    return style;
}

// Background parts: no dark outline and only a faint shade, so they sit behind the play field.
Style Distant(Color color, float shade = 0.12f)
{
    Style style = Style::Flat(color);
    style.shade = shade;
    style.shadeDepth = 4.0f;
    return style;
}

// The ground below a height curve; the distance is the vertical gap corrected for the slope.
Shape Terrain(std::function<float(float)> height, float bottom)
{
    // The height function is moved into the closure and called three times per sample. With y
    // pointing down, a point under the curve has p.y > h and comes out negative, which means
    // inside: h = 52 and p.y = 60 give -8 on flat ground. Only the bounds know about the bottom;
    // they start at y = 0, so a curve must not rise above that.
    return {[height = std::move(height)](Vec2 p) {
                const float h = height(p.x);
                // Central difference over 0.1 units. Dividing the vertical gap by sqrt(1 + slope²)
                // turns it into the distance to the tangent line: a gap of 5 on a slope of 0.75
                // becomes 5 / 1.25 = 4. Without it, edges would look thinner or thicker with the
                // steepness.
                const float slope = (height(p.x + 0.05f) - height(p.x - 0.05f)) / 0.1f;
                return (h - p.y) / std::sqrt(1.0f + slope * slope);
            },
        Bounds{-std::numeric_limits<float>::infinity(), 0.0f, std::numeric_limits<float>::infinity(), bottom}};
}

// Two linear blends that meet at y1. The stops must rise strictly, because each half divides by
// its own gap. With 0, 62 and 100, y = 31 is halfway from top to middle, and y = 81 gives 19 / 38,
// halfway from middle to bottom.
Paint ThreeStops(Color top, Color middle, Color bottom, float y0, float y1, float y2)
{
    return [=](Vec2 p) {
        return p.y < y1 ? Mix(top, middle, (p.y - y0) / (y1 - y0)) : Mix(middle, bottom, (p.y - y1) / (y2 - y1));
    };
}

void Teacup(Canvas& canvas)
{
    // A chunky tea cup: low enough to jump over, solid enough to trip on.
    const Shape body = Offset(Polygon({{25.0f, 46.0f}, {75.0f, 46.0f}, {70.0f, 90.0f}, {30.0f, 90.0f}}), 3.0f);
    Style clay = Thick(Color::Hex("#7fcf9c"));
    clay.fill = VerticalGradient(Color::Hex("#9ee0b4"), Color::Hex("#5aae80"), 45.0f, 94.0f);
    canvas.Draw(body, clay);
    // A band of waves around the middle.
    const Shape band = Intersect(Offset(body, -1.5f), Box({50.0f, 66.0f}, {40.0f, 8.0f}));
    // The band was cut from the body shrunk by 1.5, so its ends stop short of the cup's edge
    // instead of painting over the outline. It runs from y = 58 to 74.
    canvas.Fill(band, Color::Hex("#2f7f6a"));
    std::vector<Shape> waves;
    for (float x = 20.0f; x <= 80.0f; x += 10.0f) {
        // From Pi to 2 Pi is the upper half of the circle, since y points down, so each arc is a
        // crest topping out at y = 65.5. The centres are 10 apart and the arcs 11 across, which
        // makes neighbours overlap slightly and read as one wave.
        waves.push_back(Arc({x, 71.0f}, 5.5f, Pi * 1.0f, Pi * 2.0f, 1.6f));
    }
    // The outermost arcs reach past the sides of the cup; intersecting with the band trims them.
    canvas.Fill(Intersect(Union(std::move(waves)), band), Palette::White.WithAlpha(0.9f));
    // The mouth of the cup with tea in it.
    canvas.Draw(Ellipse({50.0f, 46.0f}, {28.0f, 6.5f}), Thick(Color::Hex("#c8f0d4")).WithoutShading());
    // The tea is 5 units narrower on each side than the mouth drawn before it, which leaves the
    // pale rim showing around it.
    canvas.Fill(Ellipse({50.0f, 46.8f}, {23.0f, 4.5f}), Color::Hex("#b9d95a"));
    canvas.Fill(Ellipse({46.0f, 46.0f}, {10.0f, 1.5f}), Color::Hex("#e4f59a"));
    DrawGloss(canvas, {33.0f, 62.0f}, {2.4f, 9.0f}, 0.08f, 0.45f);
    // Steam.
    for (int i = 0; i < 3; ++i) {
        const float x = 38.0f + 12.0f * static_cast<float>(i);
        std::vector<Vec2> curl;
        for (int k = 0; k <= 8; ++k) {
            const float t = static_cast<float>(k) / 8.0f;
            // Adding i to the sine's angle gives each curl a different phase, so the three do not
            // sway in step. The curls climb from y = 38 to 18, except the middle one, which i % 2
            // lifts by 3 units.
            curl.push_back({x + 3.0f * std::sin(t * 2.0f * Pi + static_cast<float>(i)),
                38.0f - t * 20.0f - static_cast<float>(i % 2) * 3.0f});
        }
        std::vector<Shape> pieces;
        for (std::size_t k = 1; k < curl.size(); ++k) {
            // Nine points make eight segments. The radius shrinks from 1.58 at the cup to 0.74 at
            // the tip, so the steam tapers off.
            pieces.push_back(Capsule(curl[k - 1], curl[k], 1.7f - 0.12f * static_cast<float>(k)));
        }
        // The segments are merged before filling because the colour is translucent: filled one by
        // one, their overlapping round ends would show up as brighter beads.
        canvas.Fill(Union(std::move(pieces)), Palette::White.WithAlpha(0.75f));
    }
}

void SoyBottle(Canvas& canvas)
{
    // A squat soy sauce bottle with a red cap: another thing on the mat to jump over.
    Style glass = Thick(Color::Hex("#6b3b2a"));
    glass.fill = VerticalGradient(Color::Hex("#8a4c35"), Color::Hex("#4a2418"), 48.0f, 94.0f);
    // Body and neck overlap between y = 52 and 56 and are drawn as a single union, so the outline
    // runs around both and no line appears where they join.
    canvas.Draw(Union(Box({50.0f, 73.0f}, {18.0f, 21.0f}, 10.0f), Box({50.0f, 48.0f}, {8.0f, 8.0f}, 3.0f)), glass);
    // The cap reaches down to y = 43 while the neck starts at 40, so it has to be drawn after the
    // glass to hide the top of the neck.
    canvas.Draw(Box({50.0f, 37.0f}, {10.0f, 6.0f}, 3.0f), Thick(Palette::Torii));
    canvas.Fill(Box({54.0f, 33.0f}, {2.0f, 3.0f}, 1.0f), Palette::Torii.Shade(-0.25f));
    // The label: a cream band with a brush stroke.
    const Shape label = Box({50.0f, 75.0f}, {15.0f, 9.0f}, 2.0f);
    canvas.Draw(label, Style::Part(Palette::Cream).WithOutline(1.4f).WithoutShading());
    canvas.Fill(Union(Capsule({44.0f, 71.0f}, {56.0f, 70.0f}, 1.8f), Capsule({50.0f, 69.0f}, {49.0f, 81.0f}, 1.8f)),
        Palette::Outline);
    DrawGloss(canvas, {40.0f, 62.0f}, {2.2f, 7.0f}, 0.05f, 0.5f);
}

void PlateStack(Canvas& canvas)
{
    // Three little dishes stacked, each a shade of blue and white.
    const float widths[] = {38.0f, 34.0f, 30.0f};
    // Goes from the bottom dish up, at y = 88, 78 and 68, so each dish covers part of the one
    // below. The second reaches down to 83 and the first begins at 81.5, which leaves no gap
    // between them.
    for (int i = 0; i < 3; ++i) {
        const float y = 88.0f - 10.0f * static_cast<float>(i);
        const float w = widths[i];
        const Shape plate = Union(Ellipse({50.0f, y - 2.0f}, {w, 4.5f}),
            Box({50.0f, y + 1.5f}, {w - 6.0f, 3.5f}, 3.0f));
        Style porcelain = Thick(Palette::White);
        porcelain.fill = VerticalGradient(Palette::White, Color::Hex("#dde8f5"), y - 7.0f, y + 5.0f);
        canvas.Draw(plate, porcelain);
        // A thin ring of glaze 5 units inside the plate's rim, following the same ellipse centre
        // so it keeps the perspective.
        canvas.Fill(Shell(Ellipse({50.0f, y - 2.0f}, {w - 5.0f, 2.8f}), 1.2f), Palette::ShieldDeep.WithAlpha(0.8f));
    }
    DrawGloss(canvas, {36.0f, 64.0f}, {6.0f, 1.5f}, -0.1f, 0.5f);
}

void SeaUrchin(Canvas& canvas)
{
    const Vec2 c{50.0f, 50.0f};
    Style spikes = Thick(Color::Hex("#4b2f7a"));
    spikes.shadeDepth = 5.0f;
    canvas.Draw(Offset(Star(c, 46.0f, 27.0f, 14, 0.1f), 1.0f), spikes);
    // Spikes are 2 Pi / 14, about 0.45 radians, apart. This star is turned 0.22 further than the
    // one behind it, so its shorter tips fall midway between the longer ones. Changing the number
    // of points means changing that difference too.
    canvas.Draw(Offset(Star(c, 40.0f, 25.0f, 14, 0.32f), 0.8f), Style::Part(Color::Hex("#6a44a6")).WithOutline(0.0f));
    Style body = Thick(Color::Hex("#8a5cc8"));
    body.fill = RadialGradient(Color::Hex("#a77ce0"), Color::Hex("#6e46b0"), c + Vec2{-8.0f, -10.0f}, 36.0f);
    canvas.Draw(Circle(c, 28.0f), body);
    DrawFace(canvas, c + Vec2{0.0f, 2.0f}, 1.5f, Eyes::Open, Mouth::Oh);
    // Cross little brows: it floats, and it means it.
    canvas.Fill(Capsule(c + Vec2{-15.0f, -11.0f}, c + Vec2{-5.0f, -7.0f}, 1.6f), Palette::Outline);
    // Mirror image of the left brow. The inner ends sit 4 units lower than the outer ones, and
    // that slant makes the frown.
    canvas.Fill(Capsule(c + Vec2{15.0f, -11.0f}, c + Vec2{5.0f, -7.0f}, 1.6f), Palette::Outline);
    DrawGloss(canvas, c + Vec2{-13.0f, -15.0f}, {6.0f, 3.0f}, -0.7f, 0.5f);
}

void Hole(Canvas& canvas)
{
    // A gap in the bamboo mat, seen from above at a slant: the far wall shows, the near one does not.
    const Vec2 c{50.0f, 25.0f};
    Style rim = Style::Part(Palette::BambooDeep);
    rim.outlineWidth = 2.2f;
    canvas.Draw(Ellipse(c, {46.0f, 21.0f}), rim);
    const Shape pit = Ellipse(c + Vec2{0.0f, 1.0f}, {41.0f, 17.0f});
    canvas.Fill(pit, VerticalGradient(Color::Hex("#7a5238"), Palette::Pit, 9.0f, 30.0f));
    // The floor is the pit's ellipse pushed down and clipped to the pit. It starts at y = 18 while
    // the pit starts at 9, and the crescent left between them is the visible far wall.
    canvas.Fill(Intersect(pit, Ellipse(c + Vec2{0.0f, 7.0f}, {39.0f, 14.0f})),
        VerticalGradient(Palette::Pit.Shade(0.1f), Palette::Pit, 15.0f, 42.0f));
    // Splintered slat ends around the rim.
    for (float x : {18.0f, 34.0f, 50.0f, 66.0f, 82.0f}) {
        // Places each splinter on the far side of an ellipse just inside the rim: x = 50 gives y =
        // 5, x = 18 gives about 10.6. The max keeps the square root defined should an x be moved
        // more than 46 units from the centre.
        const float y = c.y - 20.0f * std::sqrt(std::max(0.0f, 1.0f - std::pow((x - c.x) / 46.0f, 2.0f)));
        canvas.Fill(Triangle({x - 3.5f, y + 1.0f}, {x + 3.5f, y + 1.0f}, {x + 0.5f, y + 6.0f}), Palette::Bamboo);
    }
    canvas.Fill(Shell(Ellipse(c, {46.0f, 21.0f}), 1.2f), Palette::Outline.WithAlpha(0.6f));
}

void FinishGate(Canvas& canvas)
{
    // A shrine gate with a chequered banner: the finish line of every stage.
    Style red = Thick(Palette::Torii);
    for (float x : {22.0f, 78.0f}) {
        canvas.Draw(Polygon({{x - 4.0f, 30.0f}, {x + 4.0f, 30.0f}, {x + 5.0f, 93.0f}, {x - 5.0f, 93.0f}}), red);
        canvas.Draw(Box({x, 92.0f}, {6.5f, 3.0f}, 1.0f), Thick(Palette::Outline.Shade(0.2f)));
    }
    canvas.Draw(Box({50.0f, 42.0f}, {38.0f, 3.2f}, 1.0f), red);
    // A short post bridging the two beams. The upper beam is drawn next and covers its top end.
    canvas.Draw(Box({50.0f, 34.0f}, {3.0f, 5.0f}), red);
    canvas.Draw(Box({50.0f, 27.5f}, {42.0f, 3.2f}, 1.0f), red);
    // The top beam curves up at its ends.
    std::vector<Vec2> beam;
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f * 2.0f - 1.0f;
        // t runs from -1 to 1 across the beam. The fourth power keeps the middle nearly flat and
        // lifts the ends sharply: y is 18 at the centre, 17.6 halfway out and 12 at the tips.
        beam.push_back({50.0f + t * 47.0f, 18.0f - 6.0f * t * t * t * t});
    }
    // Walks back from right to left along the underside, so that the two edges join into one
    // closed outline. Going left to right again would make the polygon cross itself.
    for (int i = 16; i >= 0; --i) {
        const float t = static_cast<float>(i) / 16.0f * 2.0f - 1.0f;
        beam.push_back({50.0f + t * 44.0f, 24.0f - 4.0f * t * t * t * t});
    }
    canvas.Draw(Polygon(std::move(beam)), Thick(Palette::Outline.Shade(0.25f)));
    // The banner.
    const Shape banner = Box({50.0f, 55.0f}, {24.0f, 9.5f}, 1.0f);
    canvas.Draw(banner, Thick(Palette::White).WithoutShading());
    std::vector<Shape> checks;
    // The banner spans 26 to 74 and 45.5 to 64.5, so eight columns are 6 wide and four rows are
    // 4.75 high. The figures in the loop are derived from the banner's box and must change along
    // with it.
    const float size = 48.0f / 8.0f;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 8; ++col) {
            if ((row + col) % 2 == 0) {
                checks.push_back(Box(
                    {26.0f + size * (static_cast<float>(col) + 0.5f), 45.5f + 4.75f * (static_cast<float>(row) + 0.5f)},
                    {size * 0.5f, 2.375f}));
            }
        }
    }
    // Clipping to the banner keeps the corner checks inside its rounded corners.
    canvas.Fill(Intersect(Union(std::move(checks)), banner), Palette::Outline);
    // Two cords that start on the lower beam and end just over the banner's top edge, so the
    // banner appears to hang.
    for (float x : {30.0f, 70.0f}) {
        canvas.Fill(Capsule({x, 43.0f}, {x, 47.0f}, 0.9f), Palette::Outline);
    }
}

void BambooMat(Canvas& canvas)
{
    // Eight slats across one tile; everything that crosses the top or bottom edge is drawn twice, one
    // tile apart, so the texture repeats without a seam both ways.
    canvas.Fill(Box({50.0f, 50.0f}, {60.0f, 60.0f}), Palette::BambooDeep.Shade(-0.35f));
    const float slat = 100.0f / 8.0f;
    for (int i = 0; i < 8; ++i) {
        const float cx = slat * (static_cast<float>(i) + 0.5f);
        const float shade = (i % 3 == 1) ? -0.04f : ((i % 3 == 2) ? 0.03f : 0.0f);
        const Color base = Palette::Bamboo.Shade(shade);
        // Shades the slat as a rounded rod: across is 0 on the centre line and 1 at the slat's
        // share of the tile, and squaring it darkens both sides alike. The drawn half width is
        // 0.44 of the pitch, so the blend stops at about 0.77 and a 1.5 unit gap of dark backing
        // shows between slats.
        const Paint round = [=](Vec2 p) {
            const float across = (p.x - cx) / (slat * 0.5f);
            return Mix(base.Shade(0.18f), Palette::BambooDeep.Shade(shade), across * across);
        };
        canvas.Fill(Box({cx, 50.0f}, {slat * 0.44f, 60.0f}, 0.0f), round);
        // Scatters the joints without random numbers, so the tile comes out the same each time:
        // 17, 54, 91, 28, 65, 2, 39, 76.
        const float node = std::fmod(17.0f + 37.0f * static_cast<float>(i), 100.0f);
        for (float y : {node - 100.0f, node, node + 100.0f}) {
            canvas.Fill(Box({cx, y}, {slat * 0.44f, 1.1f}), Palette::BambooDeep.Shade(-0.12f));
            canvas.Fill(Box({cx, y + 1.6f}, {slat * 0.44f, 0.5f}), Palette::Bamboo.Shade(0.35f));
        }
        // A fine grain line.
        canvas.Fill(Box({cx - slat * 0.18f, 50.0f}, {0.35f, 60.0f}), Palette::BambooDeep.Shade(0.1f).WithAlpha(0.5f));
    }
    // The cord that ties the slats, weaving over each one.
    for (int i = 0; i < 8; ++i) {
        const float cx = slat * (static_cast<float>(i) + 0.5f);
        // Each piece is exactly one slat pitch wide, so the pieces touch, and their rounded ends
        // leave a small notch at each gap that suggests a separate loop per slat.
        canvas.Fill(Box({cx, 50.0f}, {slat * 0.5f, 1.3f}, 0.6f), Palette::Twine);
        canvas.Fill(Box({cx - 1.0f, 49.4f}, {slat * 0.3f, 0.35f}), Palette::Twine.Shade(0.35f));
    }
}

void Sky(Canvas& canvas)
{
    canvas.Fill(Box({50.0f, 50.0f}, {60.0f, 60.0f}),
        ThreeStops(Palette::SkyTop, Palette::SkyMid, Palette::SkyLow, 0.0f, 62.0f, 100.0f));
    // Builds a cloud in proportion to size around a given point. The puffs and the flat base are
    // merged into one shape, so shading follows the whole silhouette and not the single circles.
    auto cloud = [](Vec2 at, float size) {
        return Union({Circle(at + Vec2{-0.5f, 0.0f} * size, 0.42f * size),
            Circle(at + Vec2{0.05f, -0.25f} * size, 0.55f * size), Circle(at + Vec2{0.6f, 0.02f} * size, 0.38f * size),
            Box(at + Vec2{0.05f, 0.2f} * size, {0.95f * size, 0.2f * size}, 0.2f * size)});
    };
    // The period has to equal the sprite's width of 100 units, or a cloud placed across the side
    // edge would not continue on the other side.
    const Shape clouds = RepeatedX(Union({cloud({18.0f, 22.0f}, 13.0f), cloud({62.0f, 40.0f}, 9.0f),
                                       cloud({90.0f, 16.0f}, 7.0f), cloud({40.0f, 62.0f}, 6.0f)}),
        100.0f);
    canvas.Draw(clouds, Distant(Palette::Cloud, 0.1f));
}

void Sun(Canvas& canvas)
{
    const Vec2 c{50.0f, 50.0f};
    // The glow fades to zero alpha at the same radius where the circle ends, so no edge can be
    // seen. It goes first, and rays, disc and face are laid over it.
    canvas.Fill(Circle(c, 48.0f),
        RadialGradient(Palette::GoldLight.WithAlpha(0.55f), Palette::GoldLight.WithAlpha(0.0f), c, 48.0f));
    Style rays = Style::Part(Palette::Gold);
    rays.outline = Palette::GoldDeep;
    rays.outlineWidth = 1.6f;
    canvas.Draw(Offset(Star(c, 44.0f, 33.0f, 12), 1.5f), rays);
    Style disc = Style::Part(RadialGradient(Palette::GoldLight, Palette::Gold, c + Vec2{-8.0f, -10.0f}, 34.0f));
    disc.outline = Palette::GoldDeep;
    disc.outlineWidth = 1.8f;
    canvas.Draw(Circle(c, 28.0f), disc);
    DrawFace(canvas, c + Vec2{0.0f, 2.0f}, 1.8f, Eyes::Happy, Mouth::Smile);
}

void Mountains(Canvas& canvas)
{
    // 400 x 100 units; every curve repeats a whole number of times per tile.
    const float period = 400.0f;
    // A whole number of cycles gives the same height at x and x + 400, which is what closes the
    // seam; 2 cycles repeat every 200 units. A fractional count would leave a step at the tile's
    // edge.
    auto wave = [period](float x, float cycles, float phase) {
        return std::sin(2.0f * Pi * cycles * x / period + phase);
    };
    const Shape far = Terrain(
        [&](float x) {
            // The amplitudes add up to 13, so the ridge stays between y = 39 and 65. The lambda
            // holds wave by reference, so the shape must not outlive this function.
            return 52.0f + 7.0f * wave(x, 2.0f, 0.3f) + 4.0f * wave(x, 5.0f, 1.1f) + 2.0f * wave(x, 11.0f, 2.0f);
        },
        100.0f);
    canvas.Fill(far, VerticalGradient(Palette::MountainFar, Palette::MountainFar.Shade(0.3f), 40.0f, 100.0f));
    // One tall snowy peak per tile.
    const Shape peak = RepeatedX(
        Offset(Polygon({{60.0f, 100.0f}, {128.0f, 22.0f}, {148.0f, 22.0f}, {216.0f, 100.0f}}), 2.0f), period);
    canvas.Draw(peak, Distant(Palette::MountainFar.Shade(-0.05f), 0.15f));
    const Shape snow = RepeatedX(
        Polygon({{112.0f, 41.0f}, {128.0f, 22.0f}, {148.0f, 22.0f}, {164.0f, 41.0f}, {156.0f, 38.0f}, {148.0f, 43.0f},
            {138.0f, 37.0f}, {128.0f, 43.0f}, {120.0f, 38.0f}}),
        period);
    // The cap follows the slopes of the peak but grows by 1.5 where the peak grew by 2, leaving a
    // sliver of rock around it. The zigzag of lower points is the ragged snow line.
    canvas.Draw(Offset(snow, 1.5f), Distant(Palette::Snow, 0.1f));
    const Shape near = Terrain([&](float x) { return 72.0f + 6.0f * wave(x, 3.0f, 2.2f) + 3.0f * wave(x, 7.0f, 0.4f); },
        100.0f);
    canvas.Fill(near, VerticalGradient(Palette::MountainNear, Palette::MountainNear.Shade(0.25f), 60.0f, 100.0f));
    // Haze at the foot of the hills, so the layer fades into the one in front.
    canvas.Fill(Box({200.0f, 95.0f}, {210.0f, 10.0f}),
        VerticalGradient(Palette::SkyLow.WithAlpha(0.0f), Palette::SkyLow.WithAlpha(0.7f), 85.0f, 100.0f));
}

void NearGround(Canvas& canvas)
{
    const float period = 400.0f;
    Style leaf = Style::Part(Palette::Bush);
    leaf.outline = Palette::BushDeep.Shade(-0.35f);
    leaf.outlineWidth = 1.2f;
    leaf.shade = 0.25f;
    // Blossom trees behind the bushes.
    for (float x : {70.0f, 265.0f}) {
        // The trees are not repeated, unlike the bushes. Their crowns span 44 to 98 and 239 to
        // 293, well within the 400 unit tile; one moved onto the seam would be cut off unless
        // wrapped in RepeatedX.
        const Shape trunk = Union(
            {Capsule({x, 98.0f}, {x + 2.0f, 62.0f}, 3.0f), Capsule({x + 1.0f, 72.0f}, {x - 12.0f, 56.0f}, 1.8f),
                Capsule({x + 1.5f, 68.0f}, {x + 14.0f, 54.0f}, 1.8f)});
        Style bark = Style::Part(Palette::Bark);
        bark.outline = Palette::Bark.Shade(-0.5f);
        bark.outlineWidth = 1.0f;
        canvas.Draw(trunk, bark);
        // Drawn after the trunk so that the crown hides the branch tips, which end inside its
        // outer circles.
        const Shape crown = Union({Circle({x - 14.0f, 50.0f}, 12.0f), Circle({x + 2.0f, 42.0f}, 15.0f),
            Circle({x + 17.0f, 50.0f}, 11.0f), Circle({x + 2.0f, 55.0f}, 11.0f), Circle({x - 6.0f, 36.0f}, 9.0f)});
        Style blossom = Style::Part(Palette::Blossom);
        blossom.outline = Palette::Blossom.Shade(-0.35f);
        blossom.outlineWidth = 1.2f;
        canvas.Draw(crown, blossom);
        std::vector<Shape> petals;
        for (int i = 0; i < 14; ++i) {
            // 2.4 radians is close to the golden angle, so successive petals spread around the
            // spiral instead of lining up in spokes. The spiral widens from 6 to 19 units sideways
            // but only from 4 to 11.8 vertically.
            const float a = static_cast<float>(i) * 2.4f;
            petals.push_back(Circle({x + 2.0f + std::cos(a) * (6.0f + static_cast<float>(i)),
                                        46.0f + std::sin(a) * (4.0f + 0.6f * static_cast<float>(i))},
                1.3f));
        }
        canvas.Fill(Intersect(Union(std::move(petals)), crown), Palette::White.WithAlpha(0.8f));
    }
    std::vector<Shape> bushes;
    const float radii[] = {13.0f, 9.0f, 15.0f, 10.0f, 12.0f, 8.0f, 14.0f, 11.0f, 9.0f, 13.0f};
    for (int i = 0; i < 10; ++i) {
        const float x = 20.0f + 40.0f * static_cast<float>(i);
        bushes.push_back(Circle({x, 92.0f - radii[i] * 0.4f}, radii[i]));
        // Smaller bushes fill the gaps, borrowing a radius three places further on, modulo 10, so
        // they do not mirror their neighbour: the first gets 10 * 0.7 = 7. The last sits at x =
        // 398 with radius 10.5 and crosses the seam, so the repeat below is needed to finish it at
        // the left edge.
        bushes.push_back(Circle({x + 18.0f, 95.0f}, radii[(i + 3) % 10] * 0.7f));
    }
    // A solid strip along the foot closes what is left between the circles and hides the base of
    // the trunks. It overshoots the tile by 10 units on both sides.
    bushes.push_back(Box({200.0f, 97.0f}, {210.0f, 5.0f}));
    canvas.Draw(RepeatedX(Union(std::move(bushes)), period), leaf);
    // Dots of light on the leaves.
    std::vector<Shape> glints;
    for (int i = 0; i < 10; ++i) {
        const float x = 14.0f + 40.0f * static_cast<float>(i);
        glints.push_back(Ellipse({x, 84.0f - radii[i] * 0.4f}, {3.5f, 1.6f}));
    }
    canvas.Fill(RepeatedX(Union(std::move(glints)), period), Palette::Bush.Shade(0.35f));
}

} // namespace

// Returns a fresh list by value on every call. Tiled sprites are held in a local first so their
// tile mode can be set, and that mode has to match what the painter makes seamless: the mat in
// both directions, the sky, hills and near layer only sideways.
std::vector<SpriteRecipe> SceneSprites()
{
    std::vector<SpriteRecipe> sprites;
    sprites.push_back(Scene("obstacle", 256, 256, 100.0f, {0.5f, 0.06f}, Teacup));
    sprites.push_back(Scene("obstacle_soy", 256, 256, 100.0f, {0.5f, 0.06f}, SoyBottle));
    sprites.push_back(Scene("obstacle_plates", 256, 256, 100.0f, {0.5f, 0.06f}, PlateStack));
    sprites.push_back(Scene("obstacle_floating", 256, 256, 100.0f, {0.5f, 0.5f}, SeaUrchin));
    sprites.push_back(Scene("hole", 256, 128, 100.0f, {0.5f, 0.5f}, Hole));
    sprites.push_back(Scene("finish_line", 256, 256, 100.0f, {0.5f, 0.05f}, FinishGate));
    SpriteRecipe lane = Scene("lane", 256, 256, 100.0f, {0.5f, 0.5f}, BambooMat);
    lane.tiles = TileMode::Both;
    sprites.push_back(std::move(lane));
    SpriteRecipe sky = Scene("bg_sky", 512, 512, 100.0f, {0.5f, 0.0f}, Sky);
    sky.tiles = TileMode::Horizontal;
    sprites.push_back(std::move(sky));
    sprites.push_back(Scene("bg_sun", 256, 256, 100.0f, {0.5f, 0.5f}, Sun));
    // The 400 unit width must equal the period inside the painter. At 1024 pixels this still gives
    // 2.56 pixels per unit, the same as a 256 pixel sprite 100 units wide.
    SpriteRecipe hills = Scene("bg_hills", 1024, 256, 400.0f, {0.5f, 0.0f}, Mountains);
    hills.tiles = TileMode::Horizontal;
    sprites.push_back(std::move(hills));
    SpriteRecipe near = Scene("bg_near", 1024, 256, 400.0f, {0.5f, 0.0f}, NearGround);
    near.tiles = TileMode::Horizontal;
    sprites.push_back(std::move(near));
    return sprites;
}

} // namespace Tools::AssetGenerator
