/*
 * Checks what the interface draws, at three depths: the mesh a graphic builds, the draw calls that
 * reach a recording backend, and the pixels of SDL's software renderer. A typical test builds a
 * small tree of panels with the fixture's helpers, hands a backend to Graphics, runs a frame and
 * then inspects the backend, so nothing can be read before that frame has run. Mesh tests skip the
 * backend and call PopulateMesh directly. The tests of kept meshes and kept pictures share one
 * pattern: change a value, compare the kept result with one made from nothing, and require that it
 * differs from the state before the change.
 */
#include "UiFixture.h"

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <functional>
#include <memory>

namespace Engine::Testing {
namespace {

// Adds coloured panels to the fixture's scene. A solid colour also serves as a panel's identity,
// since the recorded draw calls are told apart by the colour of their first vertex.
class DrawingTest : public UiFixture {
public:
    // Position and size are relative to the parent and measured from its lower-left corner, with y
    // pointing up. The returned reference is to a component owned by its game object, so it must
    // not be used after that object is destroyed.
    Image& Panel(Transform& parent, const std::string& name, float x, float y, float w, float h, const Color& color)
    {
        auto& image = Box(parent, name, x, y, w, h).GetGameObject().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    // Without a parent the panel goes directly under the fixture's canvas, so siblings draw in the
    // order of the calls.
    Image& Panel(const std::string& name, float x, float y, float w, float h, const Color& color)
    {
        return Panel(canvas->GetTransform(), name, x, y, w, h, color);
    }
};

TEST_F(DrawingTest, TheInterfaceDrawsAfterTheWorldInHierarchyOrder)
{
    auto backend = std::make_unique<NullRenderBackend>(800, 600);
    // The reference is taken before the move, because Graphics owns the backend from then on and
    // the local pointer is empty. It stays valid as long as graphics lives.
    NullRenderBackend& null = *backend;
    Graphics graphics(world, screen, std::move(backend));
    Image& back = Panel("Back", 0, 0, 800, 600, Color::blue);
    Image& front = Panel("Front", 100, 100, 100, 100, Color::red);
    // A child draws after its parent, so this one must come third, on top of Front.
    Panel(front.GetTransform(), "Child", 0, 0, 10, 10, Color::green);
    Frame();
    EXPECT_EQ(graphics.PassNames(), (std::vector<std::string>{"World", "Interface"}));
    // An ASSERT rather than an EXPECT, because the lines below index into the list and would read
    // past its end if a draw were absent.
    ASSERT_EQ(null.DrawCalls().size(), 3U);
    EXPECT_EQ(null.DrawCalls()[0].FirstColor.b, 255);
    EXPECT_EQ(null.DrawCalls()[1].FirstColor.r, 255);
    EXPECT_EQ(null.DrawCalls()[2].FirstColor.g, 255);
    // One plain rectangle is a single quad, which is two triangles.
    EXPECT_EQ(null.DrawCalls()[0].Triangles, 2U);

    // Hidden by a group's alpha, the back panel is not drawn at all; half-faded, its alpha halves.
    auto& group = back.GetGameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.0F);
    Frame();
    // The draw itself is dropped instead of being sent with zero alpha, which leaves Front and its
    // child.
    EXPECT_EQ(null.DrawCalls().size(), 2U);
    group.SetAlpha(0.5F);
    Frame();
    // Back is at index 0 again. Half of 255 is 127.5, and the tolerance of 1 accepts rounding
    // either way.
    EXPECT_NEAR(null.DrawCalls()[0].FirstColor.a, 128, 1);
    EXPECT_EQ(back.Depth(), 0);
    EXPECT_EQ(front.Depth(), 1);
}

// A graphic whose mesh is broken is left out and logged; the rest of its canvas still draws.
TEST_F(DrawingTest, AGraphicWithABrokenMeshIsLoggedAndTheRestOfItsCanvasDraws)
{
    // A graphic whose mesh starts with a valid quad and then goes wrong, so the test also shows
    // that the good part is not drawn on its own.
    class Broken final : public Graphic {
    public:
        void PopulateMesh(UiMesh& mesh) override
        {
            // The quad brings four vertices, numbered 0 to 3. The three extra indices complete a
            // triangle, so the index count stays a multiple of three and the out-of-range 7 is
            // what makes the mesh unusable.
            mesh.AddQuad({0, 0}, {10, 10}, Color::red);
            mesh.indices.push_back(7); // names no vertex
            mesh.indices.push_back(0);
            mesh.indices.push_back(1);
        }
    };
    auto backend = std::make_unique<NullRenderBackend>(800, 600);
    NullRenderBackend& null = *backend;
    Graphics graphics(world, screen, std::move(backend));
    // Must exist before the frame runs, since the message is logged while drawing.
    LogCapture capture;
    Panel("Before", 0, 0, 100, 100, Color::blue);
    Box("Broken", 10, 10, 10, 10).GetGameObject().AddComponent<Broken>();
    Panel("After", 100, 100, 100, 100, Color::green);
    Frame();
    // Two calls for three graphics: Before and After sit on either side of the broken one, which
    // shows that drawing goes on past it.
    ASSERT_EQ(null.DrawCalls().size(), 2U);
    EXPECT_EQ(null.DrawCalls()[0].FirstColor.b, 255);
    EXPECT_EQ(null.DrawCalls()[1].FirstColor.g, 255);
    // The log entry has to name the object, so that the broken graphic can be found in a large
    // scene.
    EXPECT_TRUE(capture.Contains("Broken (drawing)"));
}

TEST_F(DrawingTest, AMaskClipsWhatItsChildrenDraw)
{
    auto backend = std::make_unique<NullRenderBackend>(800, 600);
    NullRenderBackend& null = *backend;
    Graphics graphics(world, screen, std::move(backend));
    Image& view = Panel("View", 100, 100, 200, 150, Color::white);
    view.GetGameObject().AddComponent<RectMask2D>();
    // Taller than the view on both sides: it spans y 50 to 450 on the canvas while the view spans
    // 100 to 250, so it sticks out 50 below and 200 above.
    Panel(view.GetTransform(), "Item", 0, -50, 200, 400, Color::red);
    Panel("Outside", 0, 0, 10, 10, Color::green);
    Frame();
    // The item is cut, not dropped, so there are still three calls.
    ASSERT_EQ(null.DrawCalls().size(), 3U);
    // Upper-left origin on the surface: the view's top edge at 600 - 250.
    const PixelRect expected{100, 350, 200, 150};
    EXPECT_EQ(null.DrawCalls()[0].Clip, expected) << "the mask cuts its own graphic too";
    EXPECT_EQ(null.DrawCalls()[1].Clip, expected);
    // An empty clip means that no mask applies. Outside is a sibling of the view, not a child, and
    // must not inherit the clip of what was drawn before it.
    EXPECT_FALSE(null.DrawCalls()[2].Clip.has_value());
}

// Masks within masks cut to their overlap, a canvas that sorts by itself still lies under the masks
// above it, and a mask that moves cuts where it is in the next frame.
TEST_F(DrawingTest, MasksCutTheirWholeSubtreeAndFollowTheirMoves)
{
    auto backend = std::make_unique<NullRenderBackend>(800, 600);
    NullRenderBackend& null = *backend;
    Graphics graphics(world, screen, std::move(backend));
    Image& view = Panel("View", 100, 100, 200, 150, Color::white);
    view.GetGameObject().AddComponent<RectMask2D>();
    // Placed so that neither mask contains the other: Inner runs 150 pixels past the view's right
    // edge, while the view is 50 pixels taller than Inner.
    Image& inner = Panel(view.GetTransform(), "Inner", 50, 0, 300, 100, Color::blue);
    inner.GetGameObject().AddComponent<RectMask2D>();
    Panel(inner.GetTransform(), "InInner", 0, 0, 400, 400, Color::red);
    GameObject& nested = Box(view.GetTransform(), "Nested", 0, 0, 500, 500).GetGameObject();
    // Sorting by itself takes this canvas out of its parent's draw order, yet the view's mask must
    // still reach it through the hierarchy.
    nested.AddComponent<Canvas>().SetOverrideSorting(true);
    Panel(nested.GetTransform(), "InNested", 0, 0, 500, 500, Color::green);
    // Finds a draw by colour instead of by index, because a canvas that sorts by itself need not
    // keep its place in the hierarchy's order. It reads the backend's list at the time of the
    // call, so it can be used again after another frame. The first match wins, so each panel here
    // needs its own colour.
    const auto clipOf = [&](const Color& color) {
        const Color32 wanted(color);
        for (const auto& call : null.DrawCalls()) {
            if (call.FirstColor.r == wanted.r && call.FirstColor.g == wanted.g && call.FirstColor.b == wanted.b) {
                return call.Clip;
            }
        }
        // ADD_FAILURE is used because the ASSERT macros return without a value and cannot stand in
        // a lambda that returns one. The empty clip returned next then fails the caller's
        // comparison as well.
        ADD_FAILURE() << "nothing drawn in that colour";
        return std::optional<PixelRect>();
    };
    Frame();
    // Upper-left origin on the surface: the view covers 100 … 300 across and 350 … 500 down.
    EXPECT_EQ(clipOf(Color::white), (PixelRect{100, 350, 200, 150}));
    // The view covers x 100 to 300 and Inner 150 to 450, which leaves 150 to 300, a width of 150.
    // Inner's top edge is at y 200, so the clip begins at 600 - 200 = 400 and is Inner's full 100
    // high.
    EXPECT_EQ(clipOf(Color::red), (PixelRect{150, 400, 150, 100})) << "the overlap of both masks";
    EXPECT_EQ(clipOf(Color::green), (PixelRect{100, 350, 200, 150})) << "a canvas of its own under the view";

    // Moves the view by 20 to the right and touches nothing else. Inner moves along with its
    // parent, so the overlap shifts from 150 to 170 and keeps its width.
    view.GetRectTransform().SetAnchoredPosition({120, 100});
    Frame();
    EXPECT_EQ(clipOf(Color::white), (PixelRect{120, 350, 200, 150}));
    EXPECT_EQ(clipOf(Color::red), (PixelRect{170, 400, 150, 100}));
    EXPECT_EQ(clipOf(Color::green), (PixelRect{120, 350, 200, 150}));
}

TEST_F(DrawingTest, SlicedImagesKeepTheirBorderUnstretched)
{
    auto texture = Texture2D::Solid(30, 30, Color32(255, 255, 255, 255));
    // The last argument is the border, 10 pixels on each side, which splits the 30 x 30 picture
    // into nine pieces of 10 x 10.
    auto sprite = Sprite::Create(texture, Rect(0, 0, 30, 30), {0.5F, 0.5F}, 100.0F, Vector4(10, 10, 10, 10));
    Image& image = Panel("Button", 0, 0, 200, 60, Color::white);
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    UiMesh mesh;
    image.PopulateMesh(mesh);
    // Nine pieces with four vertices each; corners are not shared, since neighbouring pieces are
    // separate quads. Within a quad, vertex 0 is the lower-left corner and vertex 2 the
    // upper-right.
    ASSERT_EQ(mesh.vertices.size(), 9U * 4U);
    // The lower-left corner piece is the border's size whatever the image's size.
    EXPECT_EQ(mesh.vertices[0].position, Vector2(0, 0));
    EXPECT_EQ(mesh.vertices[2].position, Vector2(10, 10));
    EXPECT_NEAR(mesh.vertices[2].uv.x, 10.0F / 30.0F, 1e-5);
    // The centre piece stretches.
    EXPECT_EQ(mesh.vertices[4 * 4 + 2].position, Vector2(190, 50));

    // Two borders of 10 need 20 pixels but the image has 10, so each shrinks by half to 5 and they
    // meet in the middle without overlapping.
    image.GetRectTransform().SetSizeDelta({10, 10});
    // The same mesh is used again, so it is emptied first; otherwise the indices below could name
    // vertices of the earlier shape.
    mesh.Clear();
    image.PopulateMesh(mesh);
    EXPECT_EQ(mesh.vertices[2].position, Vector2(5, 5)) << "too small for the border: the border shrinks";

    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.25F);
    image.GetRectTransform().SetSizeDelta({200, 60});
    mesh.Clear();
    image.PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4U);
    // A quarter of the 200 pixel width is 50, while the height stays whole, so the fill runs
    // horizontally from the left. The sprite's border plays no part in this type.
    EXPECT_EQ(mesh.vertices[2].position, Vector2(50, 60));

