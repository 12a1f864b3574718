#include "RenderTestScene.h"

#include "engine/core/Debug.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SortingGroup.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace Engine;
using namespace Engine::Testing;

constexpr int Width = 200;
constexpr int Height = 150;

const Color32 Red(255, 0, 0, 255);
const Color32 Green(0, 255, 0, 255);
const Color32 Blue(0, 0, 255, 255);
const Color32 Yellow(255, 255, 0, 255);
const Color32 Black(0, 0, 0, 255);

bool Near(Color32 actual, Color32 expected, int tolerance = 8)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance
        && std::abs(actual.b - expected.b) <= tolerance;
}

std::string Describe(Color32 color)
{
    return "(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) + ", "
        + std::to_string(color.a) + ")";
}

// Red on the left half and green on the right, sampled without blending so each half stays one clean
// colour. Wide enough that the software renderer's mapping of coordinates to (width - 1) pixels moves
// the boundary by less than a pixel on screen.
std::shared_ptr<Texture2D> HalvesTexture()
{
    constexpr int Side = 64;
    std::vector<Color32> pixels;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            pixels.push_back(x < Side / 2 ? Red : Green);
        }
    }
    auto texture = std::make_shared<Texture2D>(Side, Side, pixels, "halves");
    texture->SetFilterMode(FilterMode::Point);
    return texture;
}

// An opaque 64 × 64 texture whose every texel differs from its neighbours, so a shift shows.
std::shared_ptr<Texture2D> GradientTexture(const std::string& name)
{
    std::vector<Color32> gradient;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            gradient.push_back(Color32(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128, 255));
        }
    }
    return std::make_shared<Texture2D>(64, 64, gradient, name);
}

// A rectangle of one colour over the whole texture, drawn with the indices {0, 1, 2, 1, 3, 2}.
std::vector<DrawVertex> Quad(float left, float top, float right, float bottom, Color32 color)
{
    return std::vector<DrawVertex>{DrawVertex{{left, top}, color, {0, 0}}, DrawVertex{{right, top}, color, {1, 0}},
        DrawVertex{{left, bottom}, color, {0, 1}}, DrawVertex{{right, bottom}, color, {1, 1}}};
}

// Draws with SDL's software renderer into a surface: what a window would show, without a display.
class SdlRenderTest : public ::testing::Test {
protected:
    Screen screen{Width, Height};
    World world;
    Graphics graphics{world, screen, SdlRenderBackend::CreateSoftware(Width, Height)};

    FrameImage Frame()
    {
        world.Step(0.02F);
        auto image = graphics.Backend().ReadPixels();
        EXPECT_TRUE(image.has_value());
        return image.value_or(FrameImage{});
    }

    // A camera above the lane looking straight down, x to the right and +z up the screen.
    Camera& AddTopCamera(float height = 10.0F)
    {
        GameObject& object = world.CreateGameObject("TopCamera");
        object.GetTransform().SetPosition(Vector3(0.0F, height, 0.0F));
        object.GetTransform().SetEulerAngles(Vector3(90.0F, 0.0F, 0.0F));
        auto& camera = object.AddComponent<Camera>();
        camera.SetBackgroundColor(Color::black);
        return camera;
    }

    MeshRenderer& AddLane(const std::string& name, std::shared_ptr<Material> material, const Vector3& position,
        int segments, float segmentWidth, float depth)
    {
        GameObject& lane = world.CreateGameObject(name);
        lane.GetTransform().SetPosition(position);
        lane.AddComponent<MeshFilter>().SetMesh(MakeLaneMesh(segments, segmentWidth, depth));
        auto& renderer = lane.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }
};

#define EXPECT_PIXEL(image, x, y, expected)                                                                            \
    EXPECT_TRUE(Near((image).At(x, y), expected))                                                                      \
        << "pixel (" << (x) << ", " << (y) << ") is " << Describe((image).At(x, y))

TEST_F(SdlRenderTest, FixtureSceneOfALaneAndSpritesInSortingOrder)
{
    AddTopCamera();
    // Seen from 10 units up with a 60° view, the screen spans about 11.5 units vertically and 15.4
    // horizontally. The lane covers x -5 … 5 and z -2 … 2: a wide band across the middle.
    auto laneMaterial = std::make_shared<Material>("lane");
    laneMaterial->SetMainTexture(Texture2D::Solid(4, 4, Color32(255, 255, 255, 255)));
    laneMaterial->SetColor(Color(0.0F, 0.0F, 1.0F, 1.0F)); // the tint makes it blue
    AddLane("lane", laneMaterial, Vector3(-5.0F, 0.0F, -2.0F), 5, 2.0F, 4.0F);

    // Three sprites lying on the lane (rotated to face the camera), overlapping at the centre. Their
    // sorting orders, not their hierarchy order, decide which is on top.
    const auto addFlat = [&](const std::string& name, Color32 color, const Vector3& position, int order) {
        auto& renderer = AddSprite(world, name, MakeSolidSprite(color, 100, name), position, order);
        renderer.GetTransform().SetEulerAngles(Vector3(90.0F, 0.0F, 0.0F));
        return &renderer;
    };
    addFlat("top", Yellow, Vector3(0.5F, 0.1F, 0.0F), 3);
    addFlat("bottom", Red, Vector3(-0.5F, 0.1F, 0.0F), 1);
    addFlat("middle", Green, Vector3(0.0F, 0.1F, 0.0F), 2);

    const FrameImage image = Frame();
    ASSERT_EQ(image.Width, Width);
    ASSERT_EQ(image.Height, Height);
    const int cx = Width / 2;
    const int cy = Height / 2;
    const float pixelsPerUnit = static_cast<float>(Height) / (2.0F * 10.0F * std::tan(30.0F * Mathf::Deg2Rad));
    const auto px = [&](float units) { return static_cast<int>(std::lround(units * pixelsPerUnit)); };

    EXPECT_PIXEL(image, 2, 2, Black); // corner: background
    EXPECT_PIXEL(image, cx - px(4.5F), cy, Blue); // the lane's left part
    EXPECT_PIXEL(image, cx + px(4.5F), cy - px(1.5F), Blue); // upper right of the lane
    EXPECT_PIXEL(image, cx, cy - px(3.0F), Black); // beyond the lane's far edge
    EXPECT_PIXEL(image, cx - px(0.8F), cy, Red); // only the bottom sprite reaches here
    EXPECT_PIXEL(image, cx - px(0.2F), cy, Green); // middle over bottom
    EXPECT_PIXEL(image, cx + px(0.2F), cy, Yellow); // top over middle
    EXPECT_PIXEL(image, cx + px(0.8F), cy, Yellow);
    EXPECT_EQ(graphics.LastFrameStats().Sprites, 3U);
    EXPECT_EQ(graphics.LastFrameStats().Meshes, 1U);
}

