/*
 * Feeds Input with injected and SDL events and checks what a component would read frame by frame.
 * Events wait in a queue until a frame begins, and a press and release of the same key or finger
 * are spread over two frames so that neither is missed. The tests cover touches, the pointer that
 * the first finger or the mouse drives, keys and typed text, named buttons and axes, the text
 * input host, and an Input attached to a World, whose Step then runs the frames.
 */
#include "engine/input/Input.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// One frame of input as a component would see it.
void Frame(Input& input)
{
    // One-frame states are cleared before the queue is applied; the other way round, the new
    // presses would be wiped before anyone could read them.
    input.EndFrame();
    input.BeginFrame();
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y growing downward. The
// default device stands for an ordinary touch screen, as opposed to SDL_MOUSE_TOUCHID.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Positions are in window points from the top left. Passing SDL_TOUCH_MOUSEID as the last argument
// marks the press as SDL's copy of a touch.
SDL_Event MouseButtonEvent(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// One row is one frame: its events are queued together, then a single frame is run and compared.
// An empty phase means that no touch is expected.
struct TouchFrame {
    const char* what;
    std::vector<std::function<void(Input&)>> events;
    int expectedCount;
    std::optional<TouchPhase> phase;
    Vector2 position;
    Vector2 delta;
};

TEST(InputTouches, PhasesFollowTheFingerFrameByFrame)
{
    // Shared by all rows, so each row continues from where the one before left the finger.
    Input input;
    const std::vector<TouchFrame> frames = {
        {"finger comes down", {[](Input& in) {
             in.InjectFingerDown(42, {100, 200});
         }},
            1, TouchPhase::Began, {100, 200}, {0, 0}},
        {"held still", {}, 1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {"two moves add up",
            {[](Input& in) {
                 // The change is measured across the whole frame, not per event: from (100, 200)
                 // to (130, 190) gives (30, -10), although two moves led there.
                 in.InjectFingerMove(42, {110, 200});
             },
                [](Input& in) {
                    in.InjectFingerMove(42, {130, 190});
                }},
            1, TouchPhase::Moved, {130, 190}, {30, -10}},
        {"still again", {}, 1, TouchPhase::Stationary, {130, 190}, {0, 0}},
        {"lifted where it moved last", {[](Input& in) {
             // The lift itself carries a new position, so the ending frame still reports a change
             // of 135 - 130 = 5.
             in.InjectFingerUp(42, {135, 190});
         }},
            1, TouchPhase::Ended, {135, 190}, {5, 0}},
        {"gone", {}, 0, std::nullopt, {}, {}},
    };
    for (const TouchFrame& frame : frames) {
        for (const auto& event : frame.events) {
            event(input);
        }
        Frame(input);
        ASSERT_EQ(input.TouchCount(), frame.expectedCount) << frame.what;
        if (frame.phase) {
            const Touch& touch = input.GetTouch(0);
            // The id given to a component is a small number counted from 0, not the 42 the event
            // came with.
            EXPECT_EQ(touch.fingerId, 0) << frame.what;
            EXPECT_EQ(touch.phase, *frame.phase) << frame.what;
            EXPECT_EQ(touch.position, frame.position) << frame.what;
            EXPECT_EQ(touch.deltaPosition, frame.delta) << frame.what;
            // Stays at the place where the finger first came down, whatever moves follow.
            EXPECT_EQ(touch.rawPosition, Vector2(100, 200)) << frame.what;
        }
    }
}

TEST(InputTouches, ATapWithinOneFrameBeginsInOneFrameAndEndsInTheNext)
{
    Input input;
    input.InjectFingerDown(1, {10, 10});
    input.InjectFingerMove(1, {12, 10});
    // The touch is to be seen as Began for a full frame, so the move and the lift wait. That is
    // why the first frame still reads (10, 10) and the second (12, 10).
    input.InjectFingerUp(1, {12, 10});
    input.InjectKeyDown(KeyCode::Space);

    Frame(input);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(10, 10));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space)) << "other input is not held back by a waiting finger";

    Frame(input);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(12, 10));

    Frame(input);
    EXPECT_EQ(input.TouchCount(), 0);
    // The events held back have been used up and none is left to surface in a later frame.
    EXPECT_EQ(input.PendingEventCount(), 0U);
}