    image.SetNativeSize();
    // The native size comes from the sprite's 30 x 30 rectangle and replaces the 200 x 60 set
    // above.
    EXPECT_EQ(image.GetRectTransform().SizeDelta(), Vector2(30, 30));
}

// What a mesh holds, to compare a kept one with one made from nothing.
struct MeshSeen {
    // Compared by address, so two textures with equal pixels still count as different. The pointer
    // does not own the texture and is not followed after the snapshot is made.
    const Texture2D* texture = nullptr;
    // A label's texture is drawn over in place when the new text fits it, so its pixels count too.
    std::uint64_t textureVersion = 0;
    // Eight floats for each vertex, flattened so that the defaulted comparison covers them. The
    // comparison is exact, which suits meshes made by the same code from the same values.
    std::vector<float> numbers; // each vertex's position, colour and texture coordinates
    std::vector<int> indices;
    friend bool operator==(const MeshSeen&, const MeshSeen&) = default;
};

// Copies the values out, so the snapshot stays as it was when the graphic later rebuilds its mesh.
// The initialiser follows the order of the fields, and a mesh without a texture gets version 0.
MeshSeen SeenIn(const UiMesh& mesh)
{
    MeshSeen seen{mesh.texture.get(), mesh.texture ? mesh.texture->Version() : 0, {}, mesh.indices};
    for (const UiVertex& v : mesh.vertices) {
        seen.numbers.insert(seen.numbers.end(),
            {v.position.x, v.position.y, v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y});
    }
    return seen;
}