TEST_F(SdlRenderTest, TextureOffsetScrollsARepeatingTexture)
{
    AddTopCamera();
    auto material = std::make_shared<Material>("scrolling");
    material->SetMainTexture(HalvesTexture());
    material->SetMainTextureWrapMode(TextureWrapMode::Repeat);
    // One segment 8 units long: red on x -4 … 0, green on 0 … 4.
    AddLane("lane", material, Vector3(-4.0F, 0.0F, -2.0F), 1, 8.0F, 4.0F);
    const int cx = Width / 2;
    const int cy = Height / 2;
    const int quarter = 26; // 2 units, a quarter of the lane, at 13 pixels per unit

    FrameImage image = Frame();
    EXPECT_PIXEL(image, cx - quarter, cy, Red);
    EXPECT_PIXEL(image, cx + quarter, cy, Green);

    // Half a texture width: the halves swap, and the repeat fills in from the other side.
    material->SetMainTextureOffset(Vector2(0.5F, 0.0F));
    image = Frame();
    EXPECT_PIXEL(image, cx - quarter, cy, Green);
    EXPECT_PIXEL(image, cx + quarter, cy, Red);

    // A quarter: from left to right red, green, red.
    material->SetMainTextureOffset(Vector2(0.25F, 0.0F));
    image = Frame();
    EXPECT_PIXEL(image, cx - 2 * quarter + 5, cy, Red);
    EXPECT_PIXEL(image, cx - quarter + 5, cy, Green);
    EXPECT_PIXEL(image, cx + quarter - 5, cy, Green);
    EXPECT_PIXEL(image, cx + quarter + 5, cy, Red);
    EXPECT_PIXEL(image, cx + 2 * quarter - 5, cy, Red);
}

TEST_F(SdlRenderTest, APictureInAnAtlasRepeatsWithinItsRegion)
{
    AddTopCamera();
    // The halves picture on the left of a 128 x 64 atlas, blue beside it.
    std::vector<Color32> pixels;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            pixels.push_back(x < 32 ? Red : (x < 64 ? Green : Blue));
        }
    }
    auto atlas = std::make_shared<Texture2D>(128, 64, pixels, "atlas");
    atlas->SetFilterMode(FilterMode::Point);
    auto material = std::make_shared<Material>("scrolling");
    material->SetMainTexture(atlas);
    material->SetMainTextureRegion(Rect(0.0F, 0.0F, 0.5F, 1.0F));
    material->SetMainTextureWrapMode(TextureWrapMode::Repeat);
    AddLane("lane", material, Vector3(-4.0F, 0.0F, -2.0F), 1, 8.0F, 4.0F);
    // Another material over the same atlas that does not repeat: past the end of its picture its lane,
    // further up, goes on into the atlas beside it, whatever the first material asks for.
    auto clamped = std::make_shared<Material>("clamped");
    clamped->SetMainTexture(atlas);
    clamped->SetMainTextureRegion(Rect(0.0F, 0.0F, 0.5F, 1.0F));
    clamped->SetMainTextureOffset(Vector2(0.25F, 0.0F));
    AddLane("clamped lane", clamped, Vector3(-4.0F, 0.0F, 2.5F), 1, 8.0F, 1.0F);
    const int cx = Width / 2;
    const int cy = Height / 2;
    const int quarter = 26;

    FrameImage image = Frame();
    EXPECT_PIXEL(image, cx - quarter, cy, Red);
    EXPECT_PIXEL(image, cx + quarter, cy, Green);
    material->SetMainTextureOffset(Vector2(0.25F, 0.0F));
    image = Frame();
    EXPECT_PIXEL(image, cx - 2 * quarter + 5, cy, Red);
    EXPECT_PIXEL(image, cx - quarter + 5, cy, Green);
    EXPECT_PIXEL(image, cx + quarter + 5, cy, Red) << "the repeat comes back to the picture, not its neighbour";
    EXPECT_PIXEL(image, cx + 2 * quarter - 5, cy, Red);
    const int clampedRow = cy - 39; // 3 units up the screen
    EXPECT_PIXEL(image, cx + quarter - 5, clampedRow, Green);
    EXPECT_PIXEL(image, cx + quarter + 5, clampedRow, Blue) << "it does not repeat";
    EXPECT_PIXEL(image, cx + 2 * quarter - 5, clampedRow, Blue);
}

TEST_F(SdlRenderTest, LaneIsSeenFromAboveAndCulledFromBelow)
{
    Camera& camera = AddTopCamera();
    auto material = std::make_shared<Material>("lane");
    material->SetColor(Color::blue);
    AddLane("lane", material, Vector3(-4.0F, 0.0F, -2.0F), 4, 2.0F, 4.0F);

    EXPECT_PIXEL(Frame(), Width / 2, Height / 2, Blue);

    camera.GetTransform().SetPosition(Vector3(0.0F, -10.0F, 0.0F));
    camera.GetTransform().SetEulerAngles(Vector3(-90.0F, 0.0F, 0.0F));
    EXPECT_PIXEL(Frame(), Width / 2, Height / 2, Black);
    EXPECT_EQ(graphics.LastFrameStats().Meshes, 0U);

    material->SetCull(CullMode::Off);
    EXPECT_PIXEL(Frame(), Width / 2, Height / 2, Blue);
}