TEST(InputTouches, SdlFingersArePixelsFromTheLowerLeftWithSmallStableIds)
{
    Input input;
    input.SetScreenSize(800, 600);
    // Across, 0.25 x 800 = 200. The height is counted from the bottom, so (1 - 0.25) x 600 = 450.
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 9001, 0.25F, 0.25F));
    // A fraction of 1.0 is the bottom edge and becomes 0 once y is turned over.
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 9002, 0.5F, 1.0F));
    Frame(input);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(200, 450));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, Vector2(400, 0));

    input.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 9001, 0.25F, 0.25F));
    Frame(input);
    // The first frame shows the finger as Ended; after the second it is gone and its id 0 is free
    // again.
    Frame(input);
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 9003, 0.0F, 0.0F));
    Frame(input);
    ASSERT_EQ(input.TouchCount(), 2);
    // The index follows the order in which the fingers came and is not the id: the older finger
    // now stands at 0 but keeps id 1.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1) << "the finger still down keeps its id";
    EXPECT_EQ(input.GetTouch(1).fingerId, 0) << "a new finger takes the lowest free id";
    EXPECT_THROW((void)input.GetTouch(2), std::out_of_range);
    EXPECT_THROW((void)input.GetTouch(-1), std::out_of_range);
}

TEST(InputTouches, CancelledFingerShowsCanceledOnceAndReleasesThePointer)
{
    Input input;
    input.InjectFingerDown(5, {50, 50});
    Frame(input);
    // A finger also presses the primary mouse button, so code that reads the mouse works with
    // touch.
    EXPECT_TRUE(input.GetMouseButton(0));
    input.InjectFingerCancel(5);
    Frame(input);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // A cancelled touch still counts as a release for the pointer; otherwise the button would stay
    // held with no finger down.
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame(input);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputPointer, TheFirstFingerDrivesThePrimaryPointerAndSdlCopiesAreDropped)
{
    Input input;
    input.SetScreenSize(1000, 500);
    // Screen size is in pixels and window size in points. They are equal here, so no scaling
    // enters the expected positions.
    input.SetWindowSize(1000, 500);
    // SDL reports a tap as a finger and again as a mouse press from its touch device.
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 0.1F, 0.2F));
    input.HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
    Frame(input);
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // From the finger, 0.1 x 1000 = 100 and 500 - 0.2 x 500 = 400.
    EXPECT_EQ(input.MousePosition(), Vector3(100, 400, 0));
    EXPECT_FALSE(input.MousePresent()) << "no real mouse has spoken";

    // A second finger does not move the pointer.
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 2, 0.9F, 0.9F));
    // The second finger is tracked as a touch of its own, but it neither presses the button again
    // nor moves the pointer.
    Frame(input);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), Vector3(100, 400, 0));

    input.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 1, 0.1F, 0.2F));
    input.HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONUP, 100, 100, SDL_TOUCH_MOUSEID));
    Frame(input);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(InputPointer, MousePositionsArePixelsFromTheLowerLeftOnDenseScreens)
{
    Input input;
    input.SetScreenSize(2560, 1440);
    // Half the screen size in each direction, so one point covers two pixels.
    input.SetWindowSize(1280, 720);
    input.HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 100, 20));
    Frame(input);
    EXPECT_TRUE(input.MousePresent());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    // Scaled by two and turned over: 100 x 2 = 200 and 1440 - 20 x 2 = 1400.
    EXPECT_EQ(input.MousePosition(), Vector3(200, 1400, 0));
    EXPECT_EQ(input.TouchCount(), 0) << "a mouse is no finger unless asked";

    // The window grew to 2560 points wide while drawing stays at 2560 pixels: one point, one pixel.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 2560;
    resized.window.data2 = 1440;
    input.HandleSdlEvent(resized);
    SDL_Event moved{};
    moved.type = SDL_MOUSEMOTION;
    moved.motion.x = 100;
    moved.motion.y = 20;
    input.HandleSdlEvent(moved);
    Frame(input);
    // The same point now scales by one: 100 across and 1440 - 20 = 1420 up. The scale has to be
    // taken from the resized window and not kept from before.
    EXPECT_EQ(input.MousePosition(), Vector3(100, 1420, 0));
}