// GoogleTest finds this by its name and argument type and uses it to print a failed comparison. It
// lists vertex numbers alone, so two equal-looking lists in a failure mean that the texture, its
// version or the indices differ.
void PrintTo(const MeshSeen& seen, std::ostream* os)
{
    *os << seen.numbers.size() / 8 << " vertices:";
    for (const float number : seen.numbers) {
        *os << " " << number;
    }
}

// A graphic's mesh is kept from frame to frame, so a setter that does not forget it leaves a stale
// picture on the screen. After each change, the kept mesh must be what PopulateMesh makes from
// nothing, and must differ from the mesh before (so the change is one that shows).
TEST_F(DrawingTest, AKeptMeshFollowsEveryValueItIsMadeOf)
{
    auto texture = Texture2D::Solid(60, 60, Color32(255, 255, 255, 255));
    const auto bordered = Sprite::Create(texture, Rect(0, 0, 30, 30), {0.5F, 0.5F}, 100.0F, Vector4(10, 10, 10, 10));
    const auto wide = Sprite::Create(texture, Rect(0, 30, 60, 20));
    RectTransform& parent = Box("Parent", 0, 0, 400, 300);
    // Each case starts from a fresh graphic set up so that its change shows.
    const auto image = [&](Image::Type type) -> Image& {
        auto& made = Box(parent, "Image", 10, 10, 200, 60).GetGameObject().AddComponent<Image>();
        made.SetSprite(bordered);
        made.SetType(type);
        made.SetFillAmount(0.5F);
        return made;
    };
    const auto text = [&](const char* shown) -> Text& {
        auto& made = Box(parent, "Label", 10, 100, 120, 40).GetGameObject().AddComponent<Text>();
        made.SetFontSize(16);
        made.SetText(shown);
        return made;
    };
    // With anchors at opposite corners the size follows the parent, which lets a change of the
    // parent alone alter this mesh.
    const auto stretched = [&]() -> Image& {
        Image& made = image(Image::Type::Simple);
        made.GetRectTransform().SetAnchors(Vector2::zero, Vector2::one);
        return made;
    };
    // One row of the table: what is changed, how to build a graphic on which it shows, and the
    // change itself. The change receives the graphic that make returned, though some rows alter
    // the parent or the canvas instead.
    struct Case {
        const char* what;
        std::function<Graphic&()> make;
        std::function<void(Graphic&)> change;
    };
    // An unchecked cast, valid because each row that uses it builds an Image in its own make. The
    // same goes for asText and Text.
    const auto asImage = [](Graphic& graphic) -> Image& { return static_cast<Image&>(graphic); };
    const auto asText = [](Graphic& graphic) -> Text& { return static_cast<Text&>(graphic); };
    // Each starting graphic is chosen so that its setter has something to act on. The square
    // sprite in a 200 x 60 box makes keeping the aspect visible, and four lines at size 16 are too
    // tall for a box 40 high, so truncating removes some. A new setter that affects the mesh needs
    // a row here.
    const std::vector<Case> cases = {
        {"an image's colour", [&]() -> Graphic& { return image(Image::Type::Simple); },
            [](Graphic& g) { g.SetColor(Color::red); }},
        {"its sprite", [&]() -> Graphic& { return image(Image::Type::Simple); },
            [&](Graphic& g) { asImage(g).SetSprite(wide); }},
        {"its type", [&]() -> Graphic& { return image(Image::Type::Simple); },
            [&](Graphic& g) { asImage(g).SetType(Image::Type::Sliced); }},
        {"keeping the aspect", [&]() -> Graphic& { return image(Image::Type::Simple); },
            [&](Graphic& g) { asImage(g).SetPreserveAspect(true); }},
        {"the centre left out", [&]() -> Graphic& { return image(Image::Type::Sliced); },
            [&](Graphic& g) { asImage(g).SetFillCenter(false); }},
        {"the border scaled", [&]() -> Graphic& { return image(Image::Type::Sliced); },
            [&](Graphic& g) { asImage(g).SetPixelsPerUnitMultiplier(2.0F); }},
        {"the fill's direction", [&]() -> Graphic& { return image(Image::Type::Filled); },
            [&](Graphic& g) { asImage(g).SetFillMethod(Image::FillMethod::Vertical); }},
        {"the fill's origin", [&]() -> Graphic& { return image(Image::Type::Filled); },
            [&](Graphic& g) { asImage(g).SetFillOrigin(1); }},
        {"the fill's amount", [&]() -> Graphic& { return image(Image::Type::Filled); },
            [&](Graphic& g) { asImage(g).SetFillAmount(0.25F); }},
        {"its size", [&]() -> Graphic& { return image(Image::Type::Simple); },
            [](Graphic& g) {
                g.GetRectTransform().SetSizeDelta({80, 80});
            }},
        {"its pivot", [&]() -> Graphic& { return image(Image::Type::Simple); },
            [](Graphic& g) {
                g.GetRectTransform().SetPivot({0.5F, 0.5F});
            }},
        {"its parent's size", stretched,
            [&](Graphic&) {
                // The image itself is not touched; its kept mesh has to be renewed because its
                // stretched rectangle changed.
                parent.SetSizeDelta({500, 200});
            }},
        {"a label's text", [&]() -> Graphic& { return text("Coins 12"); },
            [&](Graphic& g) { asText(g).SetText("Coins 1234"); }},
        {"its colour's alpha", [&]() -> Graphic& { return text("Coins 12"); },
            [](Graphic& g) { g.SetColor(Color(0.2F, 0.2F, 0.2F, 0.5F)); }},
        {"its font size", [&]() -> Graphic& { return text("Coins 12"); },
            [&](Graphic& g) { asText(g).SetFontSize(24); }},
        {"its style", [&]() -> Graphic& { return text("Coins 12"); },
            [&](Graphic& g) { asText(g).SetFontStyle(Text::FontStyle::Bold); }},
        {"its alignment", [&]() -> Graphic& { return text("Coins 12"); },
            [&](Graphic& g) { asText(g).SetAlignment(TextAnchor::MiddleCenter); }},
        {"wrapping turned off", [&]() -> Graphic& { return text("A line too long for the box"); },
            [&](Graphic& g) { asText(g).SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow); }},
        {"cutting at the bottom", [&]() -> Graphic& { return text("One\nTwo\nThree\nFour"); },
            [&](Graphic& g) { asText(g).SetVerticalOverflow(Text::VerticalWrapMode::Truncate); }},
        {"the line spacing", [&]() -> Graphic& { return text("One\nTwo"); },
            [&](Graphic& g) { asText(g).SetLineSpacing(2.0F); }},
        {"rich text read as plain", [&]() -> Graphic& { return text("<color=#ff0000>Red</color>"); },
            [&](Graphic& g) { asText(g).SetSupportRichText(false); }},
        {"a narrower box", [&]() -> Graphic& { return text("Coins 12 and more"); },
            [](Graphic& g) {
                g.GetRectTransform().SetSizeDelta({50, 40});
            }},
        {"the canvas's scale", [&]() -> Graphic& { return text("Coins 12"); },
            [&](Graphic&) { canvas->SetScaleFactor(2.0F); }},
    };
    for (const Case& c : cases) {
        Graphic& graphic = c.make();
        // Builds the mesh before the change. Without this there would be no kept mesh that could
        // go stale, and the test would pass whatever the setter does.
        Canvas::ForceUpdateCanvases(world);
        const MeshSeen before = SeenIn(graphic.CurrentMesh());
        c.change(graphic);
        Canvas::ForceUpdateCanvases(world);
        const MeshSeen kept = SeenIn(graphic.CurrentMesh());
        UiMesh fresh;
        // Goes around the kept mesh and fills an empty one from the graphic's present values,
        // which is the reference for the comparison.
        graphic.PopulateMesh(fresh);
        EXPECT_EQ(kept, SeenIn(fresh)) << "the kept mesh is stale after " << c.what;
        EXPECT_NE(kept, before) << c.what << " does not show";
        world.DestroyImmediate(graphic.GetGameObject());
        // The canvas and the parent outlive the case, so the values that some rows change are put
        // back; the next graphic then starts from the same scale and size.
        canvas->SetScaleFactor(1.0F);
        parent.SetSizeDelta({400, 300});
    }
}

