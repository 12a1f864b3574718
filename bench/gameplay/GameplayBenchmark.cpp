// One headless frame of the running game scene: the runway scrolling at level 0's speed and recycling
// its lanes, the items spinning and bobbing, the runner's moves and animator, trigger contacts, the
// camera and the scrolling backdrop, drawn by the null back end (sorting, projection and clipping
// without pixels). The runner keeps changing rows and jumping, as a player makes it.
#include "app/game/SceneNames.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/resources/ResourceStore.h"
#include "scenes/SceneBuilders.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr float FrameTime = 1.0F / 60.0F;

void RunningSceneFrame(benchmark::State& state)
{
    // Every jump logs a line; writing them out is not what is measured.
    Engine::Debug::DefaultLogger().SetConsoleOutput(false);
    Engine::Screen screen(Width, Height);
    Engine::ResourceStore store;
    Engine::RegisterRenderLoaders(store);
    Engine::Input input;
    input.SetScreenSize(Width, Height);
    {
        Engine::World world(7);
        Engine::Physics physics(world);
        input.Attach(world);
        world.SetService(&store);
        world.SetService(&physics);
        world.SetService(&input);
        world.SetService(&screen);
        Engine::Graphics graphics(world, screen, std::make_unique<Engine::NullRenderBackend>(Width, Height));
        world.SetService(&graphics);
        world.RegisterScene(SceneNames::GameScene, Scenes::BuildGameScene);
        world.LoadSceneAsync(SceneNames::GameScene);
        // Past the loading and the empty first columns, into the items.
        for (int i = 0; i < 240; ++i) {
            world.Step(FrameTime);
        }
        std::int64_t frame = 0;
        const Engine::KeyCode moves[] = {Engine::KeyCode::UpArrow, Engine::KeyCode::Space, Engine::KeyCode::DownArrow};
        for (auto _ : state) {
            if (frame % 30 == 0) {
                input.InjectKeyDown(moves[(frame / 30) % 3]);
            } else if (frame % 30 == 1) {
                input.InjectKeyUp(moves[(frame / 30) % 3]);
            }
            world.Step(FrameTime);
            ++frame;
        }
        state.counters["draw_calls"] = static_cast<double>(graphics.LastFrameStats().DrawCalls);
        state.counters["triangles"] = static_cast<double>(graphics.LastFrameStats().Triangles);
        world.SetService<Engine::Graphics>(nullptr);
        world.SetService<Engine::Physics>(nullptr);
        world.SetService<Engine::Input>(nullptr);
    }
}

BENCHMARK(RunningSceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