TEST(InputMouseAsFinger, TheLeftButtonPlaysAFingerAndACopyOfItIsIgnored)
{
    Input input;
    input.SetMouseActsAsFinger(true);
    input.InjectMouseButtonDown(0, {10, 20});
    // SDL's own mouse-to-touch copy of the same press.
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 0, 0.5F, 0.5F, SDL_MOUSE_TOUCHID));
    Frame(input);
    // One touch and not two: the button press made it, and the event from SDL_MOUSE_TOUCHID added
    // nothing.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetTouch(0).fromMouse);
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    input.InjectMouseMove({40, 20});
    Frame(input);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The finger follows the mouse from x = 10 to x = 40, hence a change of 30.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, 0));

    input.InjectMouseButtonUp(0, {40, 25});
    Frame(input);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame(input);
    EXPECT_EQ(input.TouchCount(), 0);

    input.InjectMouseButtonDown(1, {0, 0});
    input.InjectMouseMove({5, 5});
    Frame(input);
    EXPECT_EQ(input.TouchCount(), 0) << "only the primary button plays a finger, and hovering is no touch";
}

TEST(InputMouseAsFinger, SwitchingItOffLiftsTheFingerTheMouseHolds)
{
    Input input;
    input.SetMouseActsAsFinger(true);
    input.InjectMouseButtonDown(0, {10, 20});
    Frame(input);
    // No release of the button has arrived, so the touch has to be ended from here, and it ends as
    // Canceled, not as Ended.
    input.SetMouseActsAsFinger(false);
    Frame(input);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // The button is let go only now. Its touch is already over, so the release must not bring one
    // back.
    input.InjectMouseButtonUp(0, {10, 20});
    Frame(input);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputKeyboard, DownAndUpLastOneFrameAndAQuickPressIsSplit)
{
    Input input;
    input.InjectKeyDown(KeyCode::LeftArrow);
    // Both events are queued before the same frame. The press shows in that frame and the release
    // waits for the next, so a reader of either sees it.
    input.InjectKeyUp(KeyCode::LeftArrow);
    Frame(input);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftArrow));
    // The key can be asked for by SDL key code as well as by KeyCode, with the same answer.
    EXPECT_TRUE(input.GetKey(SDLK_LEFT));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::LeftArrow));
    Frame(input);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(input.GetKey(KeyCode::LeftArrow));
    Frame(input);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::LeftArrow));
}

TEST(InputKeyboard, RepeatsCountForTextEditingOnly)
{
    Input input;
    input.InjectKeyDown(KeyCode::Backspace);
    Frame(input);
    // The second argument marks an automatic repeat of a key that is already down.
    input.InjectKeyDown(KeyCode::Backspace, true);
    input.InjectKeyDown(KeyCode::Backspace, true);
    input.InjectText("é");
    input.InjectText("a");
    Frame(input);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(input.GetKey(KeyCode::Backspace));
    // Both repeats are listed for text editing, while GetKeyDown above stays false because the key
    // never came up.
    EXPECT_EQ(input.KeyPresses(), (std::vector<SDL_Keycode>{SDLK_BACKSPACE, SDLK_BACKSPACE}));
    // Texts that arrive in one frame are joined in order, and characters of more than one byte
    // stay whole.
    EXPECT_EQ(input.InputString(), "éa");
    Frame(input);
    EXPECT_TRUE(input.KeyPresses().empty());
    EXPECT_TRUE(input.InputString().empty());
}

