// One frame of the runner's view: 8 textured lanes running into the distance and 40 sprites on them,
// drawn at 1280 × 720 with SDL's software renderer (what a headless screenshot uses). The null back
// end variant measures the engine's own share: sorting, projection, clipping and refinement.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int LaneCount = 8;
constexpr int SpriteCount = 40;

std::shared_ptr<Texture2D> Checker(int side)
{
    std::vector<Color32> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The parity of the square's column plus row picks the colour: x = 20, y = 5 gives 1 +
            // 0, odd, so light; x = 20, y = 20 gives 1 + 1, even, so dark. A side of 256 makes 16
            // squares, an even number, so the pattern runs on unbroken where the texture repeats.
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            pixels.push_back(dark ? Color32(120, 90, 60, 255) : Color32(230, 200, 150, 255));
        }
    }
    return std::make_shared<Texture2D>(side, side, pixels, "lane");
}

// A soft-edged disc, like the game's coins and items.
std::shared_ptr<Sprite> Disc(int side, Color32 color)
{
    std::vector<Color32> pixels;
    const float radius = static_cast<float>(side) * 0.5F;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Half a texel is added to measure from texel centres, which keeps the disc symmetric:
            // with side 128 the offsets run from -63.5 to 63.5.
            const float dx = static_cast<float>(x) + 0.5F - radius;
            const float dy = static_cast<float>(y) + 0.5F - radius;
            // The distance left to the rim, cut to 0..1, gives an edge one texel wide. With radius
            // 64, a texel 63.5 from the centre gets 0.5 and so alpha 127; at 63 or nearer it is
            // opaque, at 64 or beyond clear.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0F, 1.0F);
            pixels.push_back(Color32(color.r, color.g, color.b, static_cast<std::uint8_t>(coverage * 255.0F)));
        }
    }
    return Sprite::Create(std::make_shared<Texture2D>(side, side, pixels, "disc"));
}

void BuildScene(World& world)
{
    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    // z = 2.5 is the middle of the five sprite rows, whose centres run from 0.5 to 4.5.
    cameraObject.GetTransform().SetPosition(Vector3(-4.0F, 4.0F, 2.5F));
    cameraObject.GetTransform().SetEulerAngles(Vector3(25.0F, 90.0F, 0.0F));
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color(0.5F, 0.7F, 1.0F, 1.0F));

    auto material = std::make_shared<Material>("Lane");
    material->SetMainTexture(Checker(256));
    material->SetMainTextureWrapMode(TextureWrapMode::Repeat);
    material->SetMainTextureOffset(Vector2(0.3F, 0.0F)); // scrolled, so the repeat cuts are exercised
    GameObject& runway = world.CreateGameObject("Runway");
    for (int i = 0; i < LaneCount; ++i) {
        GameObject& lane = runway.CreateChild("Lane" + std::to_string(i));
        // Origins run from x = -10 to x = 60 in steps of 10, so the first lies behind the camera
        // at x = -4.
        lane.GetTransform().SetLocalPosition(Vector3(-10.0F + 10.0F * static_cast<float>(i), 0.0F, 0.0F));
        lane.AddComponent<MeshFilter>().SetMesh(Engine::Testing::MakeLaneMesh(5, 2.0F, 5.0F));
        lane.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }

    const std::shared_ptr<Sprite> coin = Disc(128, Color32(250, 200, 40, 255));
    const std::shared_ptr<Sprite> gem = Disc(128, Color32(60, 220, 120, 255));
    for (int i = 0; i < SpriteCount; ++i) {
        const int row = i % 5;
        GameObject& item = world.CreateGameObject("Item" + std::to_string(i));
        // Rows 0 to 4 get orders 1, 3, 5, 7 and 9, and the eight sprites of a row share one.
        item.AddComponent<SortingGroup>().SetSortingOrder(2 * row + 1);
        // Sprites advance 1.5 in x while cycling through the rows: item 7 is in row 2, at x =
        // 11.5, z = 2.5.
        item.GetTransform().SetPosition(
            Vector3(1.0F + 1.5F * static_cast<float>(i), 0.6F, 0.5F + static_cast<float>(row)));
        item.GetTransform().SetEulerAngles(Vector3(0.0F, 90.0F, 0.0F));
        // Items 0, 3, 6 and so on up to 39 are gems, 14 of the 40, so the two textures alternate
        // along the run.
        item.AddComponent<SpriteRenderer>().SetSprite(i % 3 == 0 ? gem : coin);
    }
}

void Frame(benchmark::State& state, std::unique_ptr<RenderBackend> backend)
{
    Screen screen(Width, Height);
    World world;
    // Declared after the world and the screen, so it is destroyed before them. It takes over the
    // back end.
    Graphics graphics(world, screen, std::move(backend));
    BuildScene(world);
    world.Step(0.02F); // the first frame uploads the textures
    // Timing starts with this loop, so building the scene and the step above stay out of the
    // figures.
    for (auto _ : state) {
        world.Step(0.02F);
    }
    // Read from the last frame alone, which is enough because the loop changes nothing in the
    // scene.
    state.counters["draw_calls"] = static_cast<double>(graphics.LastFrameStats().DrawCalls);
    state.counters["triangles"] = static_cast<double>(graphics.LastFrameStats().Triangles);
}

void SoftwareFrame(benchmark::State& state) { Frame(state, SdlRenderBackend::CreateSoftware(Width, Height)); }

void NullFrame(benchmark::State& state) { Frame(state, std::make_unique<NullRenderBackend>(Width, Height)); }

BENCHMARK(SoftwareFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NullFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
