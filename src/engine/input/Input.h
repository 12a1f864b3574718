#pragma once

#include "engine/core/Connection.h"
#include "engine/core/FlatSet.h"
#include "engine/core/WorldService.h"
#include "engine/input/Controller.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TextInputHost.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

// SDL's event, known here only by name: its translation lives with the SDL code.
union SDL_Event;

namespace Engine {

class World;

// A name the game asks for ("Jump") and what presses it: keys, controller buttons, or the left stick
// pushed up (+1) or down (-1).
struct ButtonBinding final {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<ControllerButton> controllerButtons;
    int stickDirection = 0;
};

// Keyboard, named buttons, the primary pointer, touches and game controllers as the game reads them
// during a frame. Everything that happens between two frames, whether SDL reported it or a test
// injected it, goes into one queue; the frame's start applies the queue and the frame's end clears
// what counts only for one frame, so every component sees the same input for the whole frame.
//
// Each key, mouse button, finger and controller button changes at most once per frame: a press and
// release that arrive together show as pressed in one frame and released in the next, so a quick tap
// is never lost between two frames.
//
// Positions are pixels with the origin at the lower-left corner. SDL reports window points from the
// top; SetScreenSize and SetWindowSize give what the conversion needs.
class Input final : public WorldService {
public:
    // The mouse button that is the primary pointer.
    static constexpr int PrimaryButton = 0;
    // A stick pushed further than this presses the named buttons bound to its direction; it has to
    // come back within the release threshold to let go, so a stick held near the edge does not chatter.
    static constexpr float StickPressThreshold = 0.5F;
    static constexpr float StickReleaseThreshold = 0.4F;
    static constexpr float StickDeadZone = 0.2F;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Applies the queue when the world's frame starts and clears per-frame states when it ends, and
    // sets this input as the world's Input service, where components find it. The attachment ends with
    // this object or with Detach; the world may be destroyed first.
    void Attach(World& world);
    void Detach() noexcept;

    // ---- sources ------------------------------------------------------------------------------------
    void HandleSdlEvent(const SDL_Event& event);
    void InjectKeyDown(KeyCode key, bool repeat = false);
    void InjectKeyUp(KeyCode key);
    void InjectMouseMove(const Vector2& position);
    void InjectMouseButtonDown(int button, const Vector2& position);
    void InjectMouseButtonUp(int button, const Vector2& position);
    void InjectMouseWheel(const Vector2& delta);
    // A test's fingers are told apart by any id it likes.
    void InjectFingerDown(std::int64_t finger, const Vector2& position);
    void InjectFingerMove(std::int64_t finger, const Vector2& position);
    void InjectFingerUp(std::int64_t finger, const Vector2& position);
    void InjectFingerCancel(std::int64_t finger);
    void InjectText(std::string_view utf8);
    void InjectControllerAdded(int instanceId);
    void InjectControllerRemoved(int instanceId);
    void InjectControllerButton(int instanceId, ControllerButton button, bool down);
    // value from -1 (left, up) to 1 (right, down), as SDL's axes run.
    void InjectControllerAxis(int instanceId, ControllerAxis axis, float value);
    // Lets go of every key and button, as when the window loses focus and their releases go elsewhere.
    void InjectReleaseAll();

    // ---- the frame ----------------------------------------------------------------------------------
    void BeginFrame();
    void EndFrame();
    [[nodiscard]] std::size_t PendingEventCount() const noexcept { return _queue.size(); }

