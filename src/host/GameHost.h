#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Engine {
class World;
}

namespace Host {

// What the command line asks of a run.
struct GameOptions {
    bool Headless = false;
    std::optional<std::int64_t> Frames;
    std::optional<std::uint32_t> Seed;
    std::optional<std::filesystem::path> DataDir;
};

// Runs the game: builds the world with its engine services and scenes, loads the start-up scene and
// drives the frame loop, in a window or headless with a fixed frame time.
class GameHost final {
public:
    static constexpr float HeadlessFrameTime = 1.0F / 60.0F;

    explicit GameHost(GameOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Runs until the frame budget is spent or the game is asked to stop; returns the exit code.
    int Run();
    // Stops the loop after the current frame; safe to call from a signal handler.
    static void RequestStop() noexcept;

    [[nodiscard]] Engine::World& GetWorld() noexcept { return *_world; }

private:
    void RegisterServices();

    GameOptions _options;
    std::unique_ptr<Engine::World> _world;
};

} // namespace Host