TEST_F(DrawingTest, TrimmedSpritesDrawOnlyTheirPixelsWhereTheWholePictureHadThem)
{
    // A 40 x 20 picture of which the atlas keeps 10 x 10, 10 pixels in from the left and 4 up.
    auto texture = Texture2D::Solid(64, 64, Color32(255, 255, 255, 255));
    // The padding is left, bottom, right and top: 10 + 10 + 20 gives the whole width of 40, and 4
    // + 10 + 6 the whole height of 20. The kept pixels lie at (5, 5) in the 64 x 64 atlas.
    auto sprite = std::make_shared<Sprite>(texture, Rect(5, 5, 10, 10), Vector2(0.5F, 0.5F), 100.0F, Vector4(), "coin",
        Vector4(10, 4, 20, 6));
    // Twice the whole picture's size, so the kept part should land at x 20 to 40 and y 8 to 28,
    // not fill the box.
    Image& image = Panel("Coin", 0, 0, 80, 40, Color::white);
    image.SetSprite(sprite);
    struct Case {
        const char* name = "";
        Image::Type type = Image::Type::Simple;
        float fill = 0.0F;
        int origin = 0;
        Vector2 min; // where the drawn quad lies; no quad when min == max
        Vector2 max;
        float uvMinX = 0.0F;
        float uvMaxX = 0.0F;
    };
    const float u0 = 5.0F / 64.0F;
    const float u1 = 15.0F / 64.0F;
    // The fill is measured on the whole 80 pixel width. At 0.375 it ends at 30, halfway through
    // the kept part, so the texture is cut at its middle too. At 0.2 it ends at 16, before the
    // kept part begins at 20. From the right, 0.6 starts at 80 - 48 = 32, which is 12 of 20 pixels
    // into the kept part.
    for (const Case& c : {Case{"simple", Image::Type::Simple, 1.0F, 0, {20, 8}, {40, 28}, u0, u1},
             Case{"filled past the kept part", Image::Type::Filled, 0.375F, 0, {20, 8}, {30, 28}, u0, (u0 + u1) / 2},
             Case{"filled short of it", Image::Type::Filled, 0.2F, 0, {}, {}, 0, 0},
             Case{"filled from the right", Image::Type::Filled, 0.6F, 1, {32, 8}, {40, 28}, u0 + 0.6F * (u1 - u0),
                 u1}}) {
        SCOPED_TRACE(c.name);
        image.SetType(c.type);
        image.SetFillMethod(Image::FillMethod::Horizontal);
        image.SetFillAmount(c.fill);
        image.SetFillOrigin(c.origin);
        UiMesh mesh;
        image.PopulateMesh(mesh);
        // Covers the row whose fill stops within the trimmed margin: it expects no vertices at
        // all, not a quad of zero width.
        if (c.min == c.max) {
            EXPECT_TRUE(mesh.vertices.empty());
            continue;
        }
        ASSERT_EQ(mesh.vertices.size(), 4U);
        EXPECT_EQ(mesh.vertices[0].position, c.min);
        EXPECT_EQ(mesh.vertices[2].position, c.max);
        EXPECT_NEAR(mesh.vertices[0].uv.x, c.uvMinX, 1e-5);
        EXPECT_NEAR(mesh.vertices[2].uv.x, c.uvMaxX, 1e-5);
    }
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().SizeDelta(), Vector2(40, 20)) << "the whole picture's size";
}