    // ---- keyboard -----------------------------------------------------------------------------------
    [[nodiscard]] bool GetKey(KeyCode key) const { return GetKey(ToSdlKeycode(key)); }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return GetKeyDown(ToSdlKeycode(key)); }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return GetKeyUp(ToSdlKeycode(key)); }
    [[nodiscard]] bool GetKey(RawKeyCode key) const { return !Withheld() && _keysHeld.contains(key); }
    [[nodiscard]] bool GetKeyDown(RawKeyCode key) const { return !Withheld() && _keysDown.contains(key); }
    [[nodiscard]] bool GetKeyUp(RawKeyCode key) const { return !Withheld() && _keysUp.contains(key); }
    [[nodiscard]] bool AnyKeyDown() const noexcept
    {
        return !Withheld() && (!_keysDown.empty() || !_mouseDown.empty());
    }
    // One step of typing: a key press (the keyboard's repeats included) or a piece of typed text.
    struct Keystroke {
        // SDLK_UNKNOWN (0) for text.
        RawKeyCode key = 0;
        // UTF-8, valid until the frame ends; empty for a key press.
        std::string_view text;
    };
    // Everything typed since the last frame, presses and text mixed in the order they came, so an
    // editor applies "a, Backspace, B" as typed even when all of it arrived within one frame. A press
    // counts here in the frame it came, even when its key's held state has to wait for the next one.
    [[nodiscard]] const std::vector<Keystroke>& Typing() const noexcept { return Withheld() ? NoTyping : _typing; }
    // Presses of this frame including the keyboard's repeats, in order.
    [[nodiscard]] const std::vector<RawKeyCode>& KeyPresses() const noexcept
    {
        return Withheld() ? NoKeyPresses : _keyPresses;
    }
    // Text typed this frame (UTF-8).
    [[nodiscard]] const std::string& InputString() const noexcept { return Withheld() ? NoText : _inputString; }

    // ---- named buttons and axes ---------------------------------------------------------------------
    // An unknown name is a set-up fault and throws std::invalid_argument.
    [[nodiscard]] bool GetButton(std::string_view name) const;
    [[nodiscard]] bool GetButtonDown(std::string_view name) const;
    [[nodiscard]] bool GetButtonUp(std::string_view name) const;
    // "Horizontal" (right positive) and "Vertical" (up positive), from -1 to 1, without smoothing.
    [[nodiscard]] float GetAxis(std::string_view name) const;
    // Adds a binding or replaces the one with the same name.
    void SetButtonBinding(ButtonBinding binding);
    [[nodiscard]] const std::vector<ButtonBinding>& ButtonBindings() const noexcept { return _bindings; }

    // ---- primary pointer ----------------------------------------------------------------------------
    [[nodiscard]] bool GetMouseButton(int button) const { return !Withheld() && _mouseHeld.contains(button); }
    [[nodiscard]] bool GetMouseButtonDown(int button) const { return !Withheld() && _mouseDown.contains(button); }
    [[nodiscard]] bool GetMouseButtonUp(int button) const { return !Withheld() && _mouseUp.contains(button); }
    [[nodiscard]] Vector3 MousePosition() const noexcept { return Vector3(_mousePosition, 0.0F); }
    [[nodiscard]] Vector2 MouseScrollDelta() const noexcept { return Withheld() ? Vector2::zero : _scrollDelta; }
    // Whether a real mouse has reported anything yet (touch phones have none).
    [[nodiscard]] bool MousePresent() const noexcept { return _mousePresent; }

    // ---- touches ------------------------------------------------------------------------------------
    [[nodiscard]] int TouchCount() const noexcept { return static_cast<int>(Touches().size()); }
    // Throws std::out_of_range outside 0 .. TouchCount() - 1.
    [[nodiscard]] const Touch& GetTouch(int index) const;
    [[nodiscard]] const std::vector<Touch>& Touches() const noexcept { return Withheld() ? NoTouches : _touches; }
    // On desktops the left mouse button can play a finger, so touch gestures work with a mouse.
    void SetMouseActsAsFinger(bool enabled);
    [[nodiscard]] bool MouseActsAsFinger() const noexcept { return _mouseActsAsFinger; }
    // The first finger also drives the primary pointer, as phones let pointer code run on touches.
    void SetSimulateMouseWithTouches(bool enabled) noexcept { _simulateMouseWithTouches = enabled; }
    [[nodiscard]] bool SimulateMouseWithTouches() const noexcept { return _simulateMouseWithTouches; }

    // ---- controllers --------------------------------------------------------------------------------
    [[nodiscard]] std::size_t ControllerCount() const noexcept { return _controllers.size(); }
    [[nodiscard]] std::vector<int> ControllerIds() const;

    // ---- capture ------------------------------------------------------------------------------------
    // A modal panel drawn over the game (an advertisement, a store's confirmation) takes all input while
    // it is shown. While any owner holds a capture, keys, named buttons, axes, pointer buttons, scrolling,
    // touches and text read as idle to everyone; only code inside a ReadThroughCapture scope sees them:
    // the event system, which delivers the pointer to the interface on top (the panel), and the panel.
    // The state itself goes on being tracked, so a key still held when the capture ends reads as held.
    void Capture(const void* owner);
    // Ends that owner's capture; an owner without one changes nothing.
    void ReleaseCapture(const void* owner);
    [[nodiscard]] bool Captured() const noexcept { return !_captureOwners.empty(); }

    class ReadThroughCapture final {
    public:
        explicit ReadThroughCapture(const Input& input) noexcept : _input(input) { ++_input._readingThrough; }
        ~ReadThroughCapture() { --_input._readingThrough; }
        ReadThroughCapture(const ReadThroughCapture&) = delete;
        ReadThroughCapture& operator=(const ReadThroughCapture&) = delete;

    private:
        const Input& _input;
    };

    // ---- screen ---------------------------------------------------------------------------------------
    // The drawing size in pixels, and the window's size in the points SDL reports mouse positions in
    // (SDL's size-changed events also set the latter).
    void SetScreenSize(int width, int height) noexcept;
    void SetWindowSize(int width, int height) noexcept;
    [[nodiscard]] int ScreenWidth() const noexcept { return _screenWidth; }
    [[nodiscard]] int ScreenHeight() const noexcept { return _screenHeight; }

    // ---- text input ---------------------------------------------------------------------------------
    // Text arrives only while some field asked for it; on phones this is what shows the keyboard.
    void StartTextInput();
    void StopTextInput();
    [[nodiscard]] bool TextInputActive() const noexcept { return _textInputWanted; }
    void SetTextInputHost(std::unique_ptr<TextInputHost> host);

