// Headless frames of the whole game, as `zarezora --headless` runs it: the application, its screens and
// the runner, drawn by the null back end. A scripted player presses Play, then keeps changing rows and
// jumping; when a level ends it presses Play again. Only frames in which a level runs are timed: the
// menus between levels are not the steady state.
//
// Every allocation is counted (AllocationCounter.cpp), so the figures show what a running
// frame asks of the heap: lane recycling and item pickups included. BENCH_LOG=1 shows the game's log.
#include "support/AllocationCount.h"

#include "app/game/ApplicationContextComponent.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "gameplay/GameManager.h"
#include "host/GameHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

// The machine is shared: the time this thread spent on the CPU is what a frame costs, whatever else runs.
double ThreadSeconds() noexcept
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
constexpr float FrameTime = Host::GameHost::HeadlessFrameTime;
constexpr int Width = 1280;
constexpr int Height = 720;
// The main screen's Play button, in pixels from the lower-left corner of a 1280 × 720 screen.
constexpr float PlayX = 640.0F;
constexpr float PlayY = 252.0F;
// Frames after a level starts that are not yet steady: the runway and the screens settle.
constexpr std::int64_t SettleFrames = 60;
// Menus last a few seconds; this many frames without a running level means the player is stuck.
constexpr int GiveUpFrames = 3000;

const Game::Presentation::Managers::GameManager* FindGameManager(const Engine::World& world)
{
    const auto* host = world.FindObjectOfType<Corvane::Common::ApplicationContextComponent>();
    if (host == nullptr || host->Application() == nullptr) {
        return nullptr;
    }
    return &host->Application()->GetContext<Game::Presentation::PresentationContext>().GameManager();
}

// Presses Play whenever no level runs, and plays a little while one does: a row up, a jump, a row down.
class ScriptedPlayer final {
public:
    explicit ScriptedPlayer(Engine::Input& input) : _input(input) {}

    void BeforeFrame(bool running)
    {
        ++_frame;
        if (!running) {
            const Engine::Vector2 play(PlayX, PlayY);
            if (_frame % 40 == 0) {
                _input.InjectMouseMove(play);
                _input.InjectMouseButtonDown(Engine::Input::PrimaryButton, play);
            } else if (_frame % 40 == 1) {
                _input.InjectMouseButtonUp(Engine::Input::PrimaryButton, play);
            }
            return;
        }
        static constexpr Engine::KeyCode Moves[] = {Engine::KeyCode::UpArrow, Engine::KeyCode::Space,
            Engine::KeyCode::DownArrow};
        const Engine::KeyCode move = Moves[(_frame / 30) % 3];
        if (_frame % 30 == 0) {
            _input.InjectKeyDown(move);
        } else if (_frame % 30 == 1) {
            _input.InjectKeyUp(move);
        }
    }

private:
    Engine::Input& _input;
    std::int64_t _frame = 0;
};

void GameFrame(benchmark::State& state)
{
    Engine::Debug::DefaultLogger().SetConsoleOutput(std::getenv("BENCH_LOG") != nullptr);
    const std::filesystem::path data = std::filesystem::temp_directory_path()
        / ("zarezora-bench-game-" + std::to_string(::getpid()));
    ::setenv("ZAREZORA_ASSETS_DIR", ZAREZORA_ASSETS_DIR, 0);
    Host::GameOptions options;
    options.Headless = true;
    options.Seed = 11;
    options.DataDir = data;
    options.WindowSize = std::pair{Width, Height};
    std::uint64_t runningFrames = 0;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t worstFrame = 0;
    std::uint64_t allocationFreeFrames = 0;
    std::uint64_t levels = 0;
    {
        Host::GameHost host(options);
        Engine::World& world = host.GetWorld();
        Engine::Input& input = world.GetService<Engine::Input>();
        world.LoadSceneAsync("AppScene", Engine::LoadSceneMode::Single);
        ScriptedPlayer player(input);
        std::int64_t runningFor = 0;
        // One frame; a steady one when `timed` is given, which then gets the frame's time.
        const auto step = [&](benchmark::State* timed) {
            const auto* manager = FindGameManager(world);
            const bool running = manager != nullptr && manager->IsRunning();
            runningFor = running ? runningFor + 1 : 0;
            if (runningFor == 1) {
                ++levels;
            }
            player.BeforeFrame(running);
            const std::uint64_t before = Testing::AllocationCount();
            const double start = ThreadSeconds();
            world.Step(FrameTime);
            const double end = ThreadSeconds();
            const std::uint64_t allocated = Testing::AllocationCount() - before;
            if (timed != nullptr) {
                timed->SetIterationTime(end - start);
                ++runningFrames;
                steadyAllocations += allocated;
                worstFrame = std::max(worstFrame, allocated);
                allocationFreeFrames += allocated == 0 ? 1 : 0;
            }
        };
        const auto steady = [&] {
            const auto* manager = FindGameManager(world);
            return manager != nullptr && manager->IsRunning() && runningFor >= SettleFrames;
        };
        bool stuck = false;
        for (auto _ : state) {
            if (stuck) {
                continue;
            }
            // Menus between levels and the first frames of a level are stepped through untimed.
            for (int waited = 0; !steady(); ++waited) {
                if (waited == GiveUpFrames) {
                    state.SkipWithError("no level started; has the Play button moved?");
                    stuck = true;
                    break;
                }
                step(nullptr);
            }
            if (!stuck) {
                step(&state);
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    state.counters["allocs_per_frame"] = runningFrames > 0
        ? static_cast<double>(steadyAllocations) / static_cast<double>(runningFrames)
        : 0.0;
    state.counters["allocs_worst_frame"] = static_cast<double>(worstFrame);
    state.counters["allocation_free_frames"] = runningFrames > 0
        ? static_cast<double>(allocationFreeFrames) / static_cast<double>(runningFrames)
        : 0.0;
    state.counters["goal_us"] = 10.0;
    state.counters["levels"] = static_cast<double>(levels);
}

BENCHMARK(GameFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2400);

} // namespace