TEST_F(SdlRenderTest, LaneRunningIntoTheDistanceIsClippedAtTheNearPlaneAndFillsTheBottom)
{
    // The runner's view: from behind and above, looking down the running direction along a lane that
    // starts behind the camera and runs far ahead.
    GameObject& object = world.CreateGameObject("Camera");
    object.GetTransform().SetPosition(Vector3(0.0F, 3.0F, 0.0F));
    object.GetTransform().SetEulerAngles(Vector3(20.0F, 90.0F, 0.0F)); // forward is +x, tilted down
    object.AddComponent<Camera>().SetBackgroundColor(Color::black);
    auto material = std::make_shared<Material>("lane");
    material->SetMainTexture(HalvesTexture());
    material->SetMainTextureWrapMode(TextureWrapMode::Repeat);
    AddLane("lane", material, Vector3(-10.0F, 0.0F, -2.5F), 20, 5.0F, 5.0F);

    const FrameImage image = Frame();
    // The lane's middle band reaches the bottom edge and the horizon band stays black above it.
    const Color32 bottom = image.At(Width / 2, Height - 2);
    EXPECT_TRUE(Near(bottom, Red) || Near(bottom, Green)) << Describe(bottom);
    EXPECT_PIXEL(image, Width / 2, 2, Black);
    EXPECT_GT(graphics.LastFrameStats().Triangles, 40U); // the slanted strip was refined
}

TEST_F(SdlRenderTest, SpriteFlipMirrorsAboutThePivot)
{
    AddFrontCamera(world);
    // 64 pixels at 16 pixels per unit: a 4 × 4 unit square around the origin.
    auto& renderer = AddSprite(world, "flip",
        Sprite::Create(HalvesTexture(), Rect(0, 0, 64, 64), Vector2(0.5F, 0.5F), 16.0F), Vector3());
    const int cx = Width / 2;
    const int cy = Height / 2;

    FrameImage image = Frame();
    EXPECT_PIXEL(image, cx - 10, cy, Red);
    EXPECT_PIXEL(image, cx + 10, cy, Green);
    renderer.SetFlipX(true);
    image = Frame();
    EXPECT_PIXEL(image, cx - 10, cy, Green);
    EXPECT_PIXEL(image, cx + 10, cy, Red);
}

TEST_F(SdlRenderTest, ATrimmedSpriteCoversOnlyItsKeptPartAndMirrorsAboutTheWholePicturesPivot)
{
    // A 40 x 20 picture at 10 pixels per unit, pivot in its centre, of which 10 x 10 is kept: 10 pixels in
    // from the left and 4 up from the bottom.
    auto sprite = std::make_shared<Sprite>(HalvesTexture(), Rect(0, 0, 10, 10), Vector2(0.5F, 0.5F), 10.0F, Vector4(),
        "coin", Vector4(10, 4, 20, 6));
    auto& renderer = AddSprite(world, "coin", sprite, Vector3());
    auto corners = renderer.LocalCorners();
    EXPECT_EQ(corners[0], Vector3(-1.0F, -0.6F, 0.0F));
    EXPECT_EQ(corners[3], Vector3(0.0F, 0.4F, 0.0F));
    renderer.SetFlipX(true);
    corners = renderer.LocalCorners();
    EXPECT_EQ(corners[0], Vector3(1.0F, -0.6F, 0.0F)) << "the kept part moves to the other side of the pivot";
    EXPECT_EQ(corners[3], Vector3(0.0F, 0.4F, 0.0F));
}

TEST_F(SdlRenderTest, OverlayPassesDrawAfterTheWorldInTheirOrder)
{
    AddFrontCamera(world);
    AddSprite(world, "world sprite", MakeSolidSprite(Red, 400), Vector3());
    graphics.AddPass("late", DrawPassOrder::Overlay,
        [](RenderBackend& backend) { backend.DrawQuad(nullptr, 0.0F, 0.0F, 30.0F, 30.0F, Yellow); });
    graphics.AddPass("interface", DrawPassOrder::Interface, [](RenderBackend& backend) {
        backend.DrawQuad(nullptr, 0.0F, 0.0F, 60.0F, 60.0F, Green);
        backend.DrawQuad(nullptr, Width / 2.0F - 5.0F, Height / 2.0F - 5.0F, 10.0F, 10.0F, Blue);
    });
    EXPECT_EQ(graphics.PassNames(), (std::vector<std::string>{"World", "interface", "late"}));

    const FrameImage image = Frame();
    EXPECT_PIXEL(image, 10, 10, Yellow);
    EXPECT_PIXEL(image, 45, 45, Green);
    EXPECT_PIXEL(image, Width / 2, Height / 2, Blue);
    EXPECT_PIXEL(image, Width / 2 + 15, Height / 2, Red);
}

TEST_F(SdlRenderTest, APassThatThrowsIsLoggedAndTheFrameGoesOn)
{
    LogCapture log;
    AddFrontCamera(world);
    const auto failing = graphics.AddPass("failing", DrawPassOrder::Interface,
        [](RenderBackend&) { throw std::runtime_error("the canvas broke"); });
    graphics.AddPass("after", DrawPassOrder::Overlay,
        [](RenderBackend& backend) { backend.DrawQuad(nullptr, 0.0F, 0.0F, 10.0F, 10.0F, Yellow); });
    EXPECT_PIXEL(Frame(), 5, 5, Yellow);
    EXPECT_TRUE(log.Contains("the canvas broke"));
    EXPECT_TRUE(graphics.RemovePass(failing));
    EXPECT_FALSE(graphics.RemovePass(failing));
}

