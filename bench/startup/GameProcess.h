#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Bench {

// One run of the game executable: how long after its start each awaited log line came, and what the
// kernel counted once it ended.
struct GameRun final {
    std::map<std::string, std::chrono::duration<double, std::milli>> linesAt;
    std::chrono::duration<double, std::milli> total{};
    double peakRssMiB = 0.0;
    // The most of it that was the program's own memory rather than mapped files (its libraries, the
    // graphics driver's), sampled while it ran.
    double peakAnonymousMiB = 0.0;
    int exitCode = -1;
    std::string lastLines;
};

// Starts the game (the build's executable, or the one ZAREZORA_BENCH_GAME names) with `arguments` (and `environment`
// added to this process's), reads its output as it comes, and notes when a line starting with one of `awaited` first
// shows. Throws std::runtime_error when the program cannot be started.
[[nodiscard]] GameRun RunGame(const std::vector<std::string>& arguments, const std::vector<std::string>& awaited,
    const std::vector<std::pair<std::string, std::string>>& environment = {});

// A virtual X server of its own for windowed runs, stopped on destruction; unavailable when Xvfb is not
// installed or does not come up.
class VirtualDisplay final {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    [[nodiscard]] const std::optional<std::string>& Name() const noexcept { return _name; }

private:
    int _pid = -1;
    std::optional<std::string> _name;
};

// A fresh, empty folder for the game's data, removed on destruction.
class DataFolder final {
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace Bench
