// The game's start and its memory, measured from outside on the real executable: how long until the
// data start is complete ("Defs complete.") and the main screen takes input, headless and in a window on
// a virtual display; the peak resident memory of those starts and of a minute of play by the bot; and
// what the build ships. Windowed figures are taken with the renderer the game chooses and, beside them,
// with the accelerated one forced, which on a virtual display is GL's software rasteriser. Each figure
// also stands beside the one this game had before (the `before_*` counters), measured the same way on
// the same kind of machine. `peak_MiB` is all resident memory, so with GL it includes the driver's
// libraries (on a virtual display, a software GL driver of some 85 MiB); `own_peak_MiB` is the
// program's own (anonymous) memory alone. ZAREZORA_BENCH_GAME names another build's executable to
// measure instead.
#include "GameProcess.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

const std::string DataDone = "Defs complete.";
const std::string MainScreenReady = "MainScreen Register OnDefinitionsLoaded";
// A minute of play at the game's 60 frames a second.
constexpr int MinuteOfFrames = 3600;

struct Before {
    double dataDoneMs;
    double peakMiB; // 0 where no figure was taken
};

// The figures of a few starts: the time to "Defs complete." is the benchmark's own, the time to the main
// screen and the peak memory are averaged counters.
class Starts final {
public:
    explicit Starts(benchmark::State& state) : _state(state) {}

    bool Add(const Bench::GameRun& run)
    {
        if (run.exitCode != 0 || !run.linesAt.contains(DataDone) || !run.linesAt.contains(MainScreenReady)) {
            _state.SkipWithError(
                ("the game did not start: exit " + std::to_string(run.exitCode) + "\n" + run.lastLines).c_str());
            return false;
        }
        _state.SetIterationTime(run.linesAt.at(DataDone).count() / 1000.0);
        _mainScreenMs += run.linesAt.at(MainScreenReady).count();
        _peakMiB += run.peakRssMiB;
        _peakAnonymousMiB += run.peakAnonymousMiB;
        return true;
    }

    void Report(const Before& before)
    {
        _state.counters["main_screen_ms"] = benchmark::Counter(_mainScreenMs, benchmark::Counter::kAvgIterations);
        _state.counters["peak_MiB"] = benchmark::Counter(_peakMiB, benchmark::Counter::kAvgIterations);
        _state.counters["own_peak_MiB"] = benchmark::Counter(_peakAnonymousMiB, benchmark::Counter::kAvgIterations);
        _state.counters["before_ms"] = before.dataDoneMs;
        _state.counters["before_peak_MiB"] = before.peakMiB;
    }

private:
    benchmark::State& _state;
    double _mainScreenMs = 0;
    double _peakMiB = 0;
    double _peakAnonymousMiB = 0;
};

// Headless: no window, no sound device, the null drawing back end.
void StartHeadless(benchmark::State& state)
{
    Starts starts(state);
    for (auto _ : state) {
        Bench::DataFolder data;
        if (!starts.Add(
                Bench::RunGame({"--headless", "--frames", "30", "--seed", "1", "--data-dir", data.Path().string()},
                    {DataDone, MainScreenReady}))) {
            return;
        }
    }
    starts.Report(Before{212.0, 0.0});
}
BENCHMARK(StartHeadless)->Name("Start/headless")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// In a window, with the renderer the game chooses by itself and, beside it, with the accelerated one
// forced: on a machine without a graphics device that is GL's software rasteriser.
void StartInAWindow(benchmark::State& state, const std::string& renderer)
{
    Bench::VirtualDisplay display(1280, 720);
    if (!display.Name()) {
        state.SkipWithError("no virtual display (Xvfb) to open a window on");
        return;
    }
    Starts starts(state);
    for (auto _ : state) {
        Bench::DataFolder data;
        if (!starts.Add(Bench::RunGame({"--window", "1280x720", "--renderer", renderer, "--frames", "30", "--seed", "1",
                                           "--data-dir", data.Path().string()},
                {DataDone, MainScreenReady}, {{"DISPLAY", *display.Name()}, {"SDL_AUDIODRIVER", "dummy"}}))) {
            return;
        }
    }
    starts.Report(Before{290.0, 195.0});
}
BENCHMARK_CAPTURE(StartInAWindow, auto, std::string("auto")) -> Name("Start/window") -> UseManualTime()
    -> Unit(benchmark::kMillisecond) -> Iterations(5);
