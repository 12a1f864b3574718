#include "engine/input/Input.h"

#include "engine/core/World.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace Engine {

namespace {

// Sources of fingers besides SDL's touch devices.
constexpr std::int64_t InjectedTouchDevice = 0x7A52'0000'0000'0001;
constexpr std::int64_t MouseTouchDevice = 0x7A52'0000'0000'0002;

int MouseButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return static_cast<int>(button) - 1;
    }
}

float AxisFromSdl(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0F, -1.0F, 1.0F); }

std::vector<ButtonBinding> DefaultBindings()
{
    return {
        {"Jump", {KeyCode::Space}, {SDL_CONTROLLER_BUTTON_A}, 0},
        {"Up", {KeyCode::UpArrow}, {SDL_CONTROLLER_BUTTON_DPAD_UP}, 1},
        {"Down", {KeyCode::DownArrow}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}, -1},
        {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}, {SDL_CONTROLLER_BUTTON_START}, 0},
        {"Cancel", {KeyCode::Escape, KeyCode::AcBack}, {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}, 0},
    };
}

} // namespace

Input::Input() : _bindings(DefaultBindings()), _textInputHost(MakeSdlTextInputHost())
{
    for (const ButtonBinding& binding : _bindings) {
        _buttonStates[binding.name] = {};
    }
}

Input::~Input()
{
    Detach();
    LeaveWorlds();
}

// ---- attachment ------------------------------------------------------------------------------------

void Input::Attach(World& world)
{
    Detach();
    world.SetService<Input>(this);
    _world = &world;
    _frameStarted = world.FrameStarted.Connect([this] { BeginFrame(); });
    _frameEnded = world.FrameEnded.Connect([this] { EndFrame(); });
}

void Input::Detach() noexcept
{
    _frameStarted.Disconnect();
    _frameEnded.Disconnect();
    if (_world != nullptr && _world->FindService<Input>() == this) {
        _world->SetService<Input>(nullptr);
    }
    _world = nullptr;
}

void Input::OnWorldDestroyed(World& world) noexcept
{
    if (&world == _world) {
        _frameStarted.Disconnect();
        _frameEnded.Disconnect();
        _world = nullptr;
    }
}

// ---- sources ---------------------------------------------------------------------------------------

Vector2 Input::WindowToPixels(float x, float y) const noexcept
{
    const float scaleX = static_cast<float>(_screenWidth) / static_cast<float>(_windowWidth);
    const float scaleY = static_cast<float>(_screenHeight) / static_cast<float>(_windowHeight);
    return {x * scaleX, static_cast<float>(_screenHeight) - y * scaleY};
}

Vector2 Input::NormalisedToPixels(float x, float y) const noexcept
{
    return {x * static_cast<float>(_screenWidth), (1.0F - y) * static_cast<float>(_screenHeight)};
}

void Input::Push(QueuedEvent event) { _queue.push_back(std::move(event)); }

void Input::HandleSdlEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        Push(QueuedEvent{EventKind::KeyDown, event.key.keysym.sym, FingerKey{0, 0}, Vector2(), 0.0F,
            event.key.repeat != 0});
        break;
    case SDL_KEYUP: Push(QueuedEvent{EventKind::KeyUp, event.key.keysym.sym}); break;
    case SDL_TEXTINPUT: InjectText(event.text.text); break;
    case SDL_MOUSEMOTION:
        // SDL copies every touch into mouse events; the fingers already report it.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            InjectMouseMove(WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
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
        const FingerKey finger{static_cast<std::int64_t>(event.tfinger.touchId),
            static_cast<std::int64_t>(event.tfinger.fingerId)};
        const EventKind kind = event.type == SDL_FINGERDOWN ? EventKind::FingerDown
            : event.type == SDL_FINGERUP                    ? EventKind::FingerUp
                                                            : EventKind::FingerMove;
        Push(QueuedEvent{kind, 0, finger, NormalisedToPixels(event.tfinger.x, event.tfinger.y)});
        break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (controller == nullptr) {
            break;
        }
        const int instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (_controllers.contains(instanceId)) {
            // SDL reports controllers present at start-up both ways; the handle it gave is shared.
            SDL_GameControllerClose(controller);
            break;
        }
        Controller& added = _controllers[instanceId];
        added.handle = {controller, &SDL_GameControllerClose};
        Push(QueuedEvent{EventKind::ControllerAdded, instanceId});
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: InjectControllerRemoved(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        InjectControllerButton(event.cbutton.which, static_cast<SDL_GameControllerButton>(event.cbutton.button),
            event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        InjectControllerAxis(event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis),
            AxisFromSdl(event.caxis.value));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            InjectReleaseAll();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The window's size in points; the drawing size in pixels comes from SetScreenSize.
            SetWindowSize(event.window.data1, event.window.data2);
        }
        break;
    default: break;
    }
}

