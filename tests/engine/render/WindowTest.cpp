/*
 * Runs windows on SDL's dummy video driver and feeds them hand-made SDL events through
 * HandleEvent. The fixture ties a window to a screen and a world, and a component in that world
 * writes down what it is told about focus and pausing. The tests compare that journal, the
 * window's own state and its signals. Others cover parsing of a size, the choice of renderer, and
 * a screenshot from the key press to the saved file.
 */
#include "engine/render/Window.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace Engine;

// Two whole numbers parted by x or X are accepted. A missing side, zero, a negative or fractional
// number, a third part, a leading blank and a number as large as 99999 all throw rather than being
// corrected.
TEST(WindowOptions, ParsesWidthByHeight)
{
    EXPECT_EQ(WindowOptions::ParseSize("1280x720"), std::make_pair(1280, 720));
    EXPECT_EQ(WindowOptions::ParseSize("640X480"), std::make_pair(640, 480));
    for (const char* bad :
        {"", "1280", "x720", "1280x", "0x720", "-5x10", "12.5x10", "1280x720x3", "99999x10", "axb", " 10x10"}) {
        EXPECT_THROW((void)WindowOptions::ParseSize(bad), std::invalid_argument) << bad;
    }
}

// Turns the two callbacks into words in one list, so that a test can check their order as well as
// their number.
class FocusRecorder final : public Component {
public:
    explicit FocusRecorder(std::vector<std::string>* journal) : _journal(journal) {}
    void OnApplicationFocus(bool focused) override { _journal->push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { _journal->push_back(paused ? "pause" : "resume"); }

private:
    // Not owned: the list must outlive the component. In the fixture it is declared before the
    // world and so is destroyed after it.
    std::vector<std::string>* _journal;
};

// Builds the event by hand instead of waiting for a display to send one. It carries the window's
// own id, by which SDL tells whose event it is.
SDL_Event WindowEvent(const Window& window, SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.Handle());
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event KeyDown(SDL_Keycode key)
{
    // Zeroed, so the key press has no modifiers and is not a repeat.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

// With SDL's dummy video driver the window exists without a display.
class WindowTest : public ::testing::Test {
protected:
    // The order matters: members are destroyed in reverse, so the window goes before the world and
    // screen it was given, and the journal goes last.
    std::vector<std::string> journal;
    Screen screen{1, 1};
    World world;
    std::unique_ptr<Window> window;

    void SetUp() override
    {
        WindowOptions options;
        options.Width = 320;
        options.Height = 200;
        // The options must be filled before this, as the constructor makes the window and sizes
        // the screen from them.
        window = std::make_unique<Window>(screen, options);
        window->AttachWorld(world);
        world.CreateGameObject("Recorder").AddComponent<FocusRecorder>(&journal);
    }
};

// SDL's dummy video driver has no GL, as a machine without a graphics device may have none: every
// preference ends with a window drawn in software, and one that asked for acceleration says why not.
TEST(WindowRenderer, FallsBackToSoftwareWhenTheAcceleratedRendererCannotBeMade)
{
    for (const auto preference :
        {RendererPreference::Automatic, RendererPreference::Software, RendererPreference::Accelerated}) {
        // A new capture for each preference, so that messages from one window cannot satisfy the
        // checks on the next.
        LogCapture log;
        Screen screen{1, 1};
        WindowOptions options;
        options.Width = 64;
        options.Height = 48;
        options.Renderer = preference;
        const Window window(screen, options);
        EXPECT_EQ(window.Renderer(), RendererKind::Software) << static_cast<int>(preference);
        EXPECT_FALSE(window.PresentsInStepWithDisplay()) << static_cast<int>(preference);
        EXPECT_GT(window.RefreshRate(), 0);
        // Accelerated is tried whenever it is asked for, Automatic only where a graphics device is
        // present, and Software not at all. The message about failing must appear in exactly the
        // cases where it was tried.
        const bool triedAccelerated = preference == RendererPreference::Accelerated
            || (preference == RendererPreference::Automatic && HasGraphicsDevice());
        EXPECT_EQ(log.Contains("No accelerated renderer"), triedAccelerated) << static_cast<int>(preference);
        EXPECT_TRUE(log.Contains("Drawing with the software renderer")) << static_cast<int>(preference);
    }
}

// The screen starts at 1 x 1, so 320 x 200 can only have come from the window.
TEST_F(WindowTest, SizesTheScreenFromItsDrawingSurface)
{
    EXPECT_EQ(screen.Width(), 320);
    EXPECT_EQ(screen.Height(), 200);
    EXPECT_GT(screen.Dpi(), 0.0F);
}

// A window out of focus is an application in the background: paused until it has the focus again and is
// no longer minimised, told once for each change.
TEST_F(WindowTest, FocusAndMinimiseReachTheWorldAndPauseItWhileEitherLasts)
{
    world.Step(0.02F); // the world tells started components only
    struct Case {
        const char* what;
        std::vector<SDL_WindowEventID> events;
        std::vector<std::string> heard;
    };
    // Paused means out of focus or minimised. In the third case FOCUS_LOST gives blur and pause,
    // MINIMIZED and RESTORED change nothing because the focus is still away, and FOCUS_GAINED
    // gives focus and resume. A repeated event is not passed on. Each case must end focused and
    // restored, since the next one goes on with the same window.
    const std::vector<Case> cases{
        {"focus lost and back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
            {"blur", "pause", "focus", "resume"}},
        {"minimised and restored with the focus kept",
            {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED}, {"pause", "resume"}},
        {"out of focus, then minimised and restored, then focused",
            {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                SDL_WINDOWEVENT_FOCUS_GAINED},
            {"blur", "pause", "focus", "resume"}},
        {"minimised, out of focus, focused, restored",
            {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                SDL_WINDOWEVENT_RESTORED},
            {"pause", "blur", "focus", "resume"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        std::vector<bool> pauses;
        // Declared after the list it writes to by reference, so it is destroyed first at the end
        // of each pass.
        const auto listener = window->PauseChanged.Connect([&](bool paused) { pauses.push_back(paused); });
        for (const auto id : c.events) {
            window->HandleEvent(WindowEvent(*window, id));
        }
        EXPECT_EQ(journal, c.heard) << c.what;
        // However many events a case has, the signal fires once for pausing and once for resuming.
        EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << c.what;
        EXPECT_TRUE(window->HasFocus()) << c.what;
        EXPECT_FALSE(window->IsPaused()) << c.what;
    }
}

// The quit event is handed to listeners too, as well as setting the flag, so two events give a
// count of 2.
TEST_F(WindowTest, HandsEveryEventOnAndReportsQuit)
{
    int received = 0;
    window->EventReceived.Add([&](const SDL_Event&) { ++received; });
    window->HandleEvent(KeyDown(SDLK_a));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->HandleEvent(quit);
    EXPECT_EQ(received, 2);
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(WindowTest, F11TogglesDesktopFullscreen)
{
    EXPECT_FALSE(window->IsFullscreen());
    window->HandleEvent(KeyDown(SDLK_F11));
    EXPECT_TRUE(window->IsFullscreen());
    window->HandleEvent(KeyDown(SDLK_F11));
    EXPECT_FALSE(window->IsFullscreen());
}

// The key press only queues the screenshot; the file is written when the world steps, as Graphics
// takes part in that step.
TEST_F(WindowTest, F12QueuesAScreenshotIntoTheDataFolder)
{
    // A local, so the back end made by the window is gone before the fixture destroys the window.
    Graphics graphics(world, screen, window->CreateBackend());
    const auto folder = std::filesystem::temp_directory_path() / ("zarezora-window-" + std::to_string(::getpid()));
    window->SetScreenshotFolder(graphics, folder / "shots");
    window->HandleEvent(KeyDown(SDLK_F12));
    EXPECT_TRUE(graphics.ScreenshotPending());
    world.Step(0.02F);
    EXPECT_FALSE(graphics.ScreenshotPending());
    std::size_t files = 0;
    // The test does not make this folder, and the iterator throws when it is missing, so saving
    // the screenshot must have created it.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "shots")) {
        files += entry.path().extension() == ".png" ? 1U : 0U;
    }
    EXPECT_EQ(files, 1U);
    std::filesystem::remove_all(folder);
}

} // namespace