// Typing as an editor reads it: "key N" for a press, "text T" for typed text.
std::vector<std::string> TypingOf(const Input& input)
{
    std::vector<std::string> steps;
    for (const Input::Keystroke& stroke : input.Typing()) {
        // A stroke with no text is a key press; otherwise it is typed text and the key is not
        // looked at.
        steps.push_back(stroke.text.empty() ? "key " + std::to_string(stroke.key) : "text " + std::string(stroke.text));
    }
    return steps;
}

TEST(InputKeyboard, TypingKeepsEveryPressAndTextOfAFrameInOrderOnce)
{
    Input input;
    // Two Backspaces and a capital letter arriving together, as a fast typist or a paste gives them.
    input.InjectKeyDown(KeyCode::Backspace);
    input.InjectKeyUp(KeyCode::Backspace);
    // The second press of the same key. Typing reports it in the first frame together with
    // everything else, while the held state has to go through down, up and down again over three
    // frames.
    input.InjectKeyDown(KeyCode::Backspace);
    input.InjectKeyUp(KeyCode::Backspace);
    input.InjectKeyDown(KeyCode::LeftShift);
    input.InjectKeyDown(KeyCode::N);
    input.InjectText("N");
    input.InjectKeyUp(KeyCode::N);
    input.InjectKeyUp(KeyCode::LeftShift);
    input.InjectText("é");
    Frame(input);
    const std::string backspace = "key " + std::to_string(SDLK_BACKSPACE);
    // Releases leave no entry. The capital letter gives three: the shift key, the N key, and then
    // the text that resulted.
    EXPECT_EQ(TypingOf(input),
        (std::vector<std::string>{backspace, backspace, "key " + std::to_string(SDLK_LSHIFT),
            "key " + std::to_string(SDLK_n), "text N", "text é"}));
    EXPECT_EQ(input.InputString(), "Né");
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Backspace)) << "the held state still changes once a frame";
    Frame(input);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Backspace));
    EXPECT_TRUE(TypingOf(input).empty()) << "the second press, whose held state waited, is not typed again";
    Frame(input);
    // The held state of the second press arrives two frames late, and Typing stays empty because
    // that press was already reported.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(TypingOf(input).empty());
}

TEST(InputKeyboard, LosingFocusReleasesEverythingHeld)
{
    Input input;
    input.InjectKeyDown(KeyCode::Space);
    input.InjectMouseButtonDown(0, {1, 1});
    Frame(input);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A single event releases the key, the mouse button and the named button bound to the key, and
    // each shows its one-frame Up.
    input.HandleSdlEvent(focus);
    Frame(input);
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST(InputButtons, JumpIsSpaceOrTheControllersSouthButton)
{
    Input input;
    input.InjectKeyDown(KeyCode::Space);
    Frame(input);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    Frame(input);
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));

    input.InjectControllerAdded(3);
    // The controller button goes down in the same frame in which Space comes up. Jump is held if
    // either source holds it, so it sees neither an Up nor a second Down.
    input.InjectControllerButton(3, ControllerButton::A, true);
    input.InjectKeyUp(KeyCode::Space);
    Frame(input);
    EXPECT_FALSE(input.GetButtonDown("Jump")) << "held throughout by one source or the other";
    EXPECT_FALSE(input.GetButtonUp("Jump"));
    // Space is already up, so this was the last source holding Jump and the release now shows.
    input.InjectControllerButton(3, ControllerButton::A, false);
    Frame(input);
    EXPECT_TRUE(input.GetButtonUp("Jump"));

    // A name without a binding throws, so a misspelt one does not pass for a button that is not
    // pressed.
    EXPECT_THROW((void)input.GetButtonDown("Fire"), std::invalid_argument);
    EXPECT_THROW((void)input.GetAxis("Sideways"), std::invalid_argument);
}