void Input::InjectKeyDown(KeyCode key, bool repeat)
{
    Push(QueuedEvent{EventKind::KeyDown, ToSdlKeycode(key), FingerKey{0, 0}, Vector2(), 0.0F, repeat});
}

void Input::InjectKeyUp(KeyCode key) { Push(QueuedEvent{EventKind::KeyUp, ToSdlKeycode(key)}); }

void Input::InjectMouseMove(const Vector2& position)
{
    Push(QueuedEvent{EventKind::MouseMove, 0, FingerKey{0, 0}, position});
    if (_mouseActsAsFinger && _mouseFingerDown) {
        Push(QueuedEvent{EventKind::FingerMove, 0, FingerKey{MouseTouchDevice, 0}, position});
    }
}

void Input::InjectMouseButtonDown(int button, const Vector2& position)
{
    Push(QueuedEvent{EventKind::MouseDown, button, FingerKey{0, 0}, position});
    if (_mouseActsAsFinger && button == PrimaryButton) {
        _mouseFingerDown = true;
        Push(QueuedEvent{EventKind::FingerDown, 0, FingerKey{MouseTouchDevice, 0}, position});
    }
}

void Input::InjectMouseButtonUp(int button, const Vector2& position)
{
    Push(QueuedEvent{EventKind::MouseUp, button, FingerKey{0, 0}, position});
    if (_mouseActsAsFinger && button == PrimaryButton) {
        _mouseFingerDown = false;
        Push(QueuedEvent{EventKind::FingerUp, 0, FingerKey{MouseTouchDevice, 0}, position});
    }
}

void Input::InjectMouseWheel(const Vector2& delta)
{
    Push(QueuedEvent{EventKind::MouseWheel, 0, FingerKey{0, 0}, delta});
}

void Input::InjectFingerDown(std::int64_t finger, const Vector2& position)
{
    Push(QueuedEvent{EventKind::FingerDown, 0, FingerKey{InjectedTouchDevice, finger}, position});
}

void Input::InjectFingerMove(std::int64_t finger, const Vector2& position)
{
    Push(QueuedEvent{EventKind::FingerMove, 0, FingerKey{InjectedTouchDevice, finger}, position});
}

void Input::InjectFingerUp(std::int64_t finger, const Vector2& position)
{
    Push(QueuedEvent{EventKind::FingerUp, 0, FingerKey{InjectedTouchDevice, finger}, position});
}

void Input::InjectFingerCancel(std::int64_t finger)
{
    Push(QueuedEvent{EventKind::FingerCancel, 0, FingerKey{InjectedTouchDevice, finger}});
}

void Input::InjectText(std::string_view utf8)
{
    Push(QueuedEvent{EventKind::Text, 0, FingerKey{0, 0}, Vector2(), 0.0F, false, std::string(utf8)});
}

void Input::InjectControllerAdded(int instanceId)
{
    if (!_controllers.contains(instanceId)) {
        _controllers[instanceId];
        Push(QueuedEvent{EventKind::ControllerAdded, instanceId});
    }
}

void Input::InjectControllerRemoved(int instanceId) { Push(QueuedEvent{EventKind::ControllerRemoved, instanceId}); }

void Input::InjectControllerButton(int instanceId, SDL_GameControllerButton button, bool down)
{
    Push(QueuedEvent{down ? EventKind::ControllerButtonDown : EventKind::ControllerButtonUp,
        static_cast<std::int32_t>(button), FingerKey{instanceId, 0}});
}

