// Headless frames of the whole game, as `zarezora --headless --autoplay` runs it: the application, its
// screens and the runner, drawn by the null back end, with the bot playing through the input queue.
// Only frames in which a level runs are timed: the menus between levels are not the steady state.
//
// Every allocation is counted (AllocationCount.cpp), so the figures show what a running frame asks of
// the heap, lane recycling and item pickups included; the bot's own work before each frame counts too.
// BENCH_LOG=1 shows the game's log. BENCH_ALLOC_TRACE=1 records where the steady frames' allocations
// come from and prints the commonest call stacks at the end (resolve the offsets with
// `addr2line -Cfipe bench/bench_game OFFSET...`).
#include "support/AllocationCount.h"

#include "app/game/ApplicationContextComponent.h"
#include "app/presentation/PresentationContext.h"
#include "bot/Autoplay.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "gameplay/GameManager.h"
#include "host/GameHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <execinfo.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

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
// Frames after a level starts that are not yet steady: the runway and the screens settle.
constexpr std::int64_t SettleFrames = 60;
// Menus last a few seconds; this many frames without a running level means the player is stuck.
constexpr int GiveUpFrames = 3000;

// Timed frames go through here, so that a profile can tell them from the menus and the settling frames
// around them (`perf report --parent SteadyFrame`).
[[gnu::noinline]] void SteadyFrame(Engine::World& world)
{
    world.Step(FrameTime);
    // Not a tail call, which would leave this frame out of the call stacks.
    benchmark::ClobberMemory();
}

const Game::Presentation::Managers::GameManager* FindGameManager(const Engine::World& world)
{
    const auto* host = world.FindObjectOfType<Corvane::Common::ApplicationContextComponent>();
    if (host == nullptr || host->Application() == nullptr) {
        return nullptr;
    }
    return &host->Application()->GetContext<Game::Presentation::PresentationContext>().GameManager();
}

// Records the call stacks of allocations while armed, into storage reserved beforehand: the hook runs
// inside operator new, so it must not allocate itself (backtrace allocates only through malloc).
class AllocationTracer final {
public:
    static constexpr std::size_t Depth = 24;
    static constexpr std::size_t Capacity = 20000;

    AllocationTracer() { _stacks.reserve(Capacity); }
    ~AllocationTracer() { Testing::SetAllocationHook(nullptr); }
    AllocationTracer(const AllocationTracer&) = delete;
    AllocationTracer& operator=(const AllocationTracer&) = delete;

    void Arm(bool armed) noexcept
    {
        current = armed ? this : nullptr;
        Testing::SetAllocationHook(armed ? &AllocationTracer::Record : nullptr);
    }

    // Forgets what was recorded since Recorded() gave `mark`.
    [[nodiscard]] std::size_t Recorded() const noexcept { return _stacks.size(); }
    void Forget(std::size_t mark) { _stacks.resize(std::min(mark, _stacks.size())); }

    // The commonest stacks first, as module(+offset) lines.
    void Print(std::size_t top) const
    {
        std::map<std::vector<void*>, std::size_t> counts;
        for (const auto& stack : _stacks) {
            ++counts[std::vector<void*>(stack.frames.begin(), stack.frames.begin() + stack.depth)];
        }
        std::vector<std::pair<std::size_t, const std::vector<void*>*>> sorted;
        for (const auto& [frames, count] : counts) {
            sorted.emplace_back(count, &frames);
        }
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::printf("%zu allocations traced in steady frames (%zu dropped), %zu distinct stacks\n", _stacks.size(),
            _dropped, sorted.size());
        for (std::size_t i = 0; i < std::min(top, sorted.size()); ++i) {
            std::printf("== %zu allocations:\n", sorted[i].first);
            const auto& frames = *sorted[i].second;
            // Skips the hook's own frames.
            constexpr int Own = 3;
            if (frames.size() > Own) {
                std::fflush(stdout);
                backtrace_symbols_fd(frames.data() + Own, static_cast<int>(frames.size()) - Own, 1);
            }
        }
    }

private:
    struct Stack {
        std::array<void*, Depth> frames{};
        std::size_t depth = 0;
    };