// Compares red, green and blue with a tolerance for each channel, to allow for rounding in
// blending. Alpha is left out.
bool Near(Color32 actual, Color32 expected, int tolerance = 10)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance
        && std::abs(actual.b - expected.b) <= tolerance;
}

TEST_F(DrawingTest, TheSoftwareRendererShowsAButtonWithWrappedText)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    screen.SetSize(200, 100);
    // The input is given the same size as the screen.
    input.SetScreenSize(200, 100);
    {
        // Lives in an inner block so that the renderer is destroyed before the SDL video subsystem
        // is shut down below.
        Graphics graphics(world, screen, SdlRenderBackend::CreateSoftware(200, 100));
        Image& button = Panel("Button", 20, 10, 160, 80, Color(0.0F, 0.0F, 1.0F, 1.0F));
        auto& control = button.GetGameObject().AddComponent<Button>();
        control.SetInteractable(false);
        auto& label = Box(button.GetTransform(), "Label", 0, 0, 160, 80).GetGameObject().AddComponent<Text>();
        label.SetText("Play the game now");
        label.SetFontSize(24);
        label.SetColor(Color::white);
        label.SetAlignment(TextAnchor::MiddleCenter);
        Frames(2);
        const auto image = graphics.Backend().ReadPixels();
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(Near(image->At(5, 50), Color32(0, 0, 0, 255))) << "outside the button";
        // A disabled button shows its tint: blue at 78 % brightness and half transparent over black.
        EXPECT_TRUE(Near(image->At(25, 12), Color32(0, 0, 99, 255))) << int(image->At(25, 12).b);
        const Rect bounds = label.RenderedBounds();
        // One line of size 24 stays under 40 pixels, so a greater height means that the text was
        // broken to fit the 160 pixel wide box.
        EXPECT_GT(bounds.height, 40.0F) << "the text wraps to two lines";
        int bright = 0;
        for (int y = 10; y < 90; ++y) {
            for (int x = 20; x < 180; ++x) {
                const Color32 pixel = image->At(x, y);
                // The panel is pure blue with no red or green, so a pixel bright in both can come
                // from the letters alone.
                bright += pixel.r > 180 && pixel.g > 180 ? 1 : 0;
            }
        }
        EXPECT_GT(bright, 100) << "the white letters are on the button";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL's software renderer keeps each canvas's picture and draws again only where the list of draws
// changed. A picture that stays stale after a change is the fault to catch: after each change of the
// table, the frame must show exactly what a picture drawn from nothing shows, and must differ from the
// frame before (so the change is one that shows). The changes build on each other, so later ones
// redraw parts of a picture that was itself partly redrawn.
class KeptPictureTest : public DrawingTest {
protected:
    static constexpr int Width = 200;
    static constexpr int Height = 150;

    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen.SetSize(Width, Height);
        input.SetScreenSize(Width, Height);
        auto backend = SdlRenderBackend::CreateSoftware(Width, Height);
        // Kept as a plain pointer because Graphics takes ownership on the next line. The tests
        // need it for the redraw counters and for ReadPixels, and it is dead once graphics is
        // reset.
        software = backend.get();
        graphics = std::make_unique<Graphics>(world, screen, std::move(backend));
        // Shade and Mover are translucent, so a region drawn again without first being cleared
        // would blend twice and come out different from a fresh picture.
        Panel("Shade", 0, 0, Width, Height, Color(0.0F, 0.0F, 0.0F, 0.4F));
        Image& back = Panel("Back", 10, 10, 180, 130, Color(0.9F, 0.85F, 0.7F, 1.0F));
        groupObject = &Box(back.GetTransform(), "Group", 10, 60, 160, 60).GetGameObject();
        group = &groupObject->AddComponent<CanvasGroup>();
        badge = &Panel(groupObject->GetTransform(), "Badge", 0, 0, 40, 40, Color::white);
        badge->SetSprite(Sprite::Create(Checker(Color32(200, 40, 40, 255)), "checker"));
        label = &Box(groupObject->GetTransform(), "Label", 50, 0, 110, 40).GetGameObject().AddComponent<Text>();
        label->SetText("Coins 12");
        label->SetFontSize(18);
        label->SetColor(Color(0.1F, 0.1F, 0.3F, 1.0F));
        maskRect = &Box(back.GetTransform(), "Mask", 10, 10, 60, 40);
        maskRect->GetGameObject().AddComponent<RectMask2D>();
        // Larger than the mask on every side, so what shows is exactly the mask's rectangle.
        Panel(maskRect->GetTransform(), "Masked", -20, -20, 100, 80, Color(0.2F, 0.7F, 0.3F, 1.0F));
        mover = &Panel(back.GetTransform(), "Mover", 100, 10, 30, 30, Color(0.1F, 0.4F, 0.9F, 0.8F));
    }

    void TearDown() override
    {
        // The renderer must go before SDL's video subsystem does, so the order of these two lines
        // matters.
        graphics.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Makes a new texture on each call, so changing one sprite's pixels leaves others alone. Half
    // of the squares are translucent, which lets a change behind the badge show through.
    static std::shared_ptr<Texture2D> Checker(Color32 color)
    {
        std::vector<Color32> pixels;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                pixels.push_back((x + y) % 2 == 0 ? color : Color32(255, 255, 255, 128));
            }
        }
        auto texture = std::make_shared<Texture2D>(8, 8, pixels, "checker");
        // Without smoothing, one changed texel becomes a sharp block on the screen, 5 x 5 pixels
        // on the 40 pixel badge.
        texture->SetFilterMode(FilterMode::Point);
        return texture;
    }

    // Advances the scene by one frame and reads the result, so two shots in a row are two moments.
    // The call to value() throws if the backend has no picture to give.
    FrameImage Shot()
    {
        Frame();
        return software->ReadPixels().value();
    }
    // The same moment drawn into a new picture.
    FrameImage Fresh()
    {
        // Switching the pictures off and on discards the kept ones. RenderFrame then draws without
        // stepping the scene as Frame does, so a running animation stands where it stood in the
        // last Shot. Call this after Shot, not in its place.
        software->SetLayerPictures(false);
        software->SetLayerPictures(true);
        graphics->RenderFrame();
        return software->ReadPixels().value();
    }

    SdlRenderBackend* software = nullptr;
    std::unique_ptr<Graphics> graphics;
    GameObject* groupObject = nullptr;
    CanvasGroup* group = nullptr;
    Image* badge = nullptr;
    Text* label = nullptr;
    RectTransform* maskRect = nullptr;
    Image* mover = nullptr;
};

