#pragma once

#include "engine/core/Event.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RendererChoice.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace Engine {

class Graphics;
class Screen;
class World;

struct WindowOptions {
    static constexpr int MaximumSide = 16384;

    std::string Title = "Zarezora";
    // In window points; on high-density displays the drawing surface has more pixels than this.
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    // Automatic draws with the graphics device when there is one and with SDL's software renderer when
    // there is none; either way the other one is the fallback.
    RendererPreference Renderer = RendererPreference::Automatic;

    // "1280x720" (an "X" works too). Throws std::invalid_argument for anything else, and for sides
    // below 1 or above MaximumSide.
    [[nodiscard]] static std::pair<int, int> ParseSize(std::string_view text);
};

// The game's window: resizable, drawn at the display's full pixel density, F11 switching between the
// window and the desktop-sized fullscreen, F12 saving a screenshot. It reads SDL's events, reacts to the
// ones about itself and hands every event on (the input module takes them from EventReceived).
//
// It keeps the Screen's size and density current. With AttachWorld, losing or gaining the focus reaches
// the world's OnApplicationFocus, and the application counts as paused (OnApplicationPause) while the
// window is minimised or out of focus: a desktop window behind another one is what an application in the
// background is on a phone, where losing the focus and pausing come together.
class Window final {
public:
    // Starts SDL's video, opens the window and its renderer. Throws std::runtime_error when there is no
    // display to open it on; callers may then run headless.
    Window(Screen& screen, const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A back end that draws into this window; it must not outlive the window.
    [[nodiscard]] std::unique_ptr<RenderBackend> CreateBackend();

    // Handles every event that is waiting, then brings the screen's size up to date.
    void PumpEvents();
    // Handles one event as PumpEvents would (tests feed events this way).
    void HandleEvent(const SDL_Event& event);

    [[nodiscard]] bool QuitRequested() const noexcept { return _quitRequested; }
    void RequestQuit() noexcept { _quitRequested = true; }
    [[nodiscard]] bool IsFullscreen() const noexcept;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    [[nodiscard]] bool HasFocus() const noexcept { return _focused; }
    [[nodiscard]] bool IsMinimized() const noexcept { return _minimized; }
    [[nodiscard]] bool IsPaused() const noexcept { return _minimized || !_focused; }

    // F12 then saves the next frame drawn by `graphics` into `folder` (made if missing), under a name
    // with the date and time.
    void SetScreenshotFolder(Graphics& graphics, std::filesystem::path folder);
    void AttachWorld(World& world) noexcept { _world = &world; }
    void DetachWorld() noexcept { _world = nullptr; }

    Event<const SDL_Event&> EventReceived;
    Event<bool> FocusChanged; // true: gained
    Event<bool> PauseChanged; // true: paused
    Event<> QuitReceived;

    [[nodiscard]] SDL_Window* Handle() const noexcept { return _window; }
    [[nodiscard]] SDL_Renderer* RendererHandle() const noexcept { return _renderer; }
    [[nodiscard]] RendererKind Renderer() const noexcept { return _rendererKind; }
    // Whether presenting a frame waits for the display; when not, the loop has to keep its own pace.
    [[nodiscard]] bool PresentsInStepWithDisplay() const noexcept { return _vsync; }
    // The display's refresh rate in frames a second, 60 when the display does not say.
    [[nodiscard]] int RefreshRate() const noexcept;

private:
    void UpdateScreen();
    void TakeScreenshot();
    // Tells the world when the focus or the minimising changed whether the application is paused.
    void AnnouncePause(bool wasPaused);

    Screen& _screen;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    RendererKind _rendererKind = RendererKind::Software;
    bool _vsync = false;
    World* _world = nullptr;
    Graphics* _screenshotGraphics = nullptr;
    std::filesystem::path _screenshotFolder;
    bool _quitRequested = false;
    bool _focused = true;
    bool _minimized = false;
};

} // namespace Engine
