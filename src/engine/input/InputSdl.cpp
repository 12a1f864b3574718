/*
 * Translates SDL events into the engine's input. HandleSdlEvent takes one SDL_Event, converts its
 * coordinates, button numbers and axis values to the engine's conventions, and hands the result on
 * through Push or one of the Inject methods. Mouse and finger positions end up in the same space,
 * drawing pixels with the origin at the lower left, whatever units SDL used. The compile-time
 * checks at the top tie the engine's key, button and axis numbers to SDL's, which lets the event
 * code pass or cast them without a lookup table.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <type_traits>

namespace Engine {

namespace {

// HandleSdlEvent passes the key symbol of an event on as it comes, so the two types have to be
// identical, not merely convertible.
static_assert(std::is_same_v<RawKeyCode, SDL_Keycode>);
// A KeyCode whose value drifts from SDL's stops the build here instead of silently never matching
// a key. For example, Insert is scancode 73 with bit 30 set, 1073741824 + 73 = 1073741897, which
// has to equal SDLK_INSERT. A new KeyCode needs its own line, since nothing checks an enumerator
// that is not listed.
static_assert(ToSdlKeycode(KeyCode::None) == SDLK_UNKNOWN);
static_assert(ToSdlKeycode(KeyCode::Backspace) == SDLK_BACKSPACE);
static_assert(ToSdlKeycode(KeyCode::Tab) == SDLK_TAB);
static_assert(ToSdlKeycode(KeyCode::Return) == SDLK_RETURN);
static_assert(ToSdlKeycode(KeyCode::Escape) == SDLK_ESCAPE);
static_assert(ToSdlKeycode(KeyCode::Space) == SDLK_SPACE);
static_assert(ToSdlKeycode(KeyCode::Delete) == SDLK_DELETE);
static_assert(ToSdlKeycode(KeyCode::Insert) == SDLK_INSERT);
static_assert(ToSdlKeycode(KeyCode::Home) == SDLK_HOME);
static_assert(ToSdlKeycode(KeyCode::End) == SDLK_END);
static_assert(ToSdlKeycode(KeyCode::PageUp) == SDLK_PAGEUP);
static_assert(ToSdlKeycode(KeyCode::PageDown) == SDLK_PAGEDOWN);
static_assert(ToSdlKeycode(KeyCode::UpArrow) == SDLK_UP);
static_assert(ToSdlKeycode(KeyCode::DownArrow) == SDLK_DOWN);
static_assert(ToSdlKeycode(KeyCode::LeftArrow) == SDLK_LEFT);
static_assert(ToSdlKeycode(KeyCode::RightArrow) == SDLK_RIGHT);
static_assert(ToSdlKeycode(KeyCode::KeypadEnter) == SDLK_KP_ENTER);
static_assert(ToSdlKeycode(KeyCode::Keypad0) == SDLK_KP_0);
static_assert(ToSdlKeycode(KeyCode::Keypad1) == SDLK_KP_1);
static_assert(ToSdlKeycode(KeyCode::Keypad2) == SDLK_KP_2);
static_assert(ToSdlKeycode(KeyCode::Keypad3) == SDLK_KP_3);
static_assert(ToSdlKeycode(KeyCode::Keypad4) == SDLK_KP_4);
static_assert(ToSdlKeycode(KeyCode::Keypad5) == SDLK_KP_5);
static_assert(ToSdlKeycode(KeyCode::Keypad6) == SDLK_KP_6);
static_assert(ToSdlKeycode(KeyCode::Keypad7) == SDLK_KP_7);
static_assert(ToSdlKeycode(KeyCode::Keypad8) == SDLK_KP_8);
static_assert(ToSdlKeycode(KeyCode::Keypad9) == SDLK_KP_9);
static_assert(ToSdlKeycode(KeyCode::Alpha0) == SDLK_0);
static_assert(ToSdlKeycode(KeyCode::Alpha1) == SDLK_1);
static_assert(ToSdlKeycode(KeyCode::Alpha2) == SDLK_2);
static_assert(ToSdlKeycode(KeyCode::Alpha3) == SDLK_3);
static_assert(ToSdlKeycode(KeyCode::Alpha4) == SDLK_4);
static_assert(ToSdlKeycode(KeyCode::Alpha5) == SDLK_5);
static_assert(ToSdlKeycode(KeyCode::Alpha6) == SDLK_6);
static_assert(ToSdlKeycode(KeyCode::Alpha7) == SDLK_7);
static_assert(ToSdlKeycode(KeyCode::Alpha8) == SDLK_8);
static_assert(ToSdlKeycode(KeyCode::Alpha9) == SDLK_9);
// SDL names letter keys by their lower-case character, so KeyCode::A is 'a' (97) whether or not
// Shift is held.
static_assert(ToSdlKeycode(KeyCode::A) == SDLK_a);
static_assert(ToSdlKeycode(KeyCode::B) == SDLK_b);
static_assert(ToSdlKeycode(KeyCode::C) == SDLK_c);
static_assert(ToSdlKeycode(KeyCode::D) == SDLK_d);
static_assert(ToSdlKeycode(KeyCode::E) == SDLK_e);
static_assert(ToSdlKeycode(KeyCode::F) == SDLK_f);
static_assert(ToSdlKeycode(KeyCode::G) == SDLK_g);
static_assert(ToSdlKeycode(KeyCode::H) == SDLK_h);
static_assert(ToSdlKeycode(KeyCode::I) == SDLK_i);
static_assert(ToSdlKeycode(KeyCode::J) == SDLK_j);
static_assert(ToSdlKeycode(KeyCode::K) == SDLK_k);
static_assert(ToSdlKeycode(KeyCode::L) == SDLK_l);
static_assert(ToSdlKeycode(KeyCode::M) == SDLK_m);
static_assert(ToSdlKeycode(KeyCode::N) == SDLK_n);
static_assert(ToSdlKeycode(KeyCode::O) == SDLK_o);
static_assert(ToSdlKeycode(KeyCode::P) == SDLK_p);
static_assert(ToSdlKeycode(KeyCode::Q) == SDLK_q);
static_assert(ToSdlKeycode(KeyCode::R) == SDLK_r);
static_assert(ToSdlKeycode(KeyCode::S) == SDLK_s);
static_assert(ToSdlKeycode(KeyCode::T) == SDLK_t);
static_assert(ToSdlKeycode(KeyCode::U) == SDLK_u);
static_assert(ToSdlKeycode(KeyCode::V) == SDLK_v);
static_assert(ToSdlKeycode(KeyCode::W) == SDLK_w);
static_assert(ToSdlKeycode(KeyCode::X) == SDLK_x);
static_assert(ToSdlKeycode(KeyCode::Y) == SDLK_y);
static_assert(ToSdlKeycode(KeyCode::Z) == SDLK_z);
static_assert(ToSdlKeycode(KeyCode::F1) == SDLK_F1);
static_assert(ToSdlKeycode(KeyCode::F2) == SDLK_F2);
static_assert(ToSdlKeycode(KeyCode::F3) == SDLK_F3);
static_assert(ToSdlKeycode(KeyCode::F4) == SDLK_F4);
static_assert(ToSdlKeycode(KeyCode::F5) == SDLK_F5);
static_assert(ToSdlKeycode(KeyCode::F6) == SDLK_F6);
static_assert(ToSdlKeycode(KeyCode::F7) == SDLK_F7);
static_assert(ToSdlKeycode(KeyCode::F8) == SDLK_F8);
static_assert(ToSdlKeycode(KeyCode::F9) == SDLK_F9);
static_assert(ToSdlKeycode(KeyCode::F10) == SDLK_F10);
static_assert(ToSdlKeycode(KeyCode::F11) == SDLK_F11);
static_assert(ToSdlKeycode(KeyCode::F12) == SDLK_F12);
static_assert(ToSdlKeycode(KeyCode::LeftShift) == SDLK_LSHIFT);
static_assert(ToSdlKeycode(KeyCode::RightShift) == SDLK_RSHIFT);
static_assert(ToSdlKeycode(KeyCode::LeftControl) == SDLK_LCTRL);
static_assert(ToSdlKeycode(KeyCode::RightControl) == SDLK_RCTRL);
static_assert(ToSdlKeycode(KeyCode::LeftAlt) == SDLK_LALT);
static_assert(ToSdlKeycode(KeyCode::RightAlt) == SDLK_RALT);
static_assert(ToSdlKeycode(KeyCode::AcBack) == SDLK_AC_BACK);

// Button and axis numbers from SDL events are cast straight to these enums further down, so both
// numberings have to agree entry by entry.
static_assert(static_cast<int>(ControllerButton::Invalid) == SDL_CONTROLLER_BUTTON_INVALID);
static_assert(static_cast<int>(ControllerButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(ControllerButton::B) == SDL_CONTROLLER_BUTTON_B);
static_assert(static_cast<int>(ControllerButton::X) == SDL_CONTROLLER_BUTTON_X);
static_assert(static_cast<int>(ControllerButton::Y) == SDL_CONTROLLER_BUTTON_Y);
static_assert(static_cast<int>(ControllerButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(static_cast<int>(ControllerButton::Guide) == SDL_CONTROLLER_BUTTON_GUIDE);
static_assert(static_cast<int>(ControllerButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(ControllerButton::LeftStick) == SDL_CONTROLLER_BUTTON_LEFTSTICK);
static_assert(static_cast<int>(ControllerButton::RightStick) == SDL_CONTROLLER_BUTTON_RIGHTSTICK);
static_assert(static_cast<int>(ControllerButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(ControllerButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
static_assert(static_cast<int>(ControllerButton::DpadUp) == SDL_CONTROLLER_BUTTON_DPAD_UP);
static_assert(static_cast<int>(ControllerButton::DpadDown) == SDL_CONTROLLER_BUTTON_DPAD_DOWN);
static_assert(static_cast<int>(ControllerButton::DpadLeft) == SDL_CONTROLLER_BUTTON_DPAD_LEFT);
static_assert(static_cast<int>(ControllerButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(ControllerAxis::Invalid) == SDL_CONTROLLER_AXIS_INVALID);
static_assert(static_cast<int>(ControllerAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX);
static_assert(static_cast<int>(ControllerAxis::LeftY) == SDL_CONTROLLER_AXIS_LEFTY);
static_assert(static_cast<int>(ControllerAxis::RightX) == SDL_CONTROLLER_AXIS_RIGHTX);
static_assert(static_cast<int>(ControllerAxis::RightY) == SDL_CONTROLLER_AXIS_RIGHTY);
static_assert(static_cast<int>(ControllerAxis::TriggerLeft) == SDL_CONTROLLER_AXIS_TRIGGERLEFT);
static_assert(static_cast<int>(ControllerAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
// One past the last axis: TriggerRight is 5, so the count is 6. Invalid, at -1, is not part of it.
static_assert(ControllerAxisCount == SDL_CONTROLLER_AXIS_MAX);

// SDL counts left 1, middle 2, right 3, while the engine counts left 0, right 1, middle 2. Middle
// and right therefore trade places, and subtracting one would not be enough for them.
int MouseButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Extra buttons keep SDL's order, shifted to start after the middle one: SDL_BUTTON_X1 (4)
    // becomes 3 and SDL_BUTTON_X2 (5) becomes 4.
    default: return static_cast<int>(button) - 1;
    }
}

// Sint16 reaches one step further down than up. 32767 gives exactly 1, but -32768 gives about
// -1.00003, which the clamp brings back to -1.
float AxisFromSdl(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0F, -1.0F, 1.0F); }

} // namespace

// Takes window points with y growing downwards and returns drawing pixels with y growing upwards.
// With an 800x600 window drawn at 1600x1200, the point (200, 150) becomes (400, 1200 - 300) =
// (400, 900). The window's width and height are divisors, so they must not be zero here.
Vector2 Input::WindowToPixels(float x, float y) const noexcept
{
    const float scaleX = static_cast<float>(_screenWidth) / static_cast<float>(_windowWidth);
    const float scaleY = static_cast<float>(_screenHeight) / static_cast<float>(_windowHeight);
    return {x * scaleX, static_cast<float>(_screenHeight) - y * scaleY};
}

// SDL gives finger positions as fractions of the window, so the window's size plays no part. On a
// 1600x1200 drawing (0.25, 0.25) becomes (400, 900), the same spot as in the mouse example above.
Vector2 Input::NormalisedToPixels(float x, float y) const noexcept
{
    return {x * static_cast<float>(_screenWidth), (1.0F - y) * static_cast<float>(_screenHeight)};
}

// Handles a single event; the caller has to feed events in the order SDL delivers them. Positions
// are converted with the sizes known at that moment, so a resize affects the events after it and
// not those before. Event types without a case are ignored.
void Input::HandleSdlEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        // The fields are given by position, so the finger, position and number that a key does not
        // use are filled in just to reach the last one, the repeat flag.
        Push(QueuedEvent{EventKind::KeyDown, event.key.keysym.sym, FingerKey{0, 0}, Vector2(), 0.0F,
            event.key.repeat != 0});
        break;
    case SDL_KEYUP: Push(QueuedEvent{EventKind::KeyUp, event.key.keysym.sym}); break;
    // SDL sends this while text input is switched on. The text is UTF-8 stored inside the event
    // itself, may hold more than one character, and lives no longer than the event.
    case SDL_TEXTINPUT: InjectText(event.text.text); break;
    case SDL_MOUSEMOTION:
        // SDL copies every touch into mouse events; the fingers already report it.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            InjectMouseMove(WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    // Press and release share the conversion, so both report the same button number and the same
    // kind of position.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            const Vector2 position = WindowToPixels(static_cast<float>(event.button.x),
                static_cast<float>(event.button.y));
            const int button = MouseButtonFromSdl(event.button.button);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                InjectMouseButtonDown(button, position);
            } else {
                InjectMouseButtonUp(button, position);
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // With flipped (natural) scrolling SDL reports the opposite sign; multiplying by -1
            // undoes it, so a preciseY of -1 becomes 1. The precise values keep the fractions that
            // touchpads and fine wheels produce.
            const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
            InjectMouseWheel(Vector2(event.wheel.preciseX, event.wheel.preciseY) * direction);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL can also copy the mouse into touch events; while the mouse plays a finger here, those
        // copies would count each press twice.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID && _mouseActsAsFinger) {
            break;
        }
        // Device and finger id together form the key, so equal finger ids on two touch devices
        // stay apart. Copies of the mouse also get here when _mouseActsAsFinger is false, and then
        // count as ordinary fingers.
        const FingerKey finger{static_cast<std::int64_t>(event.tfinger.touchId),
            static_cast<std::int64_t>(event.tfinger.fingerId)};
        const EventKind kind = event.type == SDL_FINGERDOWN ? EventKind::FingerDown
            : event.type == SDL_FINGERUP                    ? EventKind::FingerUp
                                                            : EventKind::FingerMove;
        Push(QueuedEvent{kind, 0, finger, NormalisedToPixels(event.tfinger.x, event.tfinger.y)});
        break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        // For this event `which` is a device index, not the instance id that the other controller
        // events carry. The controller has to be opened first to learn that id.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (controller == nullptr) {
            break;
        }
        const int instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // SDL counts how often a controller is opened. Closing the second handle gives back just
        // that extra open, and the one stored earlier stays usable.
        if (_controllers.contains(instanceId)) {
            // SDL reports controllers present at start-up both ways; the handle it gave is shared.
            SDL_GameControllerClose(controller);
            break;
        }
        Controller& added = _controllers[instanceId];
        // The pointer owns the open controller: SDL_GameControllerClose runs when its last copy
        // goes away. Holding it as void keeps SDL's type out of the field.
        added.sdlHandle = std::shared_ptr<void>(controller, &SDL_GameControllerClose);
        // The field that holds the key code in key events carries the controller's instance id
        // here.
        Push(QueuedEvent{EventKind::ControllerAdded, instanceId});
        break;
    }
    // Here `which` is already the instance id, the same number used as the key in _controllers.
    case SDL_CONTROLLERDEVICEREMOVED: InjectControllerRemoved(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        InjectControllerButton(event.cbutton.which, static_cast<ControllerButton>(event.cbutton.button),
            event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // The sign stays SDL's own at this point, so a stick pushed down passes a positive y.
        InjectControllerAxis(event.caxis.which, static_cast<ControllerAxis>(event.caxis.axis),
            AxisFromSdl(event.caxis.value));
        break;
    // SDL sends SIZE_CHANGED for size changes made by the program as well, while RESIZED covers
    // just those from outside, so following RESIZED would miss some.
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // A key or button let go while another window has the focus may never send its release
            // here.
            InjectReleaseAll();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The window's size in points; the drawing size in pixels comes from SetScreenSize.
            SetWindowSize(event.window.data1, event.window.data2);
        }
        break;
    default: break;
    }
}

} // namespace Engine