TEST_F(KeptPictureTest, EveryChangeThatShowsDrawsThePictureAgain)
{
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The order of the rows matters: switching an object on shows only because the row before
    // switched it off, and each row is compared with the frame left by the previous one. A new row
    // must therefore change something visible at its place in the table.
    const Case cases[] = {
        {"the label's text", [&] { label->SetText("Coins 13"); }},
        {"the label's colour", [&] { label->SetColor(Color(0.8F, 0.1F, 0.1F, 1.0F)); }},
        {"the label's size", [&] { label->SetFontSize(14); }},
        {"an image's colour", [&] { badge->SetColor(Color(0.5F, 1.0F, 0.5F, 1.0F)); }},
        {"a canvas group's alpha", [&] { group->SetAlpha(0.5F); }},
        {"a canvas group's alpha back", [&] { group->SetAlpha(1.0F); }},
        {"an object switched off", [&] { groupObject->SetActive(false); }},
        {"an object switched on", [&] { groupObject->SetActive(true); }},
        {"a graphic disabled", [&] { badge->SetEnabled(false); }},
        {"a graphic enabled", [&] { badge->SetEnabled(true); }},
        {"a move",
            [&] {
                // Puts Mover over the label, which covers x 60 to 170 and y 60 to 100 within Back.
                // The later row that makes Mover the first sibling depends on this overlap: moving
                // beneath the group would not show if they lay apart.
                mover->GetRectTransform().SetAnchoredPosition({60, 70});
            }},
        {"a move by a fraction of a pixel",
            [&] {
                mover->GetRectTransform().SetAnchoredPosition({60.5F, 70.5F});
            }},
        {"a resize",
            [&] {
                mover->GetRectTransform().SetSizeDelta({50, 20});
            }},
        {"the order of siblings", [&] { mover->GetTransform().SetSiblingIndex(0); }},
        {"another sprite", [&] { badge->SetSprite(Sprite::Create(Checker(Color32(40, 40, 200, 255)))); }},
        {"the sprite's pixels", [&] { badge->GetSprite()->Texture()->SetPixel(1, 1, Color32(0, 0, 0, 255)); }},
        {"a mask that moves",
            [&] {
                maskRect->SetAnchoredPosition({20, 20});
            }},
        {"a new element", [&] { Panel("Late", 150, 100, 20, 20, Color::red); }},
        {"a popup over the popup",
            [&] {
                // The backdrop covers the whole canvas at half alpha, and the popup leaves the
                // badge free, so the next row's change of the badge must show through the
                // backdrop.
                Image& shade = Panel("Shade2", 0, 0, Width, Height, Color(0.3F, 0.0F, 0.1F, 0.5F));
                Panel(shade.GetTransform(), "Popup2", 120, 20, 60, 50, Color(0.95F, 0.95F, 0.95F, 1.0F));
            }},
        {"a change under the second popup's backdrop", [&] { badge->SetColor(Color(1.0F, 0.8F, 0.2F, 1.0F)); }},
        {"the canvas shut for two frames and opened with a change",
            [&] {
                canvas->GetGameObject().SetActive(false);
                // The badge changes while the canvas is not being drawn. When the canvas returns,
                // a picture kept from before it was shut would show the old colour.
                Shot();
                Shot();
                badge->SetColor(Color(0.2F, 0.9F, 0.9F, 1.0F));
                canvas->GetGameObject().SetActive(true);
            }},
        {"the state tint", [&] { badge->SetStateTint(Color(0.5F, 0.5F, 0.5F, 1.0F)); }},
        {"the fade", [&] { badge->SetFadeAlpha(0.3F); }},
        {"the screen's size",
            [&] {
                // Nothing sets the size back, so a row added after this one would run on a screen
                // 240 pixels wide.
                screen.SetSize(Width + 40, Height);
                input.SetScreenSize(Width + 40, Height);
            }},
    };
    // Two shots let the scene settle before the counter is read; the third must then match the
    // second without a redraw. This guards the other direction, since a renderer that drew
    // everything each time would pass the loop below.
    Shot();
    FrameImage before = Shot();
    const std::size_t redraws = software->LayerRedraws();
    EXPECT_EQ(Shot().Pixels, before.Pixels);
    EXPECT_EQ(software->LayerRedraws(), redraws) << "nothing changed, nothing is drawn again";
    for (const Case& c : cases) {
        c.apply();
        const FrameImage after = Shot();
        EXPECT_NE(after.Pixels, before.Pixels) << c.change << " does not show";
        // The shot was copied out before Fresh replaces the backend's picture, so the two can be
        // compared.
        EXPECT_EQ(after.Pixels, Fresh().Pixels) << "the picture is stale after " << c.change;
        before = after;
    }
}