    static void Record(std::size_t /*size*/)
    {
        thread_local bool inside = false;
        AllocationTracer* tracer = current;
        if (tracer == nullptr || inside) {
            return;
        }
        inside = true;
        if (tracer->_stacks.size() < Capacity) {
            Stack& stack = tracer->_stacks.emplace_back();
            stack.depth = static_cast<std::size_t>(backtrace(stack.frames.data(), static_cast<int>(Depth)));
        } else {
            ++tracer->_dropped;
        }
        inside = false;
    }

    static inline AllocationTracer* current = nullptr;
    std::vector<Stack> _stacks;
    std::size_t _dropped = 0;
};

// Allocations of steady frames: how many on average, how many frames had none, the most in one frame.
class AllocationFigures final {
public:
    void Add(std::uint64_t allocations) noexcept
    {
        ++_frames;
        _allocations += allocations;
        _worst = std::max(_worst, allocations);
        _free += allocations == 0 ? 1 : 0;
    }

    void Report(benchmark::State& state, const std::string& suffix) const
    {
        const double frames = _frames > 0 ? static_cast<double>(_frames) : 1.0;
        state.counters["allocs_per_frame" + suffix] = static_cast<double>(_allocations) / frames;
        state.counters["allocs_worst_frame" + suffix] = static_cast<double>(_worst);
        state.counters["allocation_free_frames" + suffix] = static_cast<double>(_free) / frames;
    }

private:
    std::uint64_t _frames = 0;
    std::uint64_t _allocations = 0;
    std::uint64_t _worst = 0;
    std::uint64_t _free = 0;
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
    // All steady frames, and those from the second level on: the first level is where the engine's
    // object storage grows to what a level needs at most.
    AllocationFigures allFrames;
    AllocationFigures laterLevels;
    std::uint64_t levels = 0;
    std::unique_ptr<AllocationTracer> tracer;
    if (std::getenv("BENCH_ALLOC_TRACE") != nullptr) {
        tracer = std::make_unique<AllocationTracer>();
    }
    {
        Host::GameHost host(options);
        Engine::World& world = host.GetWorld();
        Engine::Input& input = world.GetService<Engine::Input>();
        world.LoadSceneAsync("AppScene", Engine::LoadSceneMode::Single);
        Bot::Autoplay bot(world, input, false);
        std::int64_t runningFor = 0;
        // One frame; a steady one when `timed` is given, which then gets the frame's time.
        const auto step = [&](benchmark::State* timed) {
            const auto* manager = FindGameManager(world);
            const bool running = manager != nullptr && manager->IsRunning();
            runningFor = running ? runningFor + 1 : 0;
            if (runningFor == 1) {
                ++levels;
            }
            if (tracer != nullptr) {
                tracer->Arm(timed != nullptr);
            }
            const std::size_t traced = tracer != nullptr ? tracer->Recorded() : 0;
            const std::uint64_t before = Testing::AllocationCount();
            bot.BeforeFrame();
            const double start = ThreadSeconds();
            if (timed != nullptr) {
                SteadyFrame(world);
            } else {
                world.Step(FrameTime);
            }
            const double end = ThreadSeconds();
            const std::uint64_t allocated = Testing::AllocationCount() - before;
            if (tracer != nullptr) {
                tracer->Arm(false);
            }
            if (timed != nullptr) {
                timed->SetIterationTime(end - start);
                // The frame that ends a level opens the next screen: that is no longer the running game.
                const auto* after = FindGameManager(world);
                if (after != nullptr && after->IsRunning()) {
                    allFrames.Add(allocated);
                    if (levels > 1) {
                        laterLevels.Add(allocated);
                    }
                } else if (tracer != nullptr) {
                    tracer->Forget(traced);
                }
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
                    state.SkipWithError("no level started: the bot is stuck on a screen");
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
    if (tracer != nullptr) {
        tracer->Print(40);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    allFrames.Report(state, "");
    laterLevels.Report(state, "_after_first_level");
    state.counters["goal_us"] = 10.0;
    state.counters["levels"] = static_cast<double>(levels);
}

BENCHMARK(GameFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(7200);

} // namespace
