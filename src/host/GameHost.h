#pragma once

#include "engine/render/RendererChoice.h"
#include "host/FramePacer.h"
#include "host/InputScript.h"
#include "host/RunSummary.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

union SDL_Event;

namespace Bot {
class Autoplay;
}
namespace Engine {
class AudioDevice;
class Graphics;
class Input;
class Screen;
class Window;
class World;
} // namespace Engine

namespace Host {

// What the command line asks of a run.
struct GameOptions {
    bool Headless = false;
    bool Fullscreen = false;
    std::optional<std::pair<int, int>> WindowSize;
    Engine::RendererPreference Renderer = Engine::RendererPreference::Automatic;
    std::optional<std::int64_t> Frames;
    std::optional<std::uint32_t> Seed;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::filesystem::path> Screenshot;
    // Timed input and dumps for runs without a person at the keys (tests, demonstrations).
    std::optional<InputScript> Script;
    // A scene loaded instead of the game's start-up flow (developer scenes).
    std::optional<std::string> Scene;
    // A bot plays; in a window until a person presses a key or clicks.
    bool Autoplay = false;
};

// Runs the game: builds the world with its engine services and scenes, loads the start-up scene and
// drives the frame loop, in a window with the real clock or headless with a fixed frame time.
class GameHost final {
public:
    static constexpr float HeadlessFrameTime = 1.0F / 60.0F;
    // A headless screenshot without a frame count waits this long at most for the game to be loaded.
    static constexpr std::int64_t LoadedFrameLimit = 600;
    // How long a quit waits for web requests on their way, such as a leaderboard post.
    static constexpr std::chrono::milliseconds QuitGrace{3000};

    explicit GameHost(GameOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Runs until the frame budget is spent, the window is closed or the game is asked to stop, then
    // hides the window, stops the sound and lets web requests on their way end (QuitGrace at most);
    // returns the exit code (1 when a requested screenshot could not be written).
    int Run();
    // Stops the loop after the current frame; safe to call from a signal handler.
    static void RequestStop() noexcept;

    [[nodiscard]] Engine::World& GetWorld() noexcept { return *_world; }
    [[nodiscard]] bool Headless() const noexcept { return _options.Headless; }

private:
    void RegisterServices();
    void OpenWindowOrFallBack();
    void CreateGraphics();
    [[nodiscard]] bool GameLoaded() const;
    void RequestScreenshotNow();
    void OnWindowEvent(const SDL_Event& event);

    GameOptions _options;
    std::unique_ptr<Engine::Screen> _screen;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<Engine::Input> _input;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::Graphics> _graphics;
    std::unique_ptr<Engine::AudioDevice> _audio;
    std::unique_ptr<Bot::Autoplay> _autoplay;
    // Only for a window whose renderer does not wait for the display.
    std::optional<FramePacer> _pacer;
    RunSummary _summary;
    bool _screenshotRequested = false;
    bool _screenshotDone = false;
    bool _screenshotFailed = false;
};

} // namespace Host