TEST_F(KeptPictureTest, AnAnimationDrawsAgainEveryFrameWhileItRuns)
{
    auto clip = std::make_shared<AnimationClip>("Blush");
    // Red climbs from 0 to 1 within 0.1 seconds. The five shots up to the end of the loop have to
    // fall on the climb and the sixth at its end, so this length is tied to the fixture's frame
    // step.
    clip->SetCurve("", AnimatedProperty::ColorR, AnimationCurve::Linear(0.0F, 0.0F, 0.1F, 1.0F));
    auto& animation = mover->GetGameObject().AddComponent<Animation>();
    animation.SetClip(clip);
    animation.Play();
    FrameImage before = Shot();
    for (int frame = 0; frame < 4; ++frame) {
        const FrameImage after = Shot();
        EXPECT_NE(after.Pixels, before.Pixels) << "frame " << frame;
        EXPECT_EQ(after.Pixels, Fresh().Pixels) << "frame " << frame;
        before = after;
    }
    // Past its end the picture stays, and so does the kept one.
    Shot();
    // Read after the shot that reaches the end value, since that one may still redraw; the next
    // must not.
    const std::size_t redraws = software->LayerRedraws();
    Shot();
    EXPECT_EQ(software->LayerRedraws(), redraws);
}

TEST_F(KeptPictureTest, ANewTextDrawsAgainOnlyAroundTheLabel)
{
    Shot();
    Shot();
    // The counter runs on over the backend's life, so the cost of one change is the difference
    // between two readings.
    const std::size_t pixels = software->LayerPixelsRedrawn();
    label->SetText("Coins 99");
    Shot();
    const std::size_t redrawn = software->LayerPixelsRedrawn() - pixels;
    EXPECT_GT(redrawn, 0U);
    // The label's box is 110 x 40, or 4400 pixels. The limit of 6000 leaves room for a margin and
    // is far below the 30000 pixels of the whole screen.
    EXPECT_LT(redrawn, static_cast<std::size_t>(120 * 50)) << "the label's box and a margin, not the screen";
}

} // namespace
} // namespace Engine::Testing