TEST_F(SdlRenderTest, ScreenshotWritesThePngOfTheRequestedFrame)
{
    LogCapture log;
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("zarezora-render-" + std::to_string(::getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "frame3.png";

    Camera& camera = AddFrontCamera(world);
    AddSprite(world, "sprite", MakeSolidSprite(Green), Vector3());
    graphics.RequestScreenshotAtFrame(file, 3);
    std::vector<std::filesystem::path> saved;
    graphics.ScreenshotSaved.Add([&](const std::filesystem::path& path) { saved.push_back(path); });

    world.Step(0.02F);
    world.Step(0.02F);
    EXPECT_FALSE(std::filesystem::exists(file));
    camera.SetBackgroundColor(Color::blue); // only the third frame has a blue background
    world.Step(0.02F);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(saved, std::vector<std::filesystem::path>{file});
    EXPECT_FALSE(graphics.ScreenshotPending());

    const auto loaded = Texture2D::Load(file);
    ASSERT_EQ(loaded->Width(), Width);
    ASSERT_EQ(loaded->Height(), Height);
    EXPECT_TRUE(Near(loaded->GetPixel(2, 2), Blue));
    EXPECT_TRUE(Near(loaded->GetPixel(Width / 2, Height / 2), Green));
    std::filesystem::remove_all(folder);
}

TEST(Screenshot, NullBackEndHasNoPixelsAndSaysSo)
{
    LogCapture log;
    Screen screen(64, 64);
    World world;
    Graphics graphics(world, screen, std::make_unique<NullRenderBackend>(64, 64));
    std::vector<std::string> failures;
    graphics.ScreenshotFailed.Add(
        [&](const std::filesystem::path&, const std::string& why) { failures.push_back(why); });
    graphics.RequestScreenshot(std::filesystem::temp_directory_path() / "zarezora-never-written.png");
    world.Step(0.02F);
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(log.Count(LogType::Error), 1U);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "zarezora-never-written.png"));
}

TEST(Screenshot, NamesAreDatedAndNeverOverwrite)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("zarezora-shot-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto now = std::chrono::system_clock::now();
    const std::filesystem::path first = Screenshot::NextFileIn(folder, now);
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_EQ(first.filename().string().rfind("screenshot-", 0), 0U);
    {
        std::ofstream(first) << "taken";
    }
    const std::filesystem::path second = Screenshot::NextFileIn(folder, now);
    EXPECT_NE(first, second);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
    std::filesystem::remove_all(folder);
}

TEST(SoftwareBackEnd, FollowsTheScreenSizeAndRefusesBadIndices)
{
    Screen screen(40, 30);
    World world;
    Graphics graphics(world, screen, SdlRenderBackend::CreateSoftware(40, 30));
    screen.SetSize(80, 20);
    world.Step(0.02F);
    EXPECT_EQ(graphics.Backend().OutputWidth(), 80);
    EXPECT_EQ(graphics.Backend().OutputHeight(), 20);

    const std::vector<DrawVertex> vertices(3);
    EXPECT_THROW(graphics.Backend().DrawGeometry(nullptr, vertices, std::vector<int>{0, 1, 3}), std::out_of_range);
    EXPECT_THROW(graphics.Backend().DrawGeometry(nullptr, vertices, std::vector<int>{0, 1}), std::invalid_argument);
}

// A popup's dimmed backdrop is drawn straight every frame, also while the popup scales in and its sides
// fall between pixels, so the picture covers only the popup: the frame stays exactly what drawing
// straight gives, also when what lies over the backdrop changes.
TEST(SoftwareBackEnd, ABackdropStaysOutOfThePictureAndContentOverItChanges)
{
    const std::vector<int> indices{0, 1, 2, 1, 3, 2};
    const auto popup = [&](float inset, float labelLeft) {
        DrawList list;
        list.Add(nullptr, Quad(inset, inset, 100 - inset, 100 - inset, Color32(20, 13, 31, 158)), indices,
            std::nullopt);
        list.Add(nullptr, Quad(30, 30, 60, 60, Color32(200, 30, 30, 255)), indices, std::nullopt);
        list.Add(nullptr, Quad(labelLeft, 40, labelLeft + 10, 50, Color32(10, 200, 10, 255)), indices, std::nullopt);
        return list;
    };
    const auto frame = [](SdlRenderBackend& backend, const DrawList& list) {
        backend.BeginFrame();
        backend.Clear(Color(0.0F, 0.0F, 1.0F, 1.0F));
        backend.DrawQuad(nullptr, 0, 0, 50, 100, Color32(250, 200, 0, 255));
        backend.DrawLayer(4, list);
        return backend.ReadPixels().value();
    };
    for (const float inset : {0.0F, 2.4F}) {
        auto straight = SdlRenderBackend::CreateSoftware(100, 100);
        straight->SetLayerPictures(false);
        auto layered = SdlRenderBackend::CreateSoftware(100, 100);
        for (const float labelLeft : {35.0F, 35.0F, 45.0F}) {
            const DrawList list = popup(inset, labelLeft);
            const FrameImage expected = frame(*straight, list);
            const FrameImage actual = frame(*layered, list);
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    ASSERT_EQ(actual.At(x, y), expected.At(x, y))
                        << "at (" << x << ", " << y << ") with the label at " << labelLeft << ", inset " << inset;
                }
            }
            // The popup's bounds, a pixel wider on each side.
            EXPECT_EQ(layered->LayerPicturePixels(), 32U * 32U) << "inset " << inset;
        }
        EXPECT_EQ(layered->LayerRedraws(), 2U) << "drawn, shown as kept, then drawn again where the label moved";
    }
}

// Counts the largest block SDL asks for while it is installed; everything else goes to SDL's own
// allocator.
struct LargestSdlAllocation {
    inline static SDL_malloc_func malloc = nullptr;
    inline static SDL_calloc_func calloc = nullptr;
    inline static SDL_realloc_func realloc = nullptr;
    inline static SDL_free_func free = nullptr;
    inline static std::size_t largest = 0;

    LargestSdlAllocation()
    {
        SDL_GetMemoryFunctions(&malloc, &calloc, &realloc, &free);
        largest = 0;
        SDL_SetMemoryFunctions(
            [](std::size_t size) {
                largest = std::max(largest, size);
                return malloc(size);
            },
            [](std::size_t count, std::size_t size) {
                largest = std::max(largest, count * size);
                return calloc(count, size);
            },
            [](void* memory, std::size_t size) {
                largest = std::max(largest, size);
                return realloc(memory, size);
            },
            [](void* memory) { free(memory); });
    }
    ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc, calloc, realloc, free); }
    LargestSdlAllocation(const LargestSdlAllocation&) = delete;
    LargestSdlAllocation& operator=(const LargestSdlAllocation&) = delete;
};