void Input::InjectControllerAxis(int instanceId, SDL_GameControllerAxis axis, float value)
{
    Push(QueuedEvent{EventKind::ControllerAxis, static_cast<std::int32_t>(axis), FingerKey{instanceId, 0}, Vector2(),
        std::clamp(value, -1.0F, 1.0F)});
}

void Input::InjectReleaseAll()
{
    Push(QueuedEvent{EventKind::ReleaseAll});
    if (_mouseActsAsFinger && _mouseFingerDown) {
        _mouseFingerDown = false;
        Push(QueuedEvent{EventKind::FingerCancel, 0, FingerKey{MouseTouchDevice, 0}});
    }
}

// ---- the frame -------------------------------------------------------------------------------------

void Input::BeginFrame()
{
    SyncTextInputHost();
    // Events that wait keep their order, and once one event of a key, button or finger waits, every
    // later event of the same one waits behind it.
    using Item = std::tuple<int, std::int64_t, std::int64_t>;
    const auto itemOf = [](const QueuedEvent& event) -> Item {
        switch (event.kind) {
        case EventKind::KeyDown:
        case EventKind::KeyUp: return {0, event.code, 0};
        case EventKind::MouseMove:
        case EventKind::MouseDown:
        case EventKind::MouseUp: return {1, 0, 0};
        case EventKind::FingerDown:
        case EventKind::FingerMove:
        case EventKind::FingerUp:
        case EventKind::FingerCancel: return {2, event.finger.first, event.finger.second};
        case EventKind::ControllerButtonDown:
        case EventKind::ControllerButtonUp: return {3, event.finger.first, event.code};
        default: return {4, 0, 0};
        }
    };
    std::vector<QueuedEvent> events;
    events.swap(_queue);
    std::vector<QueuedEvent> waiting;
    std::set<Item> blocked;
    for (QueuedEvent& event : events) {
        const Item item = itemOf(event);
        const bool ordered = std::get<0>(item) != 4;
        if (ordered && blocked.contains(item)) {
            waiting.push_back(std::move(event));
            continue;
        }
        if (!Apply(event)) {
            blocked.insert(item);
            waiting.push_back(std::move(event));
        }
    }
    // Anything pushed while applying (nothing today) goes after the waiting events.
    waiting.insert(waiting.end(), std::make_move_iterator(_queue.begin()), std::make_move_iterator(_queue.end()));
    _queue = std::move(waiting);
    UpdateNamedButtons();
}