TEST(InputButtons, DpadAndLeftStickPressUpAndDown)
{
    Input input;
    input.InjectControllerAdded(1);
    Frame(input);
    EXPECT_EQ(input.ControllerCount(), 1U);

    struct Step {
        const char* what;
        std::function<void(Input&)> event;
        // Expect the one-frame press of "Up" and "Down", not whether the button is held.
        bool upDown;
        bool downDown;
        float vertical;
    };
    // The rows run on one controller and build on each other. Stick y grows downward, so 0.8 reads
    // as Vertical -0.8 and -1.0 as 1.0, while 0.1 lies in the dead zone and reads 0. Easing from
    // 0.8 to 0.45 changes the axis but is no new press of Down.
    const std::vector<Step> steps = {
        {"d-pad up", [](Input& in) { in.InjectControllerButton(1, ControllerButton::DpadUp, true); }, true, false,
            1.0F},
        {"d-pad up let go", [](Input& in) { in.InjectControllerButton(1, ControllerButton::DpadUp, false); }, false,
            false, 0.0F},
        {"stick inside the dead zone", [](Input& in) { in.InjectControllerAxis(1, ControllerAxis::LeftY, 0.1F); },
            false, false, 0.0F},
        {"stick pushed down", [](Input& in) { in.InjectControllerAxis(1, ControllerAxis::LeftY, 0.8F); }, false, true,
            -0.8F},
        {"stick eased but past the release point",
            [](Input& in) { in.InjectControllerAxis(1, ControllerAxis::LeftY, 0.45F); }, false, false, -0.45F},
        {"stick pushed up", [](Input& in) { in.InjectControllerAxis(1, ControllerAxis::LeftY, -1.0F); }, true, false,
            1.0F},
    };
    for (const Step& step : steps) {
        step.event(input);
        Frame(input);
        EXPECT_EQ(input.GetButtonDown("Up"), step.upDown) << step.what;
        EXPECT_EQ(input.GetButtonDown("Down"), step.downDown) << step.what;
        EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), step.vertical) << step.what;
    }
    // Still held by the stick, which the last row left pushed fully up. Removing the controller is
    // therefore what has to release it.
    EXPECT_TRUE(input.GetButton("Up"));
    input.InjectControllerRemoved(1);
    Frame(input);
    EXPECT_EQ(input.ControllerCount(), 0U);
    EXPECT_TRUE(input.GetButtonUp("Up")) << "a controller pulled out lets go of what it held";
}

TEST(InputButtons, BindingsCanBeReplaced)
{
    Input input;
    input.SetButtonBinding({"Jump", {KeyCode::W}, {}, 0});
    input.InjectKeyDown(KeyCode::Space);
    // Space goes down as well and stays down, so once W is released Jump can read as up only if
    // Space no longer counts.
    input.InjectKeyDown(KeyCode::W);
    Frame(input);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    input.InjectKeyUp(KeyCode::W);
    Frame(input);
    EXPECT_FALSE(input.GetButton("Jump")) << "Space is no longer bound";
}

// Stands in for the platform's text input and notes each call, so a test can tell a repeated
// request from one that reached the host.
class RecordingTextInput final : public TextInputHost {
public:
    explicit RecordingTextInput(std::vector<std::string>& calls) : _calls(calls) {}
    void Start() override
    {
        _active = true;
        _calls.emplace_back("start");
    }
    void Stop() override
    {
        _active = false;
        _calls.emplace_back("stop");
    }
    [[nodiscard]] bool IsActive() const override { return _active; }
    // Sets the state without noting a call, as if something other than Input had switched text
    // input on.
    void ForceActive() { _active = true; }

private:
    std::vector<std::string>& _calls;
    bool _active = true; // as SDL leaves it after starting the video
};

TEST(InputText, TheHostIsOnOnlyWhileAskedFor)
{
    std::vector<std::string> calls;
    Input input;
    auto host = std::make_unique<RecordingTextInput>(calls);
    // Taken before the pointer is moved away; Input then owns the host, so this reference is good
    // for as long as Input keeps it.
    RecordingTextInput& recorder = *host;
    input.SetTextInputHost(std::move(host));
    // The host reports itself active although nobody has asked for text, so Input stops it on
    // taking it over.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
    input.StartTextInput();
    input.StartTextInput();
    EXPECT_TRUE(input.TextInputActive());
    input.StopTextInput();
    // The second StartTextInput did not reach the host: there is one start between the two stops.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "start", "stop"}));
    recorder.ForceActive();
    Frame(input);
    EXPECT_EQ(calls.back(), "stop") << "the next frame puts the host back";
}

