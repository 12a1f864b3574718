/*
 * Builds the recipes for the interface art: panels, buttons, toggles, icons and the picture for
 * missing sprites. Building the list draws nothing; each recipe holds a callable that paints on a
 * Canvas when it is run. Ui recipes count in pixels while Icon recipes use 100 units across 128
 * pixels, so coordinates cannot move between the two without rescaling. Glyph icons go through
 * DrawGlyph, whereas coins, gems and hearts come from shared drawing helpers. Within a drawing,
 * later calls paint over earlier ones, so their order matters.
 */
#include "asset_generator/DrawingKit.h"
#include "asset_generator/Palette.h"
#include "asset_generator/Sprites.h"

#include <cmath>

namespace Tools::AssetGenerator {

namespace {

// Interface sprites are drawn in pixel units, so their 9-slice borders are plain pixel counts.
SpriteRecipe Ui(std::string name, int width, int height, std::function<void(Canvas&)> draw,
    std::optional<SpriteBorder> border = {})
{
    // Setting unitsWide to the pixel width makes one drawing unit one pixel.
    SpriteRecipe recipe;
    recipe.name = std::move(name);
    recipe.width = width;
    recipe.height = height;
    recipe.unitsWide = static_cast<float>(width);
    recipe.border = border;
    recipe.draw = std::move(draw);
    return recipe;
}

// Icons are drawn in a 100-unit box like the game sprites.
SpriteRecipe Icon(std::string name, std::function<void(Canvas&)> draw)
{
    // One unit is 1.28 pixels here, so a 4.5-unit outline is 5.76 pixels wide. The "icon_" prefix
    // keeps names such as "icon_coin" apart from the item sprite "coin".
    SpriteRecipe recipe;
    recipe.name = "icon_" + name;
    recipe.width = 128;
    recipe.height = 128;
    recipe.unitsWide = 100.0f;
    recipe.draw = std::move(draw);
    return recipe;
}

Style Glyph(Color color = Palette::White)
{
    Style style = Style::Part(color);
    style.outlineWidth = 4.5f;
    style.shade = 0.14f;
    style.shadeDepth = 6.0f;
    return style;
}

// A white glyph with the house outline and a soft shadow under it, readable on any background.
void DrawGlyph(Canvas& canvas, const Shape& shape, Color color = Palette::White)
{
    // The 4.5 repeats the outline width set in Glyph, so the shadow belongs to the outlined
    // silhouette; change both together. The shadow comes first because the glyph has to cover it.
    canvas.DropShadow(Offset(shape, 4.5f), {0.0f, 3.0f}, 2.5f, Palette::Outline.WithAlpha(0.3f));
    canvas.Draw(shape, Glyph(color));
}

// The body spans 6 to 122, which leaves room for the 5-pixel outline. Its 26-pixel corners end 32
// pixels from the edge and those of the inner line end at 34, both inside the 44-pixel border set
// in InterfaceSprites, so stretching the middle never bends a curve. Larger radii need a larger
// border.
void Panel(Canvas& canvas)
{
    Style body = Style::Part(VerticalGradient(Palette::Cream, Palette::Cream.Shade(-0.03f), 0.0f, 128.0f));
    body.outlineWidth = 5.0f;
    body.shadeDepth = 9.0f;
    body.shade = 0.18f;
    canvas.Draw(Box({64.0f, 64.0f}, {58.0f, 58.0f}, 26.0f), body);
    canvas.Fill(Shell(Box({64.0f, 64.0f}, {47.0f, 47.0f}, 17.0f), 3.0f), Palette::CreamDeep);
}

void PanelInset(Canvas& canvas)
{
    // The edge lies 4 pixels in and the radius is 22, so the corner curves end at 26, inside the
    // 34-pixel border this sprite gets.
    const Shape box = Box({64.0f, 64.0f}, {60.0f, 60.0f}, 22.0f);
    Style body = Style::Part(Color::Hex("#f6e2c0"));
    body.outline = Color::Hex("#d9b98a");
    body.outlineWidth = 3.0f;
    body.shade = 0.0f;
    body.rimLight = 0.0f;
    canvas.Draw(box, body);
    // An inner shadow along the top edge makes it read as sunk into the panel.
    canvas.Fill(Subtract(box, Translated(box, {0.0f, 7.0f})), Palette::Outline.WithAlpha(0.12f));
}

// Draws a fixed lip with a face on top, and a press moves only the face. The lip reaches down to y
// = 122; the face ends at 106 normally and at 114 when pressed, so the visible lip shrinks from 16
// to 8 pixels while the outer silhouette stays put.
void Button(Canvas& canvas, Color face, Color deep, bool pressed)
{
    const float lift = pressed ? 8.0f : 0.0f;
    Style lip = Style::Part(deep);
    lip.outlineWidth = 5.0f;
    lip.shade = 0.1f;
    lip.rimLight = 0.0f;
    canvas.Draw(Box({128.0f, 70.0f}, {121.0f, 52.0f}, 32.0f), lip);
    // The gradient runs from the face's top edge to its bottom edge, 14 to 106, and moves with
    // lift so the colours stay fixed to the face. Pressing also darkens both ends.
    Style top = Style::Part(VerticalGradient(face.Shade(pressed ? 0.05f : 0.22f), face.Shade(pressed ? -0.08f : 0.0f),
        14.0f + lift, 106.0f + lift));
    top.outlineWidth = 0.0f;
    top.shade = 0.0f;
    top.rimLight = 0.25f;
    top.rimDepth = 4.0f;
    canvas.Draw(Box({128.0f, 60.0f + lift}, {117.0f, 46.0f}, 30.0f), top);
    // The highlight's end points lie 46 pixels from either side, within the 48-pixel border, so
    // only its straight part is stretched.
    if (!pressed) {
        canvas.Fill(Capsule({46.0f, 30.0f}, {210.0f, 30.0f}, 6.0f), Palette::White.WithAlpha(0.35f));
    }
}

// The round counterpart of Button: the lip stays and the face sinks by 6. The lip ends at y = 124
// and the face at 111 or 117, leaving 13 or 7 pixels visible. A circle cannot be stretched without
// turning oval, so these sprites get no border.
void RoundButton(Canvas& canvas, Color face, Color deep, bool pressed)
{
    const float lift = pressed ? 6.0f : 0.0f;
    Style lip = Style::Part(deep);
    lip.outlineWidth = 5.0f;
    lip.shade = 0.1f;
    lip.rimLight = 0.0f;
    canvas.Draw(Circle({64.0f, 68.0f}, 56.0f), lip);
    Style top = Style::Part(VerticalGradient(face.Shade(pressed ? 0.05f : 0.22f), face.Shade(pressed ? -0.08f : 0.0f),
        10.0f + lift, 110.0f + lift));
    top.outlineWidth = 0.0f;
    top.shade = 0.0f;
    top.rimLight = 0.25f;
    top.rimDepth = 4.0f;
    canvas.Draw(Circle({64.0f, 60.0f + lift}, 51.0f), top);
    if (!pressed) {
        DrawGloss(canvas, {44.0f, 30.0f}, {18.0f, 7.0f}, -0.5f, 0.35f);
    }
}

void Toggle(Canvas& canvas, bool on)
{
    Style track = Style::Part(on ? Palette::Green : Color::Hex("#cdbcc8"));
    track.outlineWidth = 4.0f;
    // The corner radius equals the half height, which makes the ends full half circles.
    canvas.Draw(Box({64.0f, 32.0f}, {58.0f, 26.0f}, 26.0f), track);
    // Taking away the same track moved down by 5 leaves a thin crescent under the top edge, so the
    // knob appears to run in a groove.
    canvas.Fill(Subtract(Box({64.0f, 32.0f}, {58.0f, 26.0f}, 26.0f),
                    Translated(Box({64.0f, 32.0f}, {58.0f, 26.0f}, 26.0f), {0.0f, 5.0f})),
        Palette::Outline.WithAlpha(0.15f));
    Style knob = Style::Part(Palette::White);
    knob.outlineWidth = 4.0f;
    knob.shadeDepth = 6.0f;
    // Both positions are 26 from the middle and 32 from the nearer end of the track, so the two
    // states mirror each other.
    const Vec2 at{on ? 90.0f : 38.0f, 31.0f};
    canvas.DropShadow(Circle(at, 20.0f), {0.0f, 3.0f}, 2.0f, Palette::Outline.WithAlpha(0.25f));
    canvas.Draw(Circle(at, 19.0f), knob);
}

Shape Gear()
{
    const Vec2 c{50.0f, 50.0f};
    std::vector<Shape> teeth{Circle(c, 27.0f)};
    for (int i = 0; i < 8; ++i) {
        // Each tooth reaches from 22 to 40 units from the centre, while the disc has radius 27.
        // The overlap of 5 joins them without a gap, and eight steps of Pi / 4 close the circle.
        teeth.push_back(Rotated(Box({50.0f, 19.0f}, {7.5f, 9.0f}, 2.5f), static_cast<float>(i) * Pi / 4.0f, c));
    }
    // The hole is cut after everything is joined; cutting it from one part alone could let another
    // fill it again.
    return Subtract(Union(std::move(teeth)), Circle(c, 10.0f));
}

// The second note is the first moved by {34, -8}: head 35 to 69 and 73 to 65, stem 43 to 77. The
// beam climbs by the same 8, so it meets both stems alike; shift all three together.
Shape Notes()
{
    return Union({Rotated(Ellipse({35.0f, 73.0f}, {10.0f, 7.5f}), -0.35f, {35.0f, 73.0f}),
        Rotated(Ellipse({69.0f, 65.0f}, {10.0f, 7.5f}), -0.35f, {69.0f, 65.0f}),
        Capsule({43.0f, 70.0f}, {43.0f, 30.0f}, 3.5f), Capsule({77.0f, 62.0f}, {77.0f, 22.0f}, 3.5f),
        Offset(Polygon({{43.0f, 26.0f}, {77.0f, 18.0f}, {77.0f, 29.0f}, {43.0f, 37.0f}}), 1.0f)});
}

Shape Speaker()
{
    // The box ends at x = 33 and the cone starts at 30, so they overlap and merge into one
    // outline.
    return Union(Box({24.0f, 50.0f}, {9.0f, 12.0f}, 2.0f),
        Offset(Polygon({{30.0f, 38.0f}, {50.0f, 22.0f}, {50.0f, 78.0f}, {30.0f, 62.0f}}), 2.0f));
}

// Drawn as a glyph of its own on top of the icon, so its outline separates it from the shape
// underneath.
void Slash(Canvas& canvas) { canvas.Draw(Capsule({20.0f, 20.0f}, {80.0f, 80.0f}, 5.0f), Glyph(Palette::Heart)); }

// An overload beside the vector product of the same name; the parameter types tell them apart. The
// reach is measured along each axis, so an arm runs about 1.41 times that far from the centre.
Shape Cross(Vec2 c, float reach, float thickness)
{
    return Union(Capsule(c + Vec2{-reach, -reach}, c + Vec2{reach, reach}, thickness),
        Capsule(c + Vec2{reach, -reach}, c + Vec2{-reach, reach}, thickness));
}

void Placeholder(Canvas& canvas)
{
    // Loud on purpose: a missing sprite must be noticed, not mistaken for art.
    const Shape box = Box({50.0f, 50.0f}, {45.0f, 45.0f}, 12.0f);
    // Cells are 15 units wide and coloured by the parity of column plus row: {20, 5} gives 1 + 0,
    // the second colour, and {20, 20} gives 2, the first. Rounding with floor keeps the cells on
    // both sides of zero separate, which a plain cast would merge.
    const Paint checker = [](Vec2 p) {
        const int cell = static_cast<int>(std::floor(p.x / 15.0f)) + static_cast<int>(std::floor(p.y / 15.0f));
        return (cell % 2 == 0) ? Color::Hex("#ff3fd2") : Color::Hex("#8a2be2");
    };
    Style style = Style::Part(checker);
    style.outlineWidth = 4.0f;
    canvas.Draw(box, style);
    // The arc starts at the left, passes over the top and ends at the bottom, at {50, 52}, exactly
    // where the stem begins.
    const Shape question = Union({Arc({50.0f, 38.0f}, 14.0f, Pi, 2.5f * Pi, 9.0f),
        Capsule({50.0f, 52.0f}, {50.0f, 60.0f}, 4.5f), Circle({50.0f, 75.0f}, 6.0f)});
    DrawGlyph(canvas, question);
}

} // namespace

std::vector<SpriteRecipe> InterfaceSprites()
{
    std::vector<SpriteRecipe> sprites;
    sprites.push_back(Ui("panel", 128, 128, Panel, SpriteBorder{44, 44, 44, 44}));
    sprites.push_back(Ui("panel_inset", 128, 128, PanelInset, SpriteBorder{34, 34, 34, 34}));
    // Shared by both colours and both states, so swapping the sprite on a press leaves the slices
    // where they were.
    const SpriteBorder buttonBorder{48, 54, 48, 48};
    sprites.push_back(Ui(
        "button_normal", 256, 128, [](Canvas& c) { Button(c, Palette::Orange, Palette::OrangeDeep, false); },
        buttonBorder));
    sprites.push_back(Ui(
        "button_pressed", 256, 128, [](Canvas& c) { Button(c, Palette::Orange, Palette::OrangeDeep, true); },
        buttonBorder));
    sprites.push_back(Ui(
        "button_green_normal", 256, 128, [](Canvas& c) { Button(c, Palette::Green, Palette::GreenDeep, false); },
        buttonBorder));
    sprites.push_back(Ui(
        "button_green_pressed", 256, 128, [](Canvas& c) { Button(c, Palette::Green, Palette::GreenDeep, true); },
        buttonBorder));
    sprites.push_back(Ui("button_round_normal", 128, 128,
        [](Canvas& c) { RoundButton(c, Palette::Shield, Palette::ShieldDeep, false); }));
    sprites.push_back(Ui("button_round_pressed", 128, 128,
        [](Canvas& c) { RoundButton(c, Palette::Shield, Palette::ShieldDeep, true); }));
    sprites.push_back(Ui("toggle_on", 128, 64, [](Canvas& c) { Toggle(c, true); }));
    sprites.push_back(Ui("toggle_off", 128, 64, [](Canvas& c) { Toggle(c, false); }));

    // The corner x values average 51.3, so the triangle's weight, not its bounding box, sits at
    // the middle of the icon.
    sprites.push_back(Icon("play", [](Canvas& c) {
        DrawGlyph(c, Offset(Triangle({38.0f, 26.0f}, {38.0f, 74.0f}, {78.0f, 50.0f}), 5.0f));
    }));
    sprites.push_back(Icon("settings", [](Canvas& c) { DrawGlyph(c, Gear()); }));
    // The handle's ends at y = 37 dip just below the bag's top edge at 36, so the two become one
    // outlined shape.
    sprites.push_back(Icon("shop", [](Canvas& c) {
        DrawGlyph(c, Union(Box({50.0f, 60.0f}, {28.0f, 24.0f}, 6.0f), Arc({50.0f, 37.0f}, 13.0f, Pi, 2.0f * Pi, 6.0f)));
        DrawCoin(c, {50.0f, 62.0f}, 12.0f);
    }));
    sprites.push_back(Icon("close", [](Canvas& c) { DrawGlyph(c, Cross({50.0f, 50.0f}, 21.0f, 8.0f)); }));
    sprites.push_back(Icon("music", [](Canvas& c) { DrawGlyph(c, Notes()); }));
    sprites.push_back(Icon("music_off", [](Canvas& c) {
        DrawGlyph(c, Notes());
        Slash(c);
    }));
    sprites.push_back(Icon("sound", [](Canvas& c) {
        DrawGlyph(c,
            Union({Speaker(), Arc({52.0f, 50.0f}, 14.0f, -Pi / 4.0f, Pi / 4.0f, 6.0f),
                Arc({52.0f, 50.0f}, 27.0f, -Pi / 3.5f, Pi / 3.5f, 6.0f)}));
    }));
    sprites.push_back(Icon("sound_off", [](Canvas& c) {
        DrawGlyph(c, Union(Speaker(), Cross({72.0f, 50.0f}, 9.0f, 4.0f)));
    }));
    sprites.push_back(Icon("coin", [](Canvas& c) { DrawCoin(c, {50.0f, 50.0f}, 42.0f); }));
    sprites.push_back(Icon("gem", [](Canvas& c) { DrawGem(c, {50.0f, 52.0f}, 42.0f); }));
    // Full and empty share centre and size, so replacing one with the other does not make the
    // heart jump.
    sprites.push_back(Icon("heart_full", [](Canvas& c) { DrawHeart(c, {50.0f, 52.0f}, 84.0f, true); }));
    sprites.push_back(Icon("heart_empty", [](Canvas& c) { DrawHeart(c, {50.0f, 52.0f}, 84.0f, false); }));
    // The bars stand on a common base: 72 + 16, 64 + 24 and 77 + 11 are all 88. Neighbours overlap
    // by one unit, so they merge into a single podium.
    sprites.push_back(Icon("leaderboard", [](Canvas& c) {
        DrawGlyph(c,
            Union({Box({27.0f, 72.0f}, {12.0f, 16.0f}, 2.0f), Box({50.0f, 64.0f}, {12.0f, 24.0f}, 2.0f),
                Box({73.0f, 77.0f}, {12.0f, 11.0f}, 2.0f)}));
        Style star = Glyph(Palette::Gold);
        star.outlineWidth = 3.5f;
        c.Draw(Offset(Star({50.0f, 22.0f}, 14.0f, 6.5f, 5), 1.0f), star);
    }));
    sprites.push_back(Icon("video_ad", [](Canvas& c) {
        DrawGlyph(c, Box({50.0f, 52.0f}, {38.0f, 28.0f}, 9.0f));
        c.Draw(Offset(Triangle({42.0f, 39.0f}, {42.0f, 65.0f}, {64.0f, 52.0f}), 2.5f),
            Glyph(Palette::Heart).WithOutline(0.0f));
    }));
    sprites.push_back(Icon("revive", [](Canvas& c) {
        const Vec2 center{50.0f, 52.0f};
        // The arc begins just past the top and stops one radian short of a full turn. That gap is
        // where the arrowhead goes.
        const float start = -Pi / 2.0f + 0.35f;
        const float end = start + 2.0f * Pi - 1.0f;
        const Vec2 tip = center + Vec2{std::cos(end), std::sin(end)} * 32.0f;
        // The tangent in the direction of growing angle, clockwise on screen; with the outward
        // direction it makes the arrowhead follow the arc's end.
        const Vec2 along = Vec2{-std::sin(end), std::cos(end)};
        const Vec2 out = Vec2{std::cos(end), std::sin(end)};
        const Shape arrow = Offset(Triangle(tip + out * 11.0f, tip - out * 11.0f, tip + along * 13.0f), 1.5f);
        DrawGlyph(c, Union(Arc(center, 32.0f, start, end, 8.0f), arrow));
        DrawHeart(c, center + Vec2{0.0f, 1.0f}, 36.0f, true);
    }));
    // The shackle is the upper half of a ring ending at y = 42, where the body's top edge lies.
    // The body is drawn afterwards and covers the joint.
    sprites.push_back(Icon("lock", [](Canvas& c) {
        DrawGlyph(c, Union(Arc({50.0f, 42.0f}, 15.0f, Pi, 2.0f * Pi, 7.0f), Box({50.0f, 42.0f}, {15.0f, 3.0f})));
        c.Draw(Box({50.0f, 62.0f}, {25.0f, 20.0f}, 5.0f), Glyph(Palette::Gold));
        c.Fill(Union(Circle({50.0f, 59.0f}, 4.5f), Capsule({50.0f, 60.0f}, {50.0f, 70.0f}, 2.2f)), Palette::Outline);
    }));
    // Both strokes share the point {43, 69}, so their round ends form a smooth elbow.
    sprites.push_back(Icon("check", [](Canvas& c) {
        DrawGlyph(c,
            Union(Capsule({26.0f, 52.0f}, {43.0f, 69.0f}, 8.0f), Capsule({43.0f, 69.0f}, {75.0f, 31.0f}, 8.0f)),
            Palette::Green);
    }));
    sprites.push_back(Icon("back", [](Canvas& c) {
        DrawGlyph(c,
            Union(Capsule({30.0f, 50.0f}, {74.0f, 50.0f}, 8.0f),
                Union(Capsule({30.0f, 50.0f}, {50.0f, 30.0f}, 8.0f), Capsule({30.0f, 50.0f}, {50.0f, 70.0f}, 8.0f))));
    }));
    // Chevrons for the runner's row buttons.
    sprites.push_back(Icon("arrow_up", [](Canvas& c) {
        DrawGlyph(c,
            Union(Capsule({27.0f, 62.0f}, {50.0f, 38.0f}, 9.0f), Capsule({50.0f, 38.0f}, {73.0f, 62.0f}, 9.0f)));
    }));
    // The upward chevron mirrored about y = 50, with 62 and 38 swapped; keep the two in step.
    sprites.push_back(Icon("arrow_down", [](Canvas& c) {
        DrawGlyph(c,
            Union(Capsule({27.0f, 38.0f}, {50.0f, 62.0f}, 9.0f), Capsule({50.0f, 62.0f}, {73.0f, 38.0f}, 9.0f)));
    }));
    sprites.push_back(Icon("plus", [](Canvas& c) {
        DrawGlyph(c,
            Union(Capsule({50.0f, 26.0f}, {50.0f, 74.0f}, 8.0f), Capsule({26.0f, 50.0f}, {74.0f, 50.0f}, 8.0f)),
            Palette::Green);
    }));

    // Icon is used for its size and units only. The prefixed name it builds is replaced by the
    // exact PlaceholderSprite name.
    SpriteRecipe placeholder = Icon("", Placeholder);
    placeholder.name = PlaceholderSprite;
    sprites.push_back(std::move(placeholder));
    return sprites;
}

} // namespace Tools::AssetGenerator
