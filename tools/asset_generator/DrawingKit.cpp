/*
 * Builds small reusable motifs by stacking filled shapes on a Canvas. Positions are offsets from
 * the centre, scaled by the size the caller passes, and y grows downwards: eyes sit at -2.5, the
 * mouth at +3.5. The functions keep no state of their own, but the order of calls matters, because
 * later shapes cover earlier ones. Coins and full hearts get their highlight from DrawGloss, and
 * the gem gets its sparkle from Twinkle.
 */
#include "asset_generator/DrawingKit.h"

#include "asset_generator/Palette.h"

namespace Tools::AssetGenerator {

void DrawFace(Canvas& canvas, Vec2 center, float size, Eyes eyes, Mouth mouth)
{
    const float s = size;
    const Vec2 leftEye = center + Vec2{-6.5f, -2.5f} * s;
    const Vec2 rightEye = center + Vec2{6.5f, -2.5f} * s;
    // Blush sits under the eyes, a little outwards.
    for (Vec2 eye : {leftEye, rightEye}) {
        const float side = eye.x < center.x ? -1.0f : 1.0f;
        // At size 1 the blush lands 10.3 units to the side (6.5 + 3.8) and at +3.5 (-2.5 + 6.0),
        // level with the mouth.
        canvas.Fill(Ellipse(eye + Vec2{side * 3.8f, 6.0f} * s, Vec2{3.6f, 2.2f} * s), Palette::Blush.WithAlpha(0.55f));
    }
    for (Vec2 eye : {leftEye, rightEye}) {
        switch (eyes) {
        case Eyes::Open:
            canvas.Fill(Ellipse(eye, Vec2{2.5f, 3.4f} * s), Palette::Outline);
            canvas.Fill(Circle(eye + Vec2{-0.8f, -1.3f} * s, 1.05f * s), Palette::White);
            break;
        case Eyes::Wide:
            canvas.Fill(Circle(eye, 3.8f * s), Palette::Outline);
            canvas.Fill(Circle(eye, 2.7f * s), Palette::White);
            canvas.Fill(Circle(eye + Vec2{0.6f, 0.3f} * s, 1.5f * s), Palette::Outline);
            break;
        case Eyes::Happy:
            // This arc is centred on 1.5 Pi and the smile's on 0.5 Pi, opposite sides of the
            // circle, so the eyes arch up while the mouth curves down.
            canvas.Fill(Arc(eye + Vec2{0.0f, 1.5f} * s, 2.8f * s, Pi * 1.1f, Pi * 1.9f, 1.5f * s), Palette::Outline);
            break;
        case Eyes::Crossed: {
            const Vec2 a{2.4f * s, 2.4f * s};
            const Vec2 b{2.4f * s, -2.4f * s};
            // Both strokes are joined and filled once, so soft edges are not blended twice where
            // they cross.
            canvas.Fill(Union(Capsule(eye - a, eye + a, 0.85f * s), Capsule(eye - b, eye + b, 0.85f * s)),
                Palette::Outline);
            break;
        }
        }
    }
    const Vec2 mouthAt = center + Vec2{0.0f, 3.5f} * s;
    switch (mouth) {
    case Mouth::Smile: canvas.Fill(Arc(mouthAt, 2.6f * s, Pi * 0.15f, Pi * 0.85f, 1.3f * s), Palette::Outline); break;
    case Mouth::Open: {
        const Shape open = Intersect(Circle(mouthAt, 3.2f * s),
            HalfPlane(mouthAt + Vec2{0.0f, -0.4f * s}, {0.0f, -1.0f}));
        canvas.Fill(open, Palette::Outline);
        // The circle reaches 4.9 units below the mouth's centre (3.0 + 1.9) but the mouth only
        // 3.2, so it is clipped to the mouth's shape.
        canvas.Fill(Intersect(open, Circle(mouthAt + Vec2{0.0f, 3.0f} * s, 1.9f * s)), Palette::Blush);
        break;
    }
    case Mouth::Oh: canvas.Fill(Ellipse(mouthAt + Vec2{0.0f, 0.8f} * s, Vec2{1.8f, 2.4f} * s), Palette::Outline); break;
    }
}

Shape Twinkle(Vec2 center, float radius) { return Offset(Star(center, radius, radius * 0.28f, 4), radius * 0.05f); }

void DrawGloss(Canvas& canvas, Vec2 center, Vec2 radii, float rotation, float opacity)
{
    canvas.Fill(Rotated(Ellipse(center, radii), rotation, center), Palette::White.WithAlpha(opacity));
}

void DrawCoin(Canvas& canvas, Vec2 center, float radius)
{
    const float r = radius;
    canvas.Draw(Circle(center, r), Style::Part(Palette::GoldDeep).WithOutline(r * 0.06f));
    Style face = Style::Part(
        RadialGradient(Palette::GoldLight, Palette::Gold, center + Vec2{-0.3f, -0.35f} * r, r * 1.1f));
    face.outline = Palette::GoldDeep.Shade(-0.25f);
    face.outlineWidth = r * 0.035f;
    face.shadeDepth = r * 0.12f;
    // Shifted 0.05 r towards the light, the face reaches 0.83 r at most, so the darker rim shows
    // all round and is widest at the lower right.
    canvas.Draw(Circle(center + Vec2{-0.03f, -0.04f} * r, r * 0.78f), face);
    Style star = Style::Part(Palette::GoldDeep);
    star.outlineWidth = 0.0f;
    star.shade = 0.0f;
    star.rimLight = 0.0f;
    // The dark star goes first; the paler one is smaller and moved to the upper left, which leaves
    // a dark edge that makes the star look raised.
    canvas.Draw(Offset(Star(center + Vec2{0.0f, 0.02f} * r, r * 0.42f, r * 0.19f, 5), r * 0.04f), star);
    canvas.Fill(Offset(Star(center + Vec2{-0.025f, -0.01f} * r, r * 0.38f, r * 0.16f, 5), r * 0.03f),
        Palette::GoldLight);
    DrawGloss(canvas, center + Vec2{-0.42f, -0.45f} * r, Vec2{0.2f, 0.1f} * r, -0.75f, 0.8f);
}

void DrawGem(Canvas& canvas, Vec2 center, float halfSize)
{
    const float h = halfSize;
    // With halfSize 50, at(0.95, -0.2) lies 47.5 units right of the centre and 10 above it.
    auto at = [&](float x, float y) { return center + Vec2{x, y} * h; };
    const std::vector<Vec2> outline{at(-0.45f, -0.7f), at(0.45f, -0.7f), at(0.95f, -0.2f), at(0.0f, 0.92f),
        at(-0.95f, -0.2f)};
    Style body = Style::Part(Palette::Wasabi);
    body.outlineWidth = h * 0.07f;
    canvas.Draw(Polygon(outline), body);
    // Facets: a light table, darker pavilion sides.
    canvas.Fill(Polygon({at(-0.45f, -0.7f), at(0.45f, -0.7f), at(0.3f, -0.2f), at(-0.3f, -0.2f)}),
        Palette::WasabiLight);
    canvas.Fill(Polygon({at(-0.95f, -0.2f), at(-0.3f, -0.2f), at(0.0f, 0.92f)}), Palette::Wasabi.Shade(0.15f));
    canvas.Fill(Polygon({at(0.95f, -0.2f), at(0.3f, -0.2f), at(0.0f, 0.92f)}), Palette::WasabiDeep);
    canvas.Fill(Polygon({at(0.45f, -0.7f), at(0.95f, -0.2f), at(0.3f, -0.2f)}), Palette::Wasabi.Shade(-0.1f));
    canvas.Fill(Polygon({at(-0.45f, -0.7f), at(-0.95f, -0.2f), at(-0.3f, -0.2f)}), Palette::Wasabi.Shade(0.35f));
    // Facet edges, thin, in the outline colour but faint.
    const float line = h * 0.018f;
    for (auto [a, b] : {std::pair{at(-0.95f, -0.2f), at(0.95f, -0.2f)}, std::pair{at(-0.3f, -0.2f), at(0.0f, 0.92f)},
             std::pair{at(0.3f, -0.2f), at(0.0f, 0.92f)}, std::pair{at(-0.45f, -0.7f), at(-0.3f, -0.2f)},
             std::pair{at(0.45f, -0.7f), at(0.3f, -0.2f)}}) {
        canvas.Fill(Capsule(a, b, line), Palette::Outline.WithAlpha(0.35f));
    }
    // The outline again, over the facets' edges.
    Style edge = Style::Flat(Palette::Outline.WithAlpha(0.0f));
    // The fill is fully transparent, so this pass adds only the stroke; the facets reach the
    // polygon's edge and have covered whatever part of the first stroke lies inside it.
    edge.outlineWidth = h * 0.07f;
    canvas.Draw(Polygon(outline), edge);
    canvas.Fill(Twinkle(at(0.55f, -0.75f), h * 0.3f), Palette::White);
}

void DrawHeart(Canvas& canvas, Vec2 center, float size, bool full)
{
    Style style = Style::Part(full ? Palette::Heart : Palette::Empty);
    style.outlineWidth = size * 0.06f;
    style.shadeDepth = size * 0.1f;
    // Full and empty hearts share this shape and stroke, so the silhouette is the same for both.
    canvas.Draw(Heart(center, size), style);
    if (full) {
        DrawGloss(canvas, center + Vec2{-0.22f, -0.2f} * size, Vec2{0.1f, 0.06f} * size, -0.7f, 0.85f);
        canvas.Fill(Circle(center + Vec2{-0.08f, -0.27f} * size, size * 0.025f), Palette::White.WithAlpha(0.85f));
    } else {
        // A smaller, darker heart makes the empty one look hollow: for size 100 it is built at 70,
        // then pulled in by 2.
        canvas.Fill(Offset(Heart(center + Vec2{0.0f, 0.02f} * size, size * 0.7f), -size * 0.02f),
            Palette::Empty.Shade(-0.12f));
    }
}

} // namespace Tools::AssetGenerator