void Input::EndFrame()
{
    _keysDown.clear();
    _keysUp.clear();
    _keyPresses.clear();
    _inputString.clear();
    _mouseDown.clear();
    _mouseUp.clear();
    _scrollDelta = Vector2::zero;
    _keysChanged.clear();
    _mouseChanged.clear();
    _fingersChanged.clear();
    _controllerButtonsChanged.clear();
    for (auto& [name, state] : _buttonStates) {
        state.wasHeld = state.held;
    }
    std::erase_if(_touches,
        [](const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero;
    }
}

bool Input::Apply(const QueuedEvent& event)
{
    switch (event.kind) {
    case EventKind::KeyDown:
    case EventKind::KeyUp: return ApplyKey(event);
    case EventKind::MouseMove:
        _mousePosition = event.position;
        _mousePresent = true;
        return true;
    case EventKind::MouseDown:
    case EventKind::MouseUp: return ApplyMouseButton(event);
    case EventKind::MouseWheel: _scrollDelta += event.position; return true;
    case EventKind::FingerDown:
    case EventKind::FingerMove:
    case EventKind::FingerUp:
    case EventKind::FingerCancel: return ApplyFinger(event);
    case EventKind::Text: _inputString += event.text; return true;
    case EventKind::ControllerAdded: _controllers[event.code]; return true;
    case EventKind::ControllerRemoved: _controllers.erase(event.code); return true;
    case EventKind::ControllerButtonDown:
    case EventKind::ControllerButtonUp: return ApplyControllerButton(event);
    case EventKind::ControllerAxis: {
        const auto found = _controllers.find(static_cast<int>(event.finger.first));
        if (found != _controllers.end() && event.code >= 0 && event.code < SDL_CONTROLLER_AXIS_MAX) {
            found->second.axes.at(static_cast<std::size_t>(event.code)) = event.value;
        }
        return true;
    }
    case EventKind::ReleaseAll: ApplyReleaseAll(); return true;
    }
    return true;
}

bool Input::ApplyKey(const QueuedEvent& event)
{
    const SDL_Keycode key = event.code;
    if (event.kind == EventKind::KeyDown) {
        if (_keysHeld.contains(key)) {
            // A repeat, or a press whose release never came: only text editing counts it.
            _keyPresses.push_back(key);
            return true;
        }
        if (event.repeat) {
            _keyPresses.push_back(key);
            return true;
        }
        if (_keysChanged.contains(key)) {
            return false;
        }
        _keysChanged.insert(key);
        _keysHeld.insert(key);
        _keysDown.insert(key);
        _keyPresses.push_back(key);
        return true;
    }
    if (!_keysHeld.contains(key)) {
        return true;
    }
    if (_keysChanged.contains(key)) {
        return false;
    }
    _keysChanged.insert(key);
    _keysHeld.erase(key);
    _keysUp.insert(key);
    return true;
}

bool Input::ApplyMouseButton(const QueuedEvent& event)
{
    const int button = event.code;
    const bool down = event.kind == EventKind::MouseDown;
    if (_mouseHeld.contains(button) == down) {
        _mousePosition = event.position;
        return true;
    }
    if (_mouseChanged.contains(button)) {
        return false;
    }
    _mouseChanged.insert(button);
    _mousePosition = event.position;
    _mousePresent = true;
    if (down) {
        _mouseHeld.insert(button);
        _mouseDown.insert(button);
    } else {
        _mouseHeld.erase(button);
        _mouseUp.insert(button);
    }
    return true;
}

bool Input::ApplyFinger(const QueuedEvent& event)
{
    const auto known = _fingerIds.find(event.finger);
    const bool fromMouse = event.finger.first == MouseTouchDevice;
    if (event.kind == EventKind::FingerDown) {
        if (_fingersChanged.contains(event.finger)) {
            // The same finger was lifted this frame: its new touch shows from the next frame on.
            return false;
        }
        if (known != _fingerIds.end()) {
            return true;
        }
        const int fingerId = LowestFreeFingerId();
        _fingerIds[event.finger] = fingerId;
        _fingersChanged.insert(event.finger);
        Touch touch;
        touch.fingerId = fingerId;
        touch.position = event.position;
        touch.rawPosition = event.position;
        touch.phase = TouchPhase::Began;
        touch.fromMouse = fromMouse;
        _touches.push_back(touch);
        if (!fromMouse && _simulateMouseWithTouches && _primaryFingerId < 0 && !_mouseHeld.contains(PrimaryButton)) {
            _primaryFingerId = fingerId;
            _mousePosition = event.position;
            _mouseHeld.insert(PrimaryButton);
            _mouseDown.insert(PrimaryButton);
        }
        return true;
    }
    if (known == _fingerIds.end()) {
        // A finger that went down before this input started listening, or a duplicate release.
        return true;
    }
    const int fingerId = known->second;
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) {
        _fingerIds.erase(known);
        return true;
    }
    if (_fingersChanged.contains(event.finger)) {
        // It began this frame; movement and lifting show from the next frame on.
        return false;
    }
    const bool primary = fingerId == _primaryFingerId;
    if (event.kind == EventKind::FingerCancel) {
        _fingersChanged.insert(event.finger);
        touch->phase = TouchPhase::Canceled;
        _fingerIds.erase(known);
    } else {
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        if (event.kind == EventKind::FingerMove) {
            if (touch->phase == TouchPhase::Stationary || touch->phase == TouchPhase::Began) {
                touch->phase = TouchPhase::Moved;
            }
        } else {
            _fingersChanged.insert(event.finger);
            touch->phase = TouchPhase::Ended;
            _fingerIds.erase(known);
        }
    }
    if (primary) {
        _mousePosition = touch->position;
        if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
            _primaryFingerId = -1;
            if (_mouseHeld.erase(PrimaryButton) > 0) {
                _mouseUp.insert(PrimaryButton);
            }
        }
    }
    return true;
}

