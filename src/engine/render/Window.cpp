/*
 * Opens the SDL window, picks a renderer for it and turns SDL's events into focus, pause, quit and
 * screen-size changes. The constructor takes video, window and renderer in that order, and the
 * destructor gives them back in reverse. From then on PumpEvents empties SDL's queue through
 * HandleEvent, which updates the window's own flags first and passes the event to listeners last.
 * UpdateScreen is the one place that writes to the shared Screen, and construction, size events,
 * fullscreen changes and each pump all end in it.
 */
#include "engine/render/Window.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace Engine {

namespace {

// Parses one side of the size; `whole` is the full text, used only so that the error quotes what
// was typed.
int ParseSide(std::string_view text, std::string_view whole)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so `end` must reach the end of the
    // text. For "1280x720x2" the second side is "720x2", parsing stops at the "x" and the text is
    // refused. A number too large for int also lands here, through `error`.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument(
            "The window size \"" + std::string(whole) + "\" is not WIDTHxHEIGHT, e.g. 1280x720");
    }
    // A minus sign does parse, so "-5" gets past the check above and is refused here.
    if (value < 1 || value > WindowOptions::MaximumSide) {
        throw std::invalid_argument("The window size \"" + std::string(whole) + "\" needs sides from 1 to "
            + std::to_string(WindowOptions::MaximumSide) + " pixels");
    }
    return value;
}

// Returns null on failure and leaves the reason in SDL_GetError for the caller to read at once.
SDL_Renderer* CreateRenderer(SDL_Window* window, RendererKind kind)
{
    if (kind == RendererKind::Accelerated) {
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    // SDL would otherwise show the software renderer's pixels through a GL texture, loading the very
    // driver this renderer is chosen to leave out; the window system's own image transfer is enough.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

std::pair<int, int> WindowOptions::ParseSize(std::string_view text)
{
    const std::size_t separator = text.find_first_of("xX");
    if (separator == std::string_view::npos) {
        throw std::invalid_argument("The window size \"" + std::string(text) + "\" is not WIDTHxHEIGHT, e.g. 1280x720");
    }
    // Braces evaluate left to right, so when both sides are bad the width is the one reported.
    return {ParseSide(text.substr(0, separator), text), ParseSide(text.substr(separator + 1), text)};
}

Window::Window(Screen& screen, const WindowOptions& options) : _screen(screen)
{
    // Options may be filled in without ParseSize, so the range is checked again, before SDL is
    // started and there is anything to undo.
    if (options.Width < 1 || options.Height < 1 || options.Width > WindowOptions::MaximumSide
        || options.Height > WindowOptions::MaximumSide) {
        throw std::invalid_argument(
            "The window needs sides from 1 to " + std::to_string(WindowOptions::MaximumSide) + " pixels");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("No display to open a window on: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
        options.Height, flags);
    // A constructor that throws never reaches the destructor, so each failure from here on undoes
    // the earlier steps itself. The message is copied first because SDL_QuitSubSystem may replace
    // it.
    if (_window == nullptr) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("The window could not be opened: " + error);
    }
    // The graphics device is looked for only when the choice is Automatic; an explicit preference
    // skips the probe.
    const auto order = RendererOrder(options.Renderer,
        options.Renderer == RendererPreference::Automatic && HasGraphicsDevice());
    const ChosenRenderer chosen = CreateFirstRenderer(order, [this](RendererKind kind, std::string& error) {
        SDL_Renderer* renderer = CreateRenderer(_window, kind);
        if (renderer == nullptr) {
            error = SDL_GetError();
        }
        return renderer;
    });
    if (chosen.renderer == nullptr) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("The window has no renderer:\n" + chosen.failures);
    }
    _renderer = chosen.renderer;
    // Zeroed so that a failed query leaves a null name and no flags: the kind then stays the one
    // chosen, and vsync counts as off.
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(_renderer, &info) == 0;
    // SDL_RENDER_DRIVER in the environment can hand out another kind than the one asked for.
    _rendererKind = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0 ? RendererKind::Software : chosen.kind;
    // SDL 2.26's software renderer claims to wait for the display and does not.
    _vsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && _rendererKind == RendererKind::Accelerated;
    Debug::Log(fmt::format("Drawing with the {} renderer ({}{})", RendererKindName(_rendererKind),
        info.name != nullptr ? info.name : "unknown", _vsync ? ", in step with the display" : ""));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Needs both _window and _renderer, so it comes last; the Screen has its real size before the
    // first frame.
    UpdateScreen();
}

Window::~Window()
{
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<RenderBackend> Window::CreateBackend() { return std::make_unique<SdlRenderBackend>(_renderer); }

// Callers take IsPaused() before they change a flag and pass it in, so only a change of the
// combined state is announced. Minimising a window that then loses focus pauses once, and it
// resumes only when it is both restored and focused.
void Window::AnnouncePause(bool wasPaused)
{
    const bool paused = IsPaused();
    if (paused == wasPaused) {
        return;
    }
    PauseChanged.Invoke(paused);
    if (_world != nullptr) {
        _world->SendApplicationPause(paused);
    }
}

void Window::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    // Runs even when no event was waiting, so a size change that sent none is still picked up.
    UpdateScreen();
}

void Window::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        _quitRequested = true;
        QuitReceived.Invoke();
        break;
    case SDL_WINDOWEVENT:
        // The break leaves the outer switch, so another window's event changes nothing here but
        // still reaches EventReceived below.
        if (event.window.windowID != SDL_GetWindowID(_window)) {
            break;
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // _focused starts as true, so the focus gained on opening is no change and is not
            // announced.
            if (focused != _focused) {
                const bool wasPaused = IsPaused();
                // Set before anyone is told, so listeners that ask HasFocus() or IsPaused() get
                // the new answer.
                _focused = focused;
                FocusChanged.Invoke(focused);
                if (_world != nullptr) {
                    _world->SendApplicationFocus(focused);
                }
                AnnouncePause(wasPaused);
            }
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
            // Restoring a window that was only maximised is no resume.
            const bool minimized = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            if (minimized != _minimized) {
                const bool wasPaused = IsPaused();
                _minimized = minimized;
                AnnouncePause(wasPaused);
            }
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateScreen(); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
        // A held key sends repeats; without this test, holding F11 would flip the window back and
        // forth.
        if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
            ToggleFullscreen();
        } else if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12) {
            TakeScreenshot();
        }
        break;
    default: break;
    }
    // Comes after the switch so that listeners find the window's state already up to date.
    EventReceived.Invoke(event);
}