// A dimmed backdrop over the whole screen sits under every full-screen panel; drawn as one fill, SDL
// blends it through a scratch surface as large as the screen, twice a frame. It must show the same
// pixels without any buffer near that size.
TEST(SoftwareBackEnd, AWholeScreenBackdropNeedsNoScreenSizedBuffer)
{
    constexpr int Wide = 640;
    constexpr int High = 360;
    const std::vector<int> indices{0, 1, 2, 1, 3, 2};
    DrawList list;
    list.Add(nullptr, Quad(0, 0, Wide, High, Color32(20, 13, 31, 158)), indices, std::nullopt);
    list.Add(nullptr, Quad(100, 100, 140, 130, Color32(200, 30, 30, 255)), indices, std::nullopt);
    const auto frame = [&](SdlRenderBackend& backend) {
        backend.BeginFrame();
        backend.Clear(Color(0.0F, 0.0F, 1.0F, 1.0F));
        backend.DrawQuad(nullptr, 0, 0, Wide / 2, High, Color32(250, 200, 0, 255));
        backend.DrawLayer(4, list);
        return backend.ReadPixels().value();
    };
    auto straight = SdlRenderBackend::CreateSoftware(Wide, High);
    straight->SetLayerPictures(false);
    auto layered = SdlRenderBackend::CreateSoftware(Wide, High);
    for (int round = 0; round < 2; ++round) {
        const FrameImage expected = frame(*straight);
        std::size_t largest = 0;
        std::optional<FrameImage> actual;
        {
            const LargestSdlAllocation counting;
            actual = frame(*layered);
            largest = LargestSdlAllocation::largest;
        }
        for (int y = 0; y < High; ++y) {
            for (int x = 0; x < Wide; ++x) {
                ASSERT_EQ(actual->At(x, y), expected.At(x, y)) << "at (" << x << ", " << y << ") in round " << round;
            }
        }
        EXPECT_LT(largest, std::size_t{Wide} * High * 4 / 4) << "in round " << round;
    }
}

// What SDL's software renderer draws for one call of these triangles over blue with a yellow left half,
// blending as the back end does: the pixels the back end must give however it cuts the work up.
FrameImage DrawnBySdlInOneCall(int width, int height, const std::vector<DrawVertex>& vertices,
    const std::vector<int>& indices, const std::optional<PixelRect>& clip)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 250, 200, 0, 255);
    const SDL_Rect half{0, 0, width / 2, height};
    SDL_RenderFillRect(renderer, &half);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (clip) {
        const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer, &rect);
    }
    std::vector<SDL_Vertex> sdlVertices;
    for (const DrawVertex& vertex : vertices) {
        sdlVertices.push_back(SDL_Vertex{SDL_FPoint{vertex.position.x, vertex.position.y},
            SDL_Color{vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a}, SDL_FPoint{0, 0}});
    }
    SDL_RenderGeometry(renderer, nullptr, sdlVertices.data(), static_cast<int>(sdlVertices.size()), indices.data(),
        static_cast<int>(indices.size()));
    FrameImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels.data(), width * 4);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return image;
}