BENCHMARK_CAPTURE(StartInAWindow, accelerated, std::string("accelerated"))
    ->Name("Start/window_accelerated")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A minute of the bot playing: the peak resident memory, headless and in a window (with the renderer
// the game chooses, or the one named).
void MinuteOfPlay(benchmark::State& state, const std::string& renderer)
{
    const bool windowed = !renderer.empty();
    std::optional<Bench::VirtualDisplay> display;
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> arguments{"--autoplay", "--seed", "4", "--frames", std::to_string(MinuteOfFrames)};
    if (windowed) {
        display.emplace(1280, 720);
        if (!display->Name()) {
            state.SkipWithError("no virtual display (Xvfb) to open a window on");
            return;
        }
        environment = {{"DISPLAY", *display->Name()}, {"SDL_AUDIODRIVER", "dummy"}};
        arguments.insert(arguments.end(), {"--window", "1280x720", "--renderer", renderer});
    } else {
        arguments.push_back("--headless");
    }
    for (auto _ : state) {
        Bench::DataFolder data;
        arguments.insert(arguments.end(), {"--data-dir", data.Path().string()});
        const auto run = Bench::RunGame(arguments, {DataDone}, environment);
        if (run.exitCode != 0) {
            state.SkipWithError(
                ("the game failed: exit " + std::to_string(run.exitCode) + "\n" + run.lastLines).c_str());
            return;
        }
        state.SetIterationTime(run.total.count() / 1000.0);
        state.counters["peak_MiB"] = run.peakRssMiB;
        state.counters["own_peak_MiB"] = run.peakAnonymousMiB;
        state.counters["before_peak_MiB"] = windowed ? 195.0 : 0.0;
    }
}
BENCHMARK_CAPTURE(MinuteOfPlay, headless, std::string())
    ->Name("MinuteOfPlay/headless")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(MinuteOfPlay, window, std::string("auto"))
    ->Name("MinuteOfPlay/window")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(MinuteOfPlay, window_accelerated, std::string("accelerated"))
    ->Name("MinuteOfPlay/window_accelerated")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

std::uintmax_t BytesBelow(const fs::path& folder)
{
    std::uintmax_t bytes = 0;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            bytes += entry.is_regular_file() ? entry.file_size() : 0;
        }
    }
    return bytes;
}

// What the build ships: the music's and everything's size, and how full the sprite atlas is.
void ShippedAssets(benchmark::State& state)
{
    const fs::path resources = fs::path(ZAREZORA_ASSETS_DIR) / "Resources";
    for (auto _ : state) {
        std::ifstream description(resources / "SpriteAtlases" / "MainSpriteAtlas.json");
        const auto atlas = nlohmann::json::parse(description);
        double used = 0;
        for (const auto& sprite : atlas.at("sprites")) {
            used += sprite.at("w").get<double>() * sprite.at("h").get<double>();
        }
        const double side = atlas.at("width").get<double>();
        state.counters["atlas_side"] = side;
        state.counters["atlas_height"] = atlas.at("height").get<double>();
        state.counters["atlas_full_pct"] = 100.0 * used / (side * atlas.at("height").get<double>());
        state.counters["music_MB"] = static_cast<double>(BytesBelow(resources / "Music")) / 1e6;
        state.counters["assets_MB"] = static_cast<double>(BytesBelow(resources)) / 1e6;
        state.counters["before_atlas_full_pct"] = 57.0;
        state.counters["before_music_MB"] = 24.5;
        state.counters["before_assets_MB"] = 27.9;
    }
}
BENCHMARK(ShippedAssets)->Iterations(1);

} // namespace