bool Window::IsFullscreen() const noexcept
{
    // The desktop flag is several bits and includes the plain fullscreen bit, so the whole mask is
    // compared; a non-zero test would also accept exclusive fullscreen.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::SetFullscreen(bool fullscreen)
{
    // A refusal is only logged: the window stays usable in the mode it had.
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("The window could not change to ") + (fullscreen ? "fullscreen" : "windowed")
            + ": " + SDL_GetError());
    }
    UpdateScreen();
}

void Window::SetScreenshotFolder(Graphics& graphics, std::filesystem::path folder)
{
    // Only the address is kept, so `graphics` must still exist whenever F12 is pressed.
    _screenshotGraphics = &graphics;
    _screenshotFolder = std::move(folder);
}

void Window::TakeScreenshot()
{
    if (_screenshotGraphics == nullptr) {
        Debug::LogWarning("No screenshot folder is set; F12 does nothing");
        return;
    }
    std::error_code error;
    // The error_code form reports failure without throwing out of event handling, and a folder
    // that already exists is no error.
    std::filesystem::create_directories(_screenshotFolder, error);
    if (error) {
        Debug::LogError(
            "The screenshot folder " + _screenshotFolder.string() + " could not be made: " + error.message());
        return;
    }
    _screenshotGraphics->RequestScreenshot(Screenshot::NextFileIn(_screenshotFolder));
}

int Window::RefreshRate() const noexcept
{
    constexpr int Assumed = 60;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    // SDL gives a rate of 0 when the display does not specify one, which is treated like a failed
    // query.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return Assumed;
    }
    return mode.refresh_rate;
}

void Window::UpdateScreen()
{
    int width = 0;
    int height = 0;
    // Falls back to the window's size in points when the renderer reports no usable pixel size.
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0 || width < 1 || height < 1) {
        SDL_GetWindowSize(_window, &width, &height);
    }
    _screen.SetSize(width, height);

    float dpi = 0.0F;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0F) {
        // Without an answer from the display, infer the density from how many pixels a point holds.
        int pointWidth = 0;
        int pointHeight = 0;
        SDL_GetWindowSize(_window, &pointWidth, &pointHeight);
        // With 2560 pixels across 1280 points the scale is 2 and the density twice the default. If
        // the width above already fell back to points, the scale comes out as 1.
        const float scale = pointWidth > 0 ? static_cast<float>(width) / static_cast<float>(pointWidth) : 1.0F;
        dpi = Screen::DefaultDpi * scale;
    }
    _screen.SetDpi(dpi);
}

} // namespace Engine