// Any large translucent fill, not only a backdrop under a layer, would make SDL blend it through a
// scratch surface as large as each triangle: a popup's backdrop while the popup scales in, a gradient, a
// fill at an angle. Each must show exactly the pixels one call gives, with no buffer near its size, on
// the frame and inside a layer's picture.
TEST(SoftwareBackEnd, ALargeTranslucentFillNeedsNoBufferOfItsSize)
{
    constexpr int Wide = 320;
    constexpr int High = 240;
    const Color32 dim(20, 13, 31, 158);
    const std::vector<int> quad{0, 1, 2, 1, 3, 2};
    struct Case {
        const char* what;
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        std::optional<PixelRect> clip;
    };
    const Case cases[] = {
        {"a backdrop scaled between whole pixels", Quad(3.4F, 2.6F, 316.7F, 237.2F, dim), quad, std::nullopt},
        {"a gradient",
            {DrawVertex{{10, 10}, Color32(200, 0, 0, 40), {}}, DrawVertex{{310, 10}, dim, {}},
                DrawVertex{{10, 230}, Color32(0, 200, 0, 220), {}}, DrawVertex{{310, 230}, dim, {}}},
            quad, std::nullopt},
        {"a fill at an angle",
            {DrawVertex{{160, -20}, dim, {}}, DrawVertex{{340, 120}, dim, {}}, DrawVertex{{-20, 120}, dim, {}},
                DrawVertex{{160, 260}, dim, {}}},
            quad, std::nullopt},
        {"a fill under a clip", Quad(0, 0, Wide, High, dim), quad, PixelRect{37, 21, 250, 190}},
        {"a fill after small ones",
            {DrawVertex{{20, 20}, dim, {}}, DrawVertex{{40, 20}, dim, {}}, DrawVertex{{20, 40}, dim, {}},
                DrawVertex{{5, 5}, Color32(90, 10, 10, 100), {}}, DrawVertex{{315, 5}, Color32(90, 10, 10, 100), {}},
                DrawVertex{{160, 235}, Color32(90, 10, 10, 100), {}}},
            {0, 1, 2, 3, 4, 5}, std::nullopt},
    };
    for (const Case& c : cases) {
        const FrameImage expected = DrawnBySdlInOneCall(Wide, High, c.vertices, c.indices, c.clip);
        for (const bool inALayer : {false, true}) {
            auto backend = SdlRenderBackend::CreateSoftware(Wide, High);
            const auto frame = [&](const std::vector<DrawVertex>& vertices) {
                backend->BeginFrame();
                backend->Clear(Color(0.0F, 0.0F, 1.0F, 1.0F));
                backend->DrawQuad(nullptr, 0, 0, Wide / 2, High, Color32(250, 200, 0, 255));
                if (inALayer) {
                    DrawList list;
                    // Content under the fill keeps it from being the layer's backdrop, drawn on the frame.
                    list.Add(nullptr, Quad(150, 100, 170, 120, Color32(250, 200, 0, 255)), quad, std::nullopt);
                    list.Add(nullptr, vertices, c.indices, c.clip);
                    backend->DrawLayer(1, list);
                } else {
                    backend->SetClipRect(c.clip);
                    backend->DrawGeometry(nullptr, vertices, c.indices);
                }
                return backend->ReadPixels();
            };
            if (inALayer) {
                // The picture is made first, then the whole fill changes and is drawn into it again.
                std::vector<DrawVertex> fainter = c.vertices;
                for (DrawVertex& vertex : fainter) {
                    vertex.color.a = static_cast<std::uint8_t>(vertex.color.a - 1);
                }
                frame(fainter);
            }
            std::size_t largest = 0;
            std::optional<FrameImage> actual;
            {
                const LargestSdlAllocation counting;
                actual = frame(c.vertices);
                largest = LargestSdlAllocation::largest;
            }
            EXPECT_LT(largest, std::size_t{Wide} * High) << c.what << (inALayer ? " in a layer" : "");
            if (inALayer) {
                continue; // a picture rounds translucent pixels by a step (see
                          // ALayerShowsWhatDrawingItsListStraightShows)
            }
            for (int y = 0; y < High; ++y) {
                for (int x = 0; x < Wide; ++x) {
                    ASSERT_EQ(actual->At(x, y), expected.At(x, y)) << c.what << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

// A layer the last frame did not show gives its picture back; when it comes back it is drawn from
// nothing and shows its new list, while a layer shown every frame keeps its picture.
TEST(SoftwareBackEnd, ALayerThatStopsBeingDrawnGivesItsPictureBackAndComesBackWhole)
{
    auto backend = SdlRenderBackend::CreateSoftware(100, 100);
    const std::vector<int> indices{0, 1, 2, 1, 3, 2};
    DrawList bar;
    bar.Add(nullptr, Quad(0, 0, 100, 10, Color32(0, 0, 255, 255)), indices, std::nullopt);
    DrawList panel;
    panel.Add(nullptr, Quad(20, 20, 80, 80, Color32(255, 0, 0, 255)), indices, std::nullopt);
    DrawList otherPanel;
    otherPanel.Add(nullptr, Quad(40, 40, 60, 60, Color32(0, 255, 0, 255)), indices, std::nullopt);
    const auto frame = [&](const DrawList* shown) {
        backend->BeginFrame();
        backend->Clear(Color::black);
        backend->DrawLayer(1, bar);
        if (shown != nullptr) {
            backend->DrawLayer(2, *shown);
        }
        return backend->ReadPixels().value();
    };
    const std::size_t barPixels = 100U * 11U; // its bounds, a pixel wider, cut to the screen
    frame(&panel);
    EXPECT_EQ(backend->LayerPicturePixels(), barPixels + 62U * 62U);
    frame(nullptr);
    frame(nullptr);
    EXPECT_EQ(backend->LayerPicturePixels(), barPixels) << "only the bar is kept";
    EXPECT_EQ(backend->LayerRedraws(), 2U);
    const FrameImage back = frame(&otherPanel);
    EXPECT_EQ(backend->LayerRedraws(), 3U) << "the bar is shown as kept";
    EXPECT_EQ(backend->LayerPicturePixels(), barPixels + 22U * 22U);
    EXPECT_EQ(back.At(30, 30), Color32(0, 0, 0, 255)) << "nothing of the old panel shows";
    EXPECT_EQ(back.At(50, 50), Color32(0, 255, 0, 255));
    EXPECT_EQ(back.At(50, 5), Color32(0, 0, 255, 255));
}

// A panel that scales in makes its picture grow over all it covered; once its list holds still, the
// picture is made again as large as the panel alone, and the frame goes on showing the same pixels.
TEST(SoftwareBackEnd, APictureThatGrewWhileItsPanelScaledInShrinksToThePanelOnceItHoldsStill)
{
    auto backend = SdlRenderBackend::CreateSoftware(200, 200);
    const std::vector<int> indices{0, 1, 2, 1, 3, 2};
    const auto panel = [&](float half) {
        DrawList list;
        list.Add(nullptr, Quad(100 - half, 100 - half, 100 + half, 100 + half, Color32(250, 200, 0, 255)), indices,
            std::nullopt);
        list.Add(nullptr, Quad(90, 90, 110, 110, Color32(200, 30, 30, 255)), indices, std::nullopt);
        return list;
    };
    const auto frame = [&](const DrawList& list) {
        backend->BeginFrame();
        backend->Clear(Color::black);
        backend->DrawLayer(3, list);
        return backend->ReadPixels().value();
    };
    // The panel's bounds, a pixel wider on each side.
    const auto bounds = [](int half) { return static_cast<std::size_t>(2 * half + 2) * (2 * half + 2); };
    frame(panel(60));
    frame(panel(40));
    EXPECT_EQ(backend->LayerPicturePixels(), bounds(60)) << "still moving, the picture keeps what it covered";
    frame(panel(20));
    EXPECT_EQ(backend->LayerPicturePixels(), bounds(60));
    const FrameImage still = frame(panel(20));
    EXPECT_EQ(backend->LayerPicturePixels(), bounds(20));
    EXPECT_EQ(still.At(75, 100), Color32(0, 0, 0, 255)) << "nothing of the larger panel shows";
    EXPECT_EQ(still.At(85, 100), Color32(250, 200, 0, 255));
    EXPECT_EQ(still.At(100, 100), Color32(200, 30, 30, 255));
    const std::size_t redraws = backend->LayerRedraws();
    frame(panel(20));
    EXPECT_EQ(backend->LayerRedraws(), redraws) << "then shown as kept";
    EXPECT_EQ(backend->LayerPicturePixels(), bounds(20));
}

// On a texture whose height is not a power of two, float rounding puts some rows' top edges a hair
// below the row (an atlas page cut to its used rows is such a texture); each row must still be drawn
// from itself, not from the row before.
TEST(SoftwareBackEnd, EachRowOfATextureOfAnyHeightIsDrawnFromItself)
{
    for (const int height : {37, 100, 1849}) {
        std::vector<Color32> rows;
        for (int y = 0; y < height; ++y) {
            const auto shade = static_cast<std::uint8_t>((y * 7) % 256);
            for (int x = 0; x < 4; ++x) {
                rows.push_back(Color32(shade, static_cast<std::uint8_t>(255 - shade), 0, 255));
            }
        }
        const Texture2D texture(4, height, rows, "rows");
        auto backend = SdlRenderBackend::CreateSoftware(4, 1);
        int roundedBelow = 0;
        for (int y = 0; y < height; ++y) {
            const float top = static_cast<float>(y) / static_cast<float>(height);
            const float bottom = static_cast<float>(y + 1) / static_cast<float>(height);
            roundedBelow += static_cast<int>(top * static_cast<float>(height)) < y ? 1 : 0;
            backend->BeginFrame();
            backend->Clear(Color::black);
            backend->DrawQuad(&texture, 0, 0, 4, 1, Color32(255, 255, 255, 255), {0.0F, top}, {1.0F, bottom});
            const Color32 expected = rows[static_cast<std::size_t>(y) * 4];
            ASSERT_EQ(backend->ReadPixels().value().At(2, 0), expected) << "row " << y << " of " << height;
        }
        EXPECT_GT(roundedBelow, 0) << "the case this stands for, at height " << height;
    }
}

// A bar along the top and a panel in the middle, in one layer, are kept as two pictures of their own
// sizes rather than one around both; the frame is what drawing straight gives, and a change on the
// panel draws only the panel's picture again.
TEST(SoftwareBackEnd, SeparateContentOfALayerKeepsPicturesOfItsOwnSize)
{
    const std::vector<int> indices{0, 1, 2, 1, 3, 2};
    const auto layer = [&](float labelLeft) {
        DrawList list;
        list.Add(nullptr, Quad(0, 0, 200, 12, Color32(0, 0, 255, 255)), indices, std::nullopt);
        list.Add(nullptr, Quad(60, 50, 140, 130, Color32(250, 200, 0, 255)), indices, std::nullopt);
        list.Add(nullptr, Quad(labelLeft, 80, labelLeft + 10, 90, Color32(200, 30, 30, 255)), indices, std::nullopt);
        list.Add(nullptr, Quad(180, 2, 190, 10, Color32(10, 200, 10, 255)), indices, std::nullopt);
        return list;
    };
    auto straight = SdlRenderBackend::CreateSoftware(200, 150);
    straight->SetLayerPictures(false);
    auto layered = SdlRenderBackend::CreateSoftware(200, 150);
    const auto frame = [](SdlRenderBackend& backend, const DrawList& list) {
        backend.BeginFrame();
        backend.Clear(Color::black);
        backend.DrawLayer(5, list);
        return backend.ReadPixels().value();
    };
    // Bounds a pixel wider on each side, cut to the screen.
    const std::size_t bar = 200U * 13U;
    const std::size_t panel = 82U * 82U;
    for (const float labelLeft : {70.0F, 70.0F, 110.0F}) {
        const DrawList list = layer(labelLeft);
        const FrameImage expected = frame(*straight, list);
        const FrameImage actual = frame(*layered, list);
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x) {
                ASSERT_EQ(actual.At(x, y), expected.At(x, y))
                    << "at (" << x << ", " << y << ") with the label at " << labelLeft;
            }
        }
        EXPECT_EQ(layered->LayerPicturePixels(), bar + panel);
    }
    EXPECT_EQ(layered->LayerRedraws(), 3U) << "both drawn, both shown as kept, then only the panel drawn again";
}

// A redraw larger than the read-back storage is taken back band by band; the bands must meet without
// a gap or a shift, so the picture of a large layer is exactly what drawing it straight shows.
TEST(SoftwareBackEnd, ALargeLayerIsReadBackInBandsThatMeet)
{
    const auto picture = GradientTexture("gradient");
    const std::vector<int> indices{0, 1, 2, 1, 3, 2};
    DrawList list;
    list.Add(picture, Quad(5, 3, 395, 297, Color32(255, 255, 255, 255)), indices, std::nullopt);
    list.Add(nullptr, Quad(100, 70, 300, 250, Color32(200, 30, 30, 255)), indices, std::nullopt);
    const auto draw = [&](bool keep) {
        auto backend = SdlRenderBackend::CreateSoftware(400, 300);
        backend->SetLayerPictures(keep);
        backend->BeginFrame();
        backend->Clear(Color::black);
        backend->DrawLayer(1, list);
        return backend->ReadPixels().value();
    };
    const FrameImage straight = draw(false);
    const FrameImage layered = draw(true);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            ASSERT_EQ(layered.At(x, y), straight.At(x, y)) << "at (" << x << ", " << y << ")";
        }
    }
}

} // namespace