private:
    enum class EventKind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        Text,
        ControllerAdded,
        ControllerRemoved,
        ControllerButtonDown,
        ControllerButtonUp,
        ControllerAxis,
        ReleaseAll,
    };
    // A finger as its source names it: SDL's touch device and finger, a test's id, or the mouse.
    using FingerKey = std::pair<std::int64_t, std::int64_t>;
    // Sources of fingers besides SDL's touch devices.
    static constexpr std::int64_t InjectedTouchDevice = 0x7A52'0000'0000'0001;
    static constexpr std::int64_t MouseTouchDevice = 0x7A52'0000'0000'0002;
    struct QueuedEvent {
        explicit QueuedEvent(EventKind eventKind, std::int32_t eventCode = 0, FingerKey eventFinger = {0, 0},
            Vector2 eventPosition = {}, float eventValue = 0.0F, bool eventRepeat = false, std::string eventText = {})
            : kind(eventKind)
            , code(eventCode)
            , finger(std::move(eventFinger))
            , position(eventPosition)
            , value(eventValue)
            , repeat(eventRepeat)
            , text(std::move(eventText))
        {
        }
        EventKind kind;
        std::int32_t code;
        FingerKey finger;
        Vector2 position;
        float value;
        bool repeat;
        std::string text;
        // Already part of a frame's typing; set on a press that waits, so the next frame does not
        // count it again.
        bool typed = false;
    };
    struct Controller {
        // SDL's handle of the controller, closed with the last copy; tests' controllers have none.
        std::shared_ptr<void> sdlHandle;
        FlatSet<int> buttons;
        std::array<float, ControllerAxisCount> axes{};
    };
    struct ButtonState {
        bool held = false;
        bool wasHeld = false;
    };

    [[nodiscard]] static std::vector<ButtonBinding> DefaultBindings();
    void Push(QueuedEvent event);
    [[nodiscard]] Vector2 WindowToPixels(float x, float y) const noexcept;
    [[nodiscard]] Vector2 NormalisedToPixels(float x, float y) const noexcept;
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const QueuedEvent& event);
    bool ApplyKey(const QueuedEvent& event);
    bool ApplyMouseButton(const QueuedEvent& event);
    bool ApplyFinger(const QueuedEvent& event);
    bool ApplyControllerButton(const QueuedEvent& event);
    void ApplyReleaseAll();
    void CollectTyping();
    void UpdateNamedButtons();
    [[nodiscard]] bool BindingHeld(const ButtonBinding& binding, bool wasHeld) const;
    [[nodiscard]] const ButtonBinding& FindBinding(std::string_view name) const;
    [[nodiscard]] int LowestFreeFingerId() const;
    [[nodiscard]] Touch* FindTouch(int fingerId);
    void SyncTextInputHost();
    void ReserveFrameLists();

    void OnWorldDestroyed(World& world) noexcept override;

    std::vector<QueuedEvent> _queue;
    // BeginFrame's working lists, kept so that a frame with events does not ask the heap for new ones.
    std::vector<QueuedEvent> _applying;
    std::vector<QueuedEvent> _waiting;
    std::vector<std::tuple<int, std::int64_t, std::int64_t>> _blocked;
    World* _world = nullptr;
    Connection _frameStarted;
    Connection _frameEnded;

    FlatSet<RawKeyCode> _keysHeld;
    FlatSet<RawKeyCode> _keysDown;
    FlatSet<RawKeyCode> _keysUp;
    std::vector<RawKeyCode> _keyPresses;
    std::string _inputString;
    std::vector<Keystroke> _typing;

    std::vector<ButtonBinding> _bindings;
    std::map<std::string, ButtonState, std::less<>> _buttonStates;

    FlatSet<int> _mouseHeld;
    FlatSet<int> _mouseDown;
    FlatSet<int> _mouseUp;
    Vector2 _mousePosition;
    Vector2 _scrollDelta;
    bool _mousePresent = false;

    std::vector<Touch> _touches;
    // Few fingers are down at once: a list that keeps its storage is enough.
    std::vector<std::pair<FingerKey, int>> _fingerIds;
    int _primaryFingerId = -1;
    bool _mouseActsAsFinger = false;
    // Whether the mouse's finger is down as far as the queued events go (ahead of the applied state).
    bool _mouseFingerDown = false;
    bool _simulateMouseWithTouches = true;

    std::map<int, Controller> _controllers;

    // What has changed this frame, so a second change waits.
    FlatSet<RawKeyCode> _keysChanged;
    FlatSet<int> _mouseChanged;
    FlatSet<FingerKey> _fingersChanged;
    FlatSet<std::pair<int, int>> _controllerButtonsChanged;

    int _screenWidth = 1280;
    int _screenHeight = 720;
    int _windowWidth = 1280;
    int _windowHeight = 720;

    std::unique_ptr<TextInputHost> _textInputHost;
    bool _textInputWanted = false;

    [[nodiscard]] bool Withheld() const noexcept { return !_captureOwners.empty() && _readingThrough == 0; }
    static inline const std::vector<RawKeyCode> NoKeyPresses{};
    static inline const std::vector<Keystroke> NoTyping{};
    static inline const std::string NoText{};
    static inline const std::vector<Touch> NoTouches{};
    std::vector<const void*> _captureOwners;
    mutable int _readingThrough = 0;
};

} // namespace Engine