bool Input::ApplyControllerButton(const QueuedEvent& event)
{
    const int instanceId = static_cast<int>(event.finger.first);
    const auto found = _controllers.find(instanceId);
    if (found == _controllers.end()) {
        return true;
    }
    const bool down = event.kind == EventKind::ControllerButtonDown;
    std::set<int>& buttons = found->second.buttons;
    if (buttons.contains(event.code) == down) {
        return true;
    }
    const std::pair<int, int> item{instanceId, event.code};
    if (_controllerButtonsChanged.contains(item)) {
        return false;
    }
    _controllerButtonsChanged.insert(item);
    if (down) {
        buttons.insert(event.code);
    } else {
        buttons.erase(event.code);
    }
    return true;
}

void Input::ApplyReleaseAll()
{
    for (SDL_Keycode key : _keysHeld) {
        _keysUp.insert(key);
    }
    _keysHeld.clear();
    for (int button : _mouseHeld) {
        _mouseUp.insert(button);
    }
    _mouseHeld.clear();
    _primaryFingerId = -1;
    for (auto& [id, controller] : _controllers) {
        controller.buttons.clear();
        controller.axes.fill(0.0F);
    }
}

void Input::UpdateNamedButtons()
{
    for (const ButtonBinding& binding : _bindings) {
        ButtonState& state = _buttonStates[binding.name];
        state.held = BindingHeld(binding, state.wasHeld);
    }
}

bool Input::BindingHeld(const ButtonBinding& binding, bool wasHeld) const
{
    for (KeyCode key : binding.keys) {
        if (_keysHeld.contains(ToSdlKeycode(key))) {
            return true;
        }
    }
    const float threshold = wasHeld ? StickReleaseThreshold : StickPressThreshold;
    for (const auto& [id, controller] : _controllers) {
        for (SDL_GameControllerButton button : binding.controllerButtons) {
            if (controller.buttons.contains(static_cast<int>(button))) {
                return true;
            }
        }
        // SDL's stick runs down for positive values; a binding's direction is up for positive.
        if (binding.stickDirection != 0) {
            const float up = -controller.axes[SDL_CONTROLLER_AXIS_LEFTY];
            if (up * static_cast<float>(binding.stickDirection) > threshold) {
                return true;
            }
        }
    }
    return false;
}

// ---- queries ---------------------------------------------------------------------------------------

const ButtonBinding& Input::FindBinding(std::string_view name) const
{
    for (const ButtonBinding& binding : _bindings) {
        if (binding.name == name) {
            return binding;
        }
    }
    throw std::invalid_argument("Input Button " + std::string(name) + " is not set up");
}

bool Input::GetButton(std::string_view name) const
{
    const ButtonBinding& binding = FindBinding(name);
    return !Withheld() && _buttonStates.find(binding.name)->second.held;
}

bool Input::GetButtonDown(std::string_view name) const
{
    const ButtonBinding& binding = FindBinding(name);
    const ButtonState& state = _buttonStates.find(binding.name)->second;
    return !Withheld() && state.held && !state.wasHeld;
}

bool Input::GetButtonUp(std::string_view name) const
{
    const ButtonBinding& binding = FindBinding(name);
    const ButtonState& state = _buttonStates.find(binding.name)->second;
    return !Withheld() && !state.held && state.wasHeld;
}

void Input::Capture(const void* owner)
{
    if (owner != nullptr && std::find(_captureOwners.begin(), _captureOwners.end(), owner) == _captureOwners.end()) {
        _captureOwners.push_back(owner);
    }
}

void Input::ReleaseCapture(const void* owner)
{
    _captureOwners.erase(std::remove(_captureOwners.begin(), _captureOwners.end(), owner), _captureOwners.end());
}