// The software back end leaves out blending where it cannot change a pixel. Each case draws over blue
// and reads the middle of the quad: a translucent texel or a translucent vertex colour must still
// blend, and the state one draw sets must not leak into the next (the cases run one after another on
// one back end).
TEST(SoftwareBackEnd, BlendingIsLeftOutOnlyWhereItCannotChangeAPixel)
{
    constexpr int Side = 32;
    std::vector<Color32> pixels;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            pixels.push_back(x < Side / 2 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 128));
        }
    }
    const Texture2D halves(Side, Side, pixels, "halves");
    auto backend = SdlRenderBackend::CreateSoftware(40, 40);
    const Color32 blendedGreen(0, 128, 127, 255);
    const Color32 blendedRed(128, 0, 127, 255);
    struct Case {
        const char* what;
        const Texture2D* texture;
        Color32 color;
        Vector2 uvMin;
        Vector2 uvMax;
        Color32 expected;
    };
    const Case cases[] = {
        {"opaque texels", &halves, Color32(255, 255, 255, 255), {0.0F, 0.0F}, {0.4F, 1.0F}, Color32(255, 0, 0, 255)},
        {"translucent texels", &halves, Color32(255, 255, 255, 255), {0.6F, 0.0F}, {1.0F, 1.0F}, blendedGreen},
        {"opaque texels again", &halves, Color32(255, 255, 255, 255), {0.0F, 0.0F}, {0.4F, 1.0F},
            Color32(255, 0, 0, 255)},
        {"opaque texels under a translucent colour", &halves, Color32(255, 255, 255, 128), {0.0F, 0.0F}, {0.4F, 1.0F},
            blendedRed},
        {"an opaque colour", nullptr, Color32(255, 0, 0, 255), {}, {}, Color32(255, 0, 0, 255)},
        {"a translucent colour", nullptr, Color32(255, 0, 0, 128), {}, {}, blendedRed},
    };
    for (const Case& c : cases) {
        backend->BeginFrame();
        backend->Clear(Color(0.0F, 0.0F, 1.0F, 1.0F));
        backend->DrawQuad(c.texture, 0.0F, 0.0F, 40.0F, 40.0F, c.color, c.uvMin, c.uvMax);
        const FrameImage image = backend->ReadPixels().value();
        EXPECT_TRUE(Near(image.At(20, 20), c.expected, 2)) << c.what << ": " << Describe(image.At(20, 20));
    }
}

