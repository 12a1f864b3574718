// One frame of the game's look at 1280 × 720 with SDL's software renderer: the runner's view (8 meshed
// lanes, 40 sprites) under a full interface canvas (a top bar, a popup with a scrolling list of rows,
// buttons, toggles, an input field and wrapped labels). Beside it: the runner's view alone; the canvas
// alone, from its kept picture, drawn straight every frame as without one, and with the coin label
// changing every frame; and the null back end, the interface's own share (layout, text caching,
// meshes and submission).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

constexpr int Width = 1280;
constexpr int Height = 720;

std::shared_ptr<Texture2D> Checker(int side)
{
    std::vector<Color32> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Squares of 16 texels, dark where column plus row is even: x = 40, y = 10 lies in
            // column 2, row 0, so it is dark.
            pixels.push_back(((x / 16) + (y / 16)) % 2 == 0 ? Color32(120, 90, 60, 255) : Color32(230, 200, 150, 255));
        }
    }
    return std::make_shared<Texture2D>(side, side, pixels, "checker");
}

// A rounded panel picture with a 12-pixel border, drawn sliced.
std::shared_ptr<Sprite> PanelSprite()
{
    constexpr int Side = 48;
    std::vector<Color32> pixels;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // The dark rim is 3 pixels wide and lies wholly inside the 12-pixel border, so slicing
            // keeps its width at whatever size the panel is drawn. Only the plain middle, 48 - 24
            // = 24 pixels each way, has to stretch.
            const bool edge = x < 3 || y < 3 || x >= Side - 3 || y >= Side - 3;
            pixels.push_back(edge ? Color32(40, 40, 60, 255) : Color32(240, 240, 250, 255));
        }
    }
    return Sprite::Create(std::make_shared<Texture2D>(Side, Side, pixels, "panel"), Rect(0, 0, Side, Side),
        {0.5F, 0.5F}, 100.0F, Vector4(12, 12, 12, 12));
}

void BuildRunnerView(World& world)
{
    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.GetTransform().SetPosition(Vector3(-4.0F, 4.0F, 2.5F));
    cameraObject.GetTransform().SetEulerAngles(Vector3(25.0F, 90.0F, 0.0F));
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color(0.5F, 0.7F, 1.0F, 1.0F));
    auto material = std::make_shared<Material>("Lane");
    material->SetMainTexture(Checker(256));
    // Each lane is a flat quad 10 long in x and 5 wide in z. With origins 10 apart they join end
    // to end, from x = -10 to x = 70, and all share one material.
    for (int i = 0; i < 8; ++i) {
        auto mesh = std::make_shared<Mesh>("Lane");
        const std::vector<Vector3> vertices{{0, 0, 0}, {10, 0, 0}, {0, 0, 5}, {10, 0, 5}};
        const std::vector<Vector2> uv{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        // Both triangles are wound the same way: the cross product of their first two edges points
        // to +y, the side the camera looks from. Turning one round would set the two halves of the
        // lane facing opposite ways.
        const std::vector<int> triangles{0, 2, 1, 1, 2, 3};
        mesh->SetVertices(vertices);
        mesh->SetUVs(uv);
        mesh->SetTriangles(triangles);
        // Comes last because normals are worked out from the vertices and the triangles.
        mesh->RecalculateNormals();
        GameObject& lane = world.CreateGameObject("Lane" + std::to_string(i));
        lane.GetTransform().SetPosition(Vector3(-10.0F + 10.0F * static_cast<float>(i), 0.0F, 0.0F));
        lane.AddComponent<MeshFilter>().SetMesh(mesh);
        lane.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }
    // A single sprite serves all 40 items, so they need just one texture between them.
    auto coin = Sprite::Create(Texture2D::Solid(64, 64, Color32(250, 200, 40, 255)));
    for (int i = 0; i < 40; ++i) {
        GameObject& item = world.CreateGameObject("Item" + std::to_string(i));
        item.AddComponent<SortingGroup>().SetSortingOrder(2 * (i % 5) + 1);
        // Item 7 falls in row 2: order 5, x = 11.5, z = 2.5.
        item.GetTransform().SetPosition(
            Vector3(1.0F + 1.5F * static_cast<float>(i), 0.6F, 0.5F + static_cast<float>(i % 5)));
        item.GetTransform().SetEulerAngles(Vector3(0.0F, 90.0F, 0.0F));
        item.AddComponent<SpriteRenderer>().SetSprite(coin);
    }
}