float Input::GetAxis(std::string_view name) const
{
    float keys = 0.0F;
    SDL_GameControllerAxis stick = SDL_CONTROLLER_AXIS_INVALID;
    float stickSign = 1.0F;
    if (name == "Vertical") {
        keys = (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W) ? 1.0F : 0.0F)
            - (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S) ? 1.0F : 0.0F);
        stick = SDL_CONTROLLER_AXIS_LEFTY;
        stickSign = -1.0F;
    } else if (name == "Horizontal") {
        keys = (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D) ? 1.0F : 0.0F)
            - (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A) ? 1.0F : 0.0F);
        stick = SDL_CONTROLLER_AXIS_LEFTX;
    } else {
        throw std::invalid_argument("Input Axis " + std::string(name) + " is not set up");
    }
    if (Withheld()) {
        return 0.0F;
    }
    if (keys != 0.0F) {
        return keys;
    }
    const SDL_GameControllerButton positive = stickSign < 0.0F ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                                               : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    const SDL_GameControllerButton negative = stickSign < 0.0F ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                                               : SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    float strongest = 0.0F;
    for (const auto& [id, controller] : _controllers) {
        float value = 0.0F;
        if (controller.buttons.contains(positive)) {
            value = 1.0F;
        } else if (controller.buttons.contains(negative)) {
            value = -1.0F;
        } else {
            value = controller.axes[stick] * stickSign;
            value = std::abs(value) < StickDeadZone ? 0.0F : value;
        }
        if (std::abs(value) > std::abs(strongest)) {
            strongest = value;
        }
    }
    return strongest;
}

void Input::SetButtonBinding(ButtonBinding binding)
{
    if (binding.name.empty()) {
        throw std::invalid_argument("A button binding needs a name");
    }
    _buttonStates.try_emplace(binding.name);
    for (ButtonBinding& existing : _bindings) {
        if (existing.name == binding.name) {
            existing = std::move(binding);
            return;
        }
    }
    _bindings.push_back(std::move(binding));
}

const Touch& Input::GetTouch(int index) const
{
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range(
            "Index out of bounds: touch " + std::to_string(index) + " of " + std::to_string(TouchCount()));
    }
    return Touches()[static_cast<std::size_t>(index)];
}

void Input::SetMouseActsAsFinger(bool enabled)
{
    if (_mouseActsAsFinger == enabled) {
        return;
    }
    if (!enabled && _mouseFingerDown) {
        // A finger the mouse holds down must not stay on the screen once the mouse stops playing it.
        Push(QueuedEvent{EventKind::FingerCancel, 0, FingerKey{MouseTouchDevice, 0}});
    }
    _mouseFingerDown = false;
    _mouseActsAsFinger = enabled;
}

int Input::LowestFreeFingerId() const
{
    int id = 0;
    while (std::any_of(_touches.begin(), _touches.end(), [id](const Touch& touch) { return touch.fingerId == id; })) {
        ++id;
    }
    return id;
}

Touch* Input::FindTouch(int fingerId)
{
    for (Touch& touch : _touches) {
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) {
            return &touch;
        }
    }
    return nullptr;
}

std::vector<int> Input::ControllerIds() const
{
    std::vector<int> ids;
    ids.reserve(_controllers.size());
    for (const auto& [id, controller] : _controllers) {
        ids.push_back(id);
    }
    return ids;
}

void Input::SetScreenSize(int width, int height) noexcept
{
    _screenWidth = std::max(width, 1);
    _screenHeight = std::max(height, 1);
}

void Input::SetWindowSize(int width, int height) noexcept
{
    _windowWidth = std::max(width, 1);
    _windowHeight = std::max(height, 1);
}

// ---- text input ------------------------------------------------------------------------------------

void Input::StartTextInput()
{
    _textInputWanted = true;
    SyncTextInputHost();
}

void Input::StopTextInput()
{
    _textInputWanted = false;
    SyncTextInputHost();
}

void Input::SetTextInputHost(std::unique_ptr<TextInputHost> host)
{
    _textInputHost = std::move(host);
    SyncTextInputHost();
}

void Input::SyncTextInputHost()
{
    // SDL switches text input on by itself when the video starts; checking every frame puts it back
    // to what the fields asked for.
    if (_textInputHost && _textInputHost->IsActive() != _textInputWanted) {
        if (_textInputWanted) {
            _textInputHost->Start();
        } else {
            _textInputHost->Stop();
        }
    }
}

} // namespace Engine