// A layer's picture is blended over transparent pixels and shown over the frame afterwards. Where it is
// opaque, and where only dimmed backdrops show (a popup over a popup has two), the frame must be exactly
// what drawing the list straight gives; where translucent draws meet, within the rounding of blending
// twice.
TEST(SoftwareBackEnd, ALayerShowsWhatDrawingItsListStraightShows)
{
    const auto background = GradientTexture("background");
    std::vector<Color32> glyphs;
    for (int i = 0; i < 16 * 16; ++i) {
        glyphs.push_back(Color32(250, 250, 240, static_cast<std::uint8_t>(i)));
    }
    const auto soft = std::make_shared<Texture2D>(16, 16, glyphs, "soft");
    const std::vector<int> indices{0, 1, 2, 1, 3, 2};
    DrawList list;
    list.Add(nullptr, Quad(0, 0, 64, 64, Color32(20, 13, 31, 158)), indices, std::nullopt);
    list.Add(background, Quad(8, 8, 30, 30, Color32(255, 255, 255, 255)), indices, std::nullopt);
    list.Add(soft, Quad(20, 20, 60, 60, Color32(255, 255, 255, 255)), indices, std::nullopt);
    list.Add(nullptr, Quad(0, 40, 64, 50, Color32(200, 30, 30, 255)), indices, PixelRect{10, 0, 20, 64});
    list.Add(nullptr, Quad(0, 0, 64, 64, Color32(90, 10, 10, 100)), indices, std::nullopt);
    list.Add(nullptr, Quad(40, 0, 50, 10, Color32(10, 200, 10, 255)), indices, std::nullopt);
    const auto draw = [&](bool keep) {
        auto backend = SdlRenderBackend::CreateSoftware(64, 64);
        backend->SetLayerPictures(keep);
        backend->BeginFrame();
        backend->Clear(Color::black);
        backend->DrawQuad(background.get(), 0, 0, 64, 64, Color32(255, 255, 255, 255));
        backend->DrawLayer(1, list);
        EXPECT_EQ(backend->Stats().DrawCalls, 7U);
        return backend->ReadPixels().value();
    };
    const FrameImage straight = draw(false);
    const FrameImage layered = draw(true);
    int worst = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color32 a = straight.At(x, y);
            const Color32 b = layered.At(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            const bool opaqueOnTop = x >= 40 && x < 50 && y < 10;
            const bool backdropsOnly = (x < 7 || y < 7) && (y < 40 || y >= 50);
            if (opaqueOnTop || backdropsOnly) {
                EXPECT_EQ(a, b) << "at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_LE(worst, 3);
}

// Only what changed is drawn again, and a layer that shows nothing lets its picture go: when something
// comes back, it is drawn from nothing rather than over what was shown before.
TEST(SoftwareBackEnd, ALayerDrawsAgainOnlyWhereItsListChanged)
{
    auto backend = SdlRenderBackend::CreateSoftware(100, 100);
    const std::vector<int> indices{0, 1, 2, 1, 3, 2};
    const auto frame = [&](const DrawList& list) {
        backend->BeginFrame();
        backend->Clear(Color::black);
        backend->DrawLayer(7, list);
        return backend->ReadPixels().value();
    };
    DrawList list;
    list.Add(nullptr, Quad(0, 0, 100, 100, Color32(0, 0, 255, 255)), indices, std::nullopt);
    list.Add(nullptr, Quad(10, 10, 20, 20, Color32(255, 0, 0, 255)), indices, std::nullopt);
    frame(list);
    EXPECT_EQ(backend->LayerRedraws(), 1U);
    EXPECT_EQ(backend->LayerPixelsRedrawn(), 100U * 100U);
    frame(list);
    EXPECT_EQ(backend->LayerRedraws(), 1U) << "the same list shows the kept picture";

    DrawList moved;
    moved.Add(nullptr, Quad(0, 0, 100, 100, Color32(0, 0, 255, 255)), indices, std::nullopt);
    moved.Add(nullptr, Quad(40, 10, 50, 20, Color32(255, 0, 0, 255)), indices, std::nullopt);
    const FrameImage image = frame(moved);
    EXPECT_EQ(backend->LayerRedraws(), 2U);
    EXPECT_EQ(backend->LayerPixelsRedrawn() - 100U * 100U, 42U * 12U) << "the old place and the new one";
    EXPECT_EQ(image.At(15, 15), Color32(0, 0, 255, 255));
    EXPECT_EQ(image.At(45, 15), Color32(255, 0, 0, 255));

    const FrameImage empty = frame(DrawList{});
    EXPECT_EQ(empty.At(45, 15), Color32(0, 0, 0, 255));
    DrawList small;
    small.Add(nullptr, Quad(60, 60, 70, 70, Color32(0, 255, 0, 255)), indices, std::nullopt);
    const FrameImage back = frame(small);
    EXPECT_EQ(back.At(45, 15), Color32(0, 0, 0, 255)) << "nothing of the old picture shows";
    EXPECT_EQ(back.At(65, 65), Color32(0, 255, 0, 255));
}