// Adds a child with its own RectTransform and returns that, so calls can be nested: the result
// serves as the parent of the next element, or leads to the object that takes an Image or Text.
// Anchors are fractions of the parent's rectangle. Where the two are equal, `size` is the
// element's size; where they differ, it is added to the stretch between them.
RectTransform& Element(Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
    Vector2 position, Vector2 size)
{
    GameObject& object = parent.GetGameObject().CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Puts the text in a centred box of its own below `parent`. It is no raycast target, so a pointer
// over the words reaches the button or image behind them.
Text& Label(Transform& parent, const std::string& text, int size, Vector2 boxSize)
{
    auto& label =
        Element(parent, "Label", {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, boxSize).GetGameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

// The label that the benchmarks that change the canvas every frame write to.
Text* coinLabel = nullptr;

// Builds the tree from the root down, since an element needs its parent to exist. The returned
// references are used to add the pictures, layout and controls, and one label is kept in
// `coinLabel` for the timed loop.
void BuildCanvas(World& world)
{
    world.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    GameObject& canvasObject = world.CreateGameObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The reference and the 1280 × 720 screen have the same shape, so width and height agree on a
    // scale of 2/3: the bar's 120 units come out as 80 pixels.
    scaler.SetReferenceResolution({1920, 1080});
    // Taken after the RectTransform has been added, so the children hang from the transform the
    // object ends up with.
    Transform& root = canvasObject.GetTransform();
    const auto panel = PanelSprite();

    // Anchored along the whole upper edge, so a width of 0 adds nothing to the parent's. The
    // offset of -60 is half the height, which sets a bar with a centred pivot flush with the top.
    RectTransform& bar = Element(root, "TopMenu", {0, 1}, {1, 1}, {0, -60}, {0, 120});
    bar.GetGameObject().AddComponent<Image>().SetColor(Color(0.1F, 0.1F, 0.2F, 0.8F));
    Label(Element(bar, "Name", {0, 0.5F}, {0, 0.5F}, {250, 0}, {400, 80}), "Player One", 40, {400, 80});
    // The pointer holds only as long as the world being built here; a later canvas sets it anew.
    // The colour tag makes this a label with markup, as the texts written to it later are.
    coinLabel = &Label(Element(bar, "Coins", {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {300, 80}),
        "<color=#FFD700>1250</color> coins", 40, {300, 80});
    for (int i = 0; i < 4; ++i) {
        // Centres lie 300, 230, 160 and 90 units in from the right edge; at 60 wide, that leaves
        // gaps of 10.
        auto& heart = Element(bar, "Health" + std::to_string(i), {1, 0.5F}, {1, 0.5F},
            {-300.0F + 70.0F * static_cast<float>(i), 0}, {60, 60})
                          .GetGameObject()
                          .AddComponent<Image>();
        heart.SetColor(Color::red);
    }

    RectTransform& popup = Element(root, "Popup", {0.5F, 0.5F}, {0.5F, 0.5F}, {0, -40}, {1100, 800});
    auto& popupImage = popup.GetGameObject().AddComponent<Image>();
    popupImage.SetSprite(panel);
    popupImage.SetType(Image::Type::Sliced);
    Label(Element(popup, "Title", {0.5F, 1}, {0.5F, 1}, {0, -60}, {900, 80}), "Settings and level list", 48, {900, 80});
    // The text is far longer than its box of 500 units is wide, so it has to wrap, and its link
    // tags add markup to the work.
    Text& body = Label(Element(popup, "Body", {0.5F, 1}, {0.5F, 1}, {-250, -200}, {500, 160}),
        "Switch music and sound, type the name the leaderboard shows, and pick a level to play. "
        "<link=\"eula\">Terms</link> and <link=\"privacy\">Privacy</link>.",
        28, {500, 160});
    body.SetColor(Color(0.2F, 0.2F, 0.2F, 1.0F));

    RectTransform& view = Element(popup, "Scroll View", {1, 0}, {1, 0}, {-280, 330}, {480, 560});
    view.GetGameObject().AddComponent<Image>().SetColor(Color(0.85F, 0.85F, 0.9F, 1.0F));
    view.GetGameObject().AddComponent<RectMask2D>();
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    // Starts with no height of its own; the fitter below takes it from the rows.
    RectTransform& content = Element(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot at the top edge, the list grows downwards as its height is set.
    content.SetPivot({0.5F, 1.0F});
    // Placed again after the change of pivot, so that the top of the list rests on the top of the
    // view.
    content.SetAnchoredPosition({0, 0});
    // The 12 rows of 80, 11 gaps of 8 and 20 of padding come to 960 + 88 + 20 = 1068 units,
    // against a view 560 high. About half the list is therefore outside the view, which gives the
    // mask something to cut.
    auto& list = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    list.SetSpacing(8);
    list.SetPadding({10, 10, 10, 10});
    // Without this the group could stretch the rows beyond the height they ask for.
    list.SetChildForceExpandHeight(false);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    for (int i = 0; i < 12; ++i) {
        RectTransform& row = Element(content, "Row" + std::to_string(i), {0, 1}, {0, 1}, {0, 0}, {100, 80});
        // The layout group asks for heights through this element, so the row's 80 has to be given
        // here as well as in its size.
        row.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(80);
        auto& rowImage = row.GetGameObject().AddComponent<Image>();
        rowImage.SetSprite(panel);
        rowImage.SetType(Image::Type::Sliced);
        row.GetGameObject().AddComponent<Button>();
        Label(row, "Level " + std::to_string(i + 1), 32, {400, 70});
    }

    const char* buttons[] = {"Play", "Shop", "Leaderboard", "Close"};
    for (int i = 0; i < 4; ++i) {
        // Counted from the popup's lower left corner, so "Play" is lowest: centres at 90, 190, 290
        // and 390, each 80 high, with 20 between them.
        RectTransform& buttonRect = Element(popup, buttons[i], {0, 0}, {0, 0},
            {150.0F, 90.0F + 100.0F * static_cast<float>(i)}, {240, 80});
        auto& image = buttonRect.GetGameObject().AddComponent<Image>();
        image.SetSprite(panel);
        image.SetType(Image::Type::Sliced);
        image.SetColor(Color(0.3F, 0.6F, 1.0F, 1.0F));
        buttonRect.GetGameObject().AddComponent<Button>();
        Label(buttonRect, buttons[i], 34, {220, 70});
    }
    for (int i = 0; i < 2; ++i) {
        RectTransform& toggleRect = Element(popup, i == 0 ? "Music" : "Sound", {0, 0}, {0, 0},
            {380, 90.0F + 100.0F * static_cast<float>(i)}, {60, 60});
        toggleRect.GetGameObject().AddComponent<Image>();
        auto& toggle = toggleRect.GetGameObject().AddComponent<Toggle>();
        // Stretched over the whole toggle and then 16 smaller each way, so the mark is 44 square
        // inside the box of 60.
        auto& mark =
            Element(toggleRect, "Mark", {0, 0}, {1, 1}, {0, 0}, {-16, -16}).GetGameObject().AddComponent<Image>();
        mark.SetColor(Color::green);
        toggle.SetGraphic(&mark);
        // Music starts on and Sound off, so the canvas holds a toggle in either state; no listener
        // is told.
        toggle.SetIsOnWithoutNotify(i == 0);
    }
    RectTransform& fieldRect = Element(popup, "Username", {0, 0}, {0, 0}, {250, 500}, {400, 70});
    fieldRect.GetGameObject().AddComponent<Image>();
    auto& field = fieldRect.GetGameObject().AddComponent<InputField>();
    // The field gets its label before its text, so there is something to show the text in. The
    // label itself starts empty.
    field.SetTextComponent(&Label(fieldRect, "", 32, {380, 60}));
    field.SetText("Player One");
}

// Says what a benchmark draws and how. The defaults are the full frame, and a benchmark names only
// the fields it changes, in the order they are declared here, as designated initialisers demand.
// `newTextEveryFrame` needs `canvas`, because building the canvas is what sets the label it writes
// to.
struct Scene {
    bool world = true;
    bool canvas = true;
    bool keepPictures = true;
    bool newTextEveryFrame = false;
};

// The shared body of the benchmarks: it sets up the engine, builds the chosen parts, warms up and
// then times single steps. `backend` is handed over for good.
void Frame(benchmark::State& state, std::unique_ptr<RenderBackend> backend, Scene scene)
{
    // Declared before the world it is attached to, so it is still there when the world is
    // destroyed.
    Input input;
    Screen screen(Width, Height);
    World world;
    input.Attach(world);
    input.SetScreenSize(Width, Height);
    input.SetWindowSize(Width, Height);
    // Has to come before the back end is moved into the graphics object, which leaves the pointer
    // empty. The cast gives null for the null back end, which has no such setting, and the step is
    // skipped.
    if (auto* software = dynamic_cast<SdlRenderBackend*>(backend.get())) {
        software->SetLayerPictures(scene.keepPictures);
    }
    Graphics graphics(world, screen, std::move(backend));
    if (scene.world) {
        BuildRunnerView(world);
    }
    if (scene.canvas) {
        BuildCanvas(world);
    }
    world.Step(0.02F); // the first frame lays out, makes the label textures and uploads them
    // A second untimed step, so that the loop starts from a scene already laid out and drawn once.
    world.Step(0.02F);
    // A few labels' worth of coin counts, made before timing; each new one is rasterised once.
    std::vector<std::string> counts;
    for (int i = 0; i < 8; ++i) {
        counts.push_back("<color=#FFD700>" + std::to_string(1250 + i) + "</color> coins");
    }
    std::size_t frame = 0;
    for (auto _ : state) {
        if (scene.newTextEveryFrame) {
            // The eight counts, 1250 to 1257, take turns: frame 8 shows 1250 again. Neighbouring
            // frames always differ, so the canvas does change each time.
            coinLabel->SetText(counts[frame++ % counts.size()]);
        }
        world.Step(0.02F);
    }
    // The counts are those of the last frame only, not sums over the run.
    state.counters["draw_calls"] = static_cast<double>(graphics.LastFrameStats().DrawCalls);
    state.counters["triangles"] = static_cast<double>(graphics.LastFrameStats().Triangles);
}

void Software(benchmark::State& state, Scene scene)
{
    // SDL's video part must be up before its renderer is made. SDL counts these calls, so
    // repeating them for each benchmark and repetition does no harm.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    Frame(state, SdlRenderBackend::CreateSoftware(Width, Height), scene);
}

void RunnerAndCanvasSoftware(benchmark::State& state) { Software(state, {}); }
void RunnerOnlySoftware(benchmark::State& state) { Software(state, {.canvas = false}); }
void CanvasSoftware(benchmark::State& state) { Software(state, {.world = false}); }
// Differs from the benchmark above in the kept picture alone, so the gap between the two figures
// is what that picture saves.
void CanvasSoftwareDrawnStraight(benchmark::State& state) { Software(state, {.world = false, .keepPictures = false}); }
void CanvasSoftwareNewTextEveryFrame(benchmark::State& state)
{
    Software(state, {.world = false, .newTextEveryFrame = true});
}
// Goes to `Frame` directly, since without SDL's renderer there is no video to start.
void CanvasNull(benchmark::State& state)
{
    Frame(state, std::make_unique<NullRenderBackend>(Width, Height), {.world = false});
}

// Each benchmark runs five times and reports only the aggregates, such as mean and deviation,
// which shows how steady the figures are. The null one is given in microseconds, the others in
// milliseconds.
BENCHMARK(RunnerAndCanvasSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RunnerOnlySoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CanvasSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CanvasSoftwareDrawnStraight)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CanvasSoftwareNewTextEveryFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CanvasNull)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
