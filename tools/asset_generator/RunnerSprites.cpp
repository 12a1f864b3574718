#include "asset_generator/DrawingKit.h"
#include "asset_generator/Palette.h"
#include "asset_generator/Sprites.h"

#include <cmath>
#include <fmt/format.h>

namespace Tools::AssetGenerator {

namespace {

// The runner is drawn in a 100 x 100 box, standing on y = Ground, facing right (the running direction).
constexpr float Ground = 95.0f;
// Its x gives the point on the ground about which DrawRunner tilts and squashes.
constexpr Vec2 BodyCenter{50.0f, 57.0f};
// A hip at 79 plus a leg of 12 puts the foot at 91. The shoe sits 0.6 lower with a radius of 3 and
// so ends at 94.6, just on Ground; change these values together.
constexpr float HipY = 79.0f;
constexpr float LegLength = 12.0f;

struct Pose final {
    float bob = 0.0f; // body lift, negative is up
    float frontLeg = 0.0f; // leg swing in radians, positive forwards
    float backLeg = 0.0f;
    float frontArm = 0.0f;
    float backArm = 0.0f;
    float legReach = 1.0f; // 1 = straight legs on the ground, less = tucked
    float tilt = 0.0f; // whole body, about the feet; negative leans back
    Vec2 shift{0.0f, 0.0f};
    float squashX = 1.0f;
    float squashY = 1.0f;
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    float opacity = 1.0f;
    bool dizzy = false;
    bool sweat = false;
    // Small icons leave the arms and legs out: at a few pixels they only blur the body.
    bool limbs = true;
};

Style Part(Color color)
{
    Style style = Style::Part(color);
    style.outlineWidth = 2.3f;
    return style;
}

// Sprinkles: small dots scattered over a shape in a fixed pattern, clipped to it.
void Sprinkle(Canvas& canvas, const Shape& area, Color color, float radius, float spacing, float seed,
    float stretch = 1.6f)
{
    const Bounds box = area.GetBounds();
    std::vector<Shape> dots;
    int row = 0;
    for (float y = box.minY; y <= box.maxY; y += spacing * 0.8f, ++row) {
        for (float x = box.minX + (row % 2) * spacing * 0.5f; x <= box.maxX; x += spacing) {
            const float jitterX = std::sin(x * 12.9898f + y * 78.233f + seed) * spacing * 0.25f;
            const float jitterY = std::cos(x * 39.346f + y * 11.135f + seed) * spacing * 0.2f;
            const float angle = std::sin(x * 3.1f + y * 1.7f + seed) * 1.2f;
            const Vec2 at{x + jitterX, y + jitterY};
            dots.push_back(Rotated(Ellipse(at, Vec2{radius * stretch, radius}), angle, at));
        }
    }
    if (!dots.empty()) {
        canvas.Fill(Intersect(Union(std::move(dots)), Offset(area, -0.8f)), color);
    }
}

// Soft fat lines across a slice of fish.
void FatLines(Canvas& canvas, const Shape& slice, Color color, float from, float to, float step, float slope)
{
    const Bounds box = slice.GetBounds();
    std::vector<Shape> lines;
    for (float x = from; x <= to; x += step) {
        lines.push_back(Capsule({x, box.minY - 2.0f}, {x + slope, box.maxY + 2.0f}, 1.3f));
    }
    canvas.Fill(Intersect(Union(std::move(lines)), Offset(slice, -1.5f)), color.WithAlpha(0.85f));
}

void RiceGrains(Canvas& canvas, const Shape& rice, float seed)
{
    Sprinkle(canvas, rice, Palette::RiceShade, 1.1f, 7.5f, seed, 2.0f);
}

// Skin bodies. Each returns where its face sits.
Vec2 DrawNigiri(Canvas& canvas)
{
    const Shape rice = Box({50.0f, 66.0f}, {25.0f, 14.0f}, 12.0f);
    canvas.Draw(rice, Part(Palette::Rice));
    RiceGrains(canvas, rice, 1.0f);
    const Shape salmon = Rotated(Box({50.0f, 48.0f}, {30.0f, 9.5f}, 9.0f), -0.07f, {50.0f, 48.0f});
    canvas.Draw(salmon, Part(Palette::Salmon));
    FatLines(canvas, salmon, Palette::SalmonFat, 26.0f, 78.0f, 9.0f, -7.0f);
    DrawGloss(canvas, {34.0f, 43.0f}, {5.0f, 2.0f}, -0.25f, 0.55f);
    return {60.0f, 67.0f};
}

Vec2 DrawShrimp(Canvas& canvas)
{
    const Shape rice = Box({50.0f, 67.0f}, {25.0f, 13.0f}, 12.0f);
    canvas.Draw(rice, Part(Palette::Rice));
    RiceGrains(canvas, rice, 2.0f);
    // The tail fans out behind (to the left, away from the running direction).
    const Vec2 tailRoot{28.0f, 47.0f};
    Shape tail = Union(
        {Rotated(Ellipse(tailRoot + Vec2{-6.0f, -8.0f}, {4.0f, 9.0f}), -0.6f, tailRoot + Vec2{-6.0f, -8.0f}),
            Rotated(Ellipse(tailRoot + Vec2{-9.0f, -2.0f}, {4.0f, 9.0f}), -1.2f, tailRoot + Vec2{-9.0f, -2.0f})});
    canvas.Draw(tail, Part(Palette::ShrimpTail));
    const Shape body = Rotated(Box({52.0f, 50.0f}, {28.0f, 9.5f}, 9.5f), -0.05f, {52.0f, 50.0f});
    canvas.Draw(body, Part(Palette::ShrimpBand));
    // Orange bands over the pale flesh.
    std::vector<Shape> bands;
    for (float x = 30.0f; x <= 76.0f; x += 8.5f) {
        bands.push_back(Rotated(Box({x, 50.0f}, {2.6f, 14.0f}, 2.0f), 0.25f, {x, 50.0f}));
    }
    canvas.Fill(Intersect(Union(std::move(bands)), Offset(body, -1.2f)), Palette::Shrimp);
    DrawGloss(canvas, {40.0f, 44.0f}, {6.0f, 1.8f}, -0.1f, 0.5f);
    return {60.0f, 68.0f};
}

Vec2 DrawSashimi(Canvas& canvas)
{
    // A shiso leaf behind the slab.
    const Vec2 leafAt{36.0f, 46.0f};
    const Shape leaf = Rotated(
        Intersect(Circle(leafAt + Vec2{0.0f, 14.0f}, 22.0f), Circle(leafAt + Vec2{0.0f, -14.0f}, 22.0f)), -0.9f,
        leafAt);
    canvas.Draw(leaf, Part(Palette::Shiso));
    canvas.Fill(
        Rotated(Capsule(leafAt + Vec2{0.0f, -8.0f}, leafAt + Vec2{0.0f, 8.0f}, 0.7f), -0.9f + Pi / 2.0f, leafAt),
        Palette::Shiso.Shade(-0.3f));
    const Shape slab = Rotated(Box({52.0f, 60.0f}, {25.0f, 21.0f}, 9.0f), 0.06f, {52.0f, 60.0f});
    Style tuna = Part(Palette::Tuna);
    tuna.fill = VerticalGradient(Palette::Tuna.Shade(0.12f), Palette::Tuna.Shade(-0.05f), 40.0f, 80.0f);
    canvas.Draw(slab, tuna);
    // Curved fat lines, like a real cut.
    std::vector<Shape> lines;
    for (int i = 0; i < 4; ++i) {
        const float r = 22.0f + 9.0f * static_cast<float>(i);
        lines.push_back(Arc({18.0f, 96.0f}, r + 18.0f, -Pi * 0.5f, 0.0f, 1.6f));
    }
    canvas.Fill(Intersect(Union(std::move(lines)), Offset(slab, -1.5f)), Palette::TunaFat.WithAlpha(0.7f));
    DrawGloss(canvas, {37.0f, 45.0f}, {5.0f, 2.2f}, -0.5f, 0.5f);
    return {61.0f, 62.0f};
}

// Rolls: a short cylinder seen from a little above, so both the cut face and the side show.
Vec2 DrawRoll(Canvas& canvas, Color coat, Color speck, bool seaweedWrap, std::vector<Color> fillings)
{
    const Vec2 top{50.0f, 40.0f};
    const Vec2 topRadii{26.0f, 9.0f};
    const Shape side = Union(Box({50.0f, 58.0f}, {26.0f, 18.0f}, 4.0f), Ellipse({50.0f, 76.0f}, {26.0f, 5.0f}));
    const Shape sideBody = Subtract(Union(side, Box({50.0f, 50.0f}, {26.0f, 10.0f})), Ellipse(top, topRadii));
    canvas.Draw(Union(side, Ellipse(top, topRadii)), Part(coat));
    // The face gets a clear patch, or the specks would swallow its eyes.
    const Vec2 faceAt{60.0f, 62.0f};
    Sprinkle(canvas, Subtract(sideBody, Ellipse(faceAt + Vec2{0.0f, 1.0f}, {14.0f, 9.5f})), speck, 1.0f, 5.0f,
        coat.r * 10.0f);
    // The cut face: rice or seaweed ring, then the fillings in wedges.
    const Shape face = Ellipse(top, topRadii);
    canvas.Draw(face, Part(Palette::Rice).WithOutline(1.6f));
    RiceGrains(canvas, face, 5.0f);
    const Shape inner = Ellipse(top, topRadii * 0.62f);
    canvas.Draw(inner, Style::Part(Palette::Nori).WithOutline(0.0f).WithoutShading());
    const Shape core = Ellipse(top, topRadii * 0.5f);
    const float wedge = 2.0f * Pi / static_cast<float>(fillings.size());
    for (std::size_t i = 0; i < fillings.size(); ++i) {
        const float a0 = static_cast<float>(i) * wedge - Pi / 2.0f;
        const Vec2 d0{std::cos(a0), std::sin(a0)};
        const Vec2 d1{std::cos(a0 + wedge), std::sin(a0 + wedge)};
        const Shape slice = Polygon({top, top + Vec2{d0.x * 40.0f, d0.y * 14.0f},
            top + Vec2{(d0.x + d1.x) * 28.0f, (d0.y + d1.y) * 10.0f}, top + Vec2{d1.x * 40.0f, d1.y * 14.0f}});
        canvas.Fill(Intersect(Offset(core, -0.4f), slice), fillings[i]);
    }
    if (seaweedWrap) {
        canvas.Fill(Shell(face, 1.4f), Palette::Nori);
    }
    DrawGloss(canvas, {33.0f, 56.0f}, {2.2f, 7.0f}, 0.0f, 0.35f);
    return faceAt;
}

Vec2 DrawBody(Canvas& canvas, const std::string& skin)
{
    if (skin == "nigiri") {
        return DrawNigiri(canvas);
    }
    if (skin == "california") {
        return DrawRoll(canvas, Palette::Tobiko, Palette::Tobiko.Shade(-0.25f), false,
            {Palette::Crab, Palette::Avocado, Palette::Cucumber});
    }
    if (skin == "sashimi") {
        return DrawSashimi(canvas);
    }
    if (skin == "shrimp") {
        return DrawShrimp(canvas);
    }
    return DrawRoll(canvas, Palette::Rice, Palette::SesameDark, true,
        {Palette::Salmon, Palette::Avocado, Palette::Salmon, Palette::Cucumber});
}

void DrawLeg(Canvas& canvas, Vec2 hip, float swing, float reach, float bob, bool front)
{
    const float length = LegLength * reach - bob;
    const Vec2 foot = hip + Vec2{std::sin(swing), std::cos(swing)} * length;
    const Color color = front ? Palette::Limb : Palette::Limb.Shade(-0.25f);
    Style style = Part(color);
    style.shadeDepth = 2.0f;
    canvas.Draw(Union(Capsule(hip, foot, 3.0f), Ellipse(foot + Vec2{2.4f, 0.6f}, {5.0f, 3.0f})), style);
}

void DrawArm(Canvas& canvas, Vec2 shoulder, float swing, bool front)
{
    const Vec2 hand = shoulder + Vec2{std::sin(swing), std::cos(swing)} * 10.0f;
    const Color color = front ? Palette::Limb : Palette::Limb.Shade(-0.25f);
    Style style = Part(color);
    style.shadeDepth = 2.0f;
    canvas.Draw(Union(Capsule(shoulder, hand, 2.6f), Circle(hand, 3.6f)), style);
}

// The runner is seen from its left side: the face sits near the front edge, turned three quarters
// towards the viewer (the features drawn narrower), one arm and one leg behind the body and the other
// pair in front of it, all swinging along the running direction.
constexpr float FaceForward = 7.0f;
constexpr float FaceTurn = 0.66f;
constexpr Vec2 BackShoulder{46.0f, 66.0f};
constexpr Vec2 FrontShoulder{55.0f, 68.0f};
constexpr float BackHipX = 46.0f;
constexpr float FrontHipX = 54.0f;

void DrawRunner(Canvas& canvas, const std::string& skin, const Pose& pose)
{
    // Whatever transform the caller set places the whole runner (the application icon draws it on a tile).
    const Affine outer = canvas.GetTransform();
    const Vec2 feet{BodyCenter.x, Ground};
    const Affine place = outer * Affine::Translation(pose.shift)
        * Affine::About(feet, pose.tilt, pose.squashX, pose.squashY);
    canvas.SetOpacity(pose.opacity);
    // A soft shadow on the ground stays put while the body moves.
    canvas.SetTransform(outer * Affine::Translation({pose.shift.x, 0.0f}));
    canvas.Fill(Ellipse({50.0f, Ground + 1.0f}, {21.0f - pose.bob * 0.6f, 3.2f}), Palette::Outline.WithAlpha(0.18f));
    canvas.SetTransform(place);

    const Vec2 lift{0.0f, pose.bob};
    if (pose.limbs) {
        DrawArm(canvas, BackShoulder + lift, pose.backArm, false);
        DrawLeg(canvas, Vec2{BackHipX, HipY} + lift, pose.backLeg, pose.legReach, pose.bob, false);
        DrawLeg(canvas, Vec2{FrontHipX, HipY} + lift, pose.frontLeg, pose.legReach, pose.bob, true);
    }

    canvas.SetTransform(place * Affine::Translation(lift));
    const Vec2 bodyFace = DrawBody(canvas, skin);
    const Vec2 faceAt = bodyFace + Vec2{FaceForward, 0.0f};
    canvas.SetTransform(place * Affine::Translation(lift) * Affine::About(faceAt, 0.0f, FaceTurn, 1.0f));
    DrawFace(canvas, faceAt, 1.0f, pose.eyes, pose.mouth);
    canvas.SetTransform(place * Affine::Translation(lift));
    if (pose.sweat) {
        canvas.Draw(Union(Circle({34.0f, 40.0f}, 2.6f), Triangle({31.6f, 39.0f}, {36.4f, 39.0f}, {34.0f, 33.5f})),
            Style::Part(Color::Hex("#bfe8ff")).WithOutline(1.2f));
    }
    canvas.SetTransform(place);
    if (pose.limbs) {
        DrawArm(canvas, FrontShoulder + lift, pose.frontArm, true);
    }

    canvas.SetTransform(outer);
    if (pose.dizzy) {
        for (auto [at, size] : {std::pair{Vec2{30.0f, 50.0f}, 6.0f}, std::pair{Vec2{50.0f, 44.0f}, 5.0f},
                 std::pair{Vec2{70.0f, 50.0f}, 6.0f}}) {
            Style star = Style::Part(Palette::Gold);
            star.outlineWidth = 1.4f;
            star.shadeDepth = 2.0f;
            canvas.Draw(Offset(Star(at, size, size * 0.45f, 5), 0.6f), star);
        }
    }
    canvas.SetOpacity(1.0f);
}

// Swing angles are measured from hanging straight down; positive swings forward, towards the running
// direction.
std::vector<Pose> WalkPoses()
{
    std::vector<Pose> poses;
    for (int i = 0; i < WalkFrames; ++i) {
        const float phase = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(WalkFrames) + Pi / 4.0f;
        Pose pose;
        pose.frontLeg = 0.75f * std::sin(phase);
        pose.backLeg = -pose.frontLeg;
        // Each arm swings against the leg on its side.
        pose.frontArm = -0.85f * std::sin(phase);
        pose.backArm = -pose.frontArm;
        pose.bob = -3.0f * std::abs(std::cos(phase));
        pose.squashY = 1.0f + 0.025f * std::abs(std::cos(phase));
        pose.squashX = 2.0f - pose.squashY;
        // Leaning into the run.
        pose.tilt = 0.08f;
        poses.push_back(pose);
    }
    return poses;
}

std::vector<Pose> JumpPoses()
{
    Pose takeOff;
    takeOff.squashX = 0.93f;
    takeOff.squashY = 1.08f;
    takeOff.frontLeg = -0.45f;
    takeOff.backLeg = -0.7f;
    // Arms thrown back for the take-off, then both up in the air; never across the face.
    takeOff.frontArm = -0.9f;
    takeOff.backArm = -1.2f;
    takeOff.bob = -4.0f;
    takeOff.tilt = 0.05f;
    takeOff.mouth = Mouth::Open;
    Pose air;
    air.bob = -7.0f;
    air.legReach = 0.55f;
    air.frontLeg = 1.0f;
    air.backLeg = -0.4f;
    air.frontArm = 3.0f;
    air.backArm = -2.7f;
    air.eyes = Eyes::Happy;
    air.mouth = Mouth::Open;
    air.shift = {0.0f, -3.0f};
    return {takeOff, air};
}

std::vector<Pose> DeathPoses()
{
    // Hit from the front: thrown back against the running direction, then flat.
    Pose hit;
    hit.squashX = 1.05f;
    hit.squashY = 0.95f;
    hit.tilt = -0.14f;
    hit.shift = {-4.0f, 0.0f};
    hit.frontArm = -2.4f;
    hit.backArm = -2.0f;
    hit.frontLeg = 0.4f;
    hit.backLeg = 0.1f;
    hit.eyes = Eyes::Wide;
    hit.mouth = Mouth::Oh;
    hit.sweat = true;
    Pose falling;
    falling.tilt = -0.45f;
    falling.shift = {-12.0f, -3.0f};
    falling.frontArm = -2.2f;
    falling.backArm = -1.8f;
    falling.frontLeg = 0.9f;
    falling.backLeg = 0.6f;
    falling.eyes = Eyes::Crossed;
    falling.mouth = Mouth::Oh;
    // Knocked flat: squashed where it lies, limbs splayed, seeing stars.
    Pose down;
    down.squashX = 1.14f;
    down.squashY = 0.64f;
    down.shift = {-12.0f, 0.0f};
    down.frontArm = 1.9f;
    down.backArm = -1.9f;
    down.frontLeg = 1.25f;
    down.backLeg = -1.25f;
    down.legReach = 0.75f;
    down.eyes = Eyes::Crossed;
    down.mouth = Mouth::Oh;
    down.dizzy = true;
    down.opacity = 0.9f;
    return {hit, falling, down};
}

} // namespace

void DrawRunnerInAir(Canvas& canvas, const std::string& skin, bool limbs)
{
    Pose pose = JumpPoses().back();
    pose.limbs = limbs;
    DrawRunner(canvas, skin, pose);
}

const std::vector<std::string>& SkinCodes()
{
    static const std::vector<std::string> codes{"nigiri", "california", "sashimi", "shrimp", "uramaki"};
    return codes;
}

std::vector<SpriteRecipe> RunnerSprites()
{
    std::vector<SpriteRecipe> sprites;
    auto add = [&](const std::string& skin, const std::string& motion, int index, const Pose& pose) {
        SpriteRecipe recipe;
        recipe.name = fmt::format("runner_{}_{}_{}", skin, motion, index);
        recipe.width = 256;
        recipe.height = 256;
        recipe.unitsWide = 100.0f;
        recipe.pivot = {0.5f, (100.0f - Ground) / 100.0f};
        recipe.draw = [skin, pose](Canvas& canvas) { DrawRunner(canvas, skin, pose); };
        sprites.push_back(std::move(recipe));
    };
    for (const std::string& skin : SkinCodes()) {
        const auto walk = WalkPoses();
        for (std::size_t i = 0; i < walk.size(); ++i) {
            add(skin, "walk", static_cast<int>(i), walk[i]);
        }
        const auto jump = JumpPoses();
        for (std::size_t i = 0; i < jump.size(); ++i) {
            add(skin, "jump", static_cast<int>(i), jump[i]);
        }
        const auto death = DeathPoses();
        for (std::size_t i = 0; i < death.size(); ++i) {
            add(skin, "death", static_cast<int>(i), death[i]);
        }
    }
    return sprites;
}

} // namespace Tools::AssetGenerator