class KeyWatcher final : public Behaviour {
public:
    explicit KeyWatcher(std::vector<std::string>& seen) : _seen(&seen) {}
    void Update() override
    {
        // Looked up afresh in each Update; without a service the watcher notes "-", the same as
        // for a key that is not down.
        Input* input = GetWorld().FindService<Input>();
        _seen->push_back(input != nullptr && input->GetKeyDown(KeyCode::Return) ? "down" : "-");
    }

private:
    std::vector<std::string>* _seen;
};

TEST(InputWorld, TheFrameAppliesTheQueueAndEndsPerFrameStates)
{
    std::vector<std::string> seen;
    Input input;
    {
        World world;
        // Makes the input a service of the world and ties it to the world's frames, so Step takes
        // the place of the Frame helper.
        input.Attach(world);
        EXPECT_EQ(world.FindService<Input>(), &input);
        world.CreateGameObject("watcher").AddComponent<KeyWatcher>(seen);
        world.Step(0.02F);
        input.InjectKeyDown(KeyCode::Return);
        // The key queued before this Step is applied ahead of Update, so the watcher reads "down"
        // in this frame and "-" in the one after.
        world.Step(0.02F);
        world.Step(0.02F);
        EXPECT_FALSE(input.GetKeyDown(KeyCode::Return)) << "cleared when the frame ended";
        EXPECT_TRUE(input.GetKey(KeyCode::Return));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "down", "-"}));
    // The world went first; the input is still usable and its end touches nothing.
    input.InjectKeyUp(KeyCode::Return);
    Frame(input);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
}

TEST(InputWorld, FramesOfPressesAndFingersAskNothingOfTheHeapFromTheFirst)
{
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    Input input;
    Frame(input);
    // A press and release in one frame makes the release wait a frame, which the waiting list keeps.
    const auto play = [&input](int round) {
        input.InjectKeyDown(KeyCode::UpArrow);
        input.InjectKeyUp(KeyCode::UpArrow);
        input.InjectKeyDown(KeyCode::Space);
        // Finger and keys overlap within a round, so touches and waiting releases are in use at
        // the same time.
        input.InjectFingerDown(3, Vector2(10.0F, 20.0F));
        Frame(input);
        // Moves to a different height each round, so the rounds do not all repeat the same
        // positions.
        input.InjectFingerMove(3, Vector2(30.0F, 20.0F + static_cast<float>(round)));
        input.InjectKeyUp(KeyCode::Space);
        Frame(input);
        input.InjectFingerUp(3, Vector2(40.0F, 20.0F));
        Frame(input);
        // The finger shows as Ended in the frame before; this extra one drops it, so every round
        // starts without a touch.
        Frame(input);
    };
    // The first key of a run comes mid-level, so the lists it goes through must not grow then.
    const std::uint64_t before = Testing::AllocationCount();
    // The count was taken before the first round, so growth of a list on first use would show as
    // well, not just growth later on.
    for (int round = 0; round < 20; ++round) {
        play(round);
    }
    EXPECT_EQ(Testing::AllocationCount() - before, 0U);
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputWorld, DetachingEndsTheLookupAndTheFrameHooks)
{
    Input input;
    World world;
    input.Attach(world);
    input.Detach();
    EXPECT_EQ(world.FindService<Input>(), nullptr);
    input.InjectKeyDown(KeyCode::A);
    // The world's frame no longer touches the input: the key is not applied and its event is still
    // waiting in the queue.
    world.Step(0.02F);
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    EXPECT_EQ(input.PendingEventCount(), 1U);
}

} // namespace
} // namespace Engine
