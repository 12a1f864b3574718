/*
 * Turns queued input events into the state that game code reads during a frame. The Inject methods
 * append to a queue; BeginFrame applies it in order and EndFrame clears what holds for one frame
 * only. A key, mouse button or controller button changes at most once per frame, and an event that
 * would change it again waits for the next one, so a quick tap is never lost between two frames.
 * Attach ties both steps to a world's frame signals. Typing is gathered separately, as text must
 * not wait.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

#include <algorithm>
#include <tuple>

namespace Engine {

Input::Input() : _bindings(DefaultBindings()), _textInputHost(MakeSdlTextInputHost())
{
    // Each bound name gets a state up front, so it exists before the first frame.
    for (const ButtonBinding& binding : _bindings) {
        _buttonStates[binding.name] = {};
    }
    ReserveFrameLists();
}

// A player's first key or touch often comes in the middle of a level, where a frame must not ask the
// heap for anything; room for more than hands and keyboards give in one frame is made up front.
void Input::ReserveFrameLists()
{
    constexpr std::size_t EventsInAFrame = 64;
    constexpr std::size_t KeysAtOnce = 16;
    constexpr std::size_t FingersAtOnce = 10;
    for (std::vector<QueuedEvent>* list : {&_queue, &_applying, &_waiting}) {
        list->reserve(EventsInAFrame);
    }
    _blocked.reserve(EventsInAFrame);
    for (FlatSet<RawKeyCode>* keys : {&_keysHeld, &_keysDown, &_keysUp, &_keysChanged}) {
        keys->reserve(KeysAtOnce);
    }
    _keyPresses.reserve(KeysAtOnce);
    _typing.reserve(EventsInAFrame);
    for (FlatSet<int>* buttons : {&_mouseHeld, &_mouseDown, &_mouseUp, &_mouseChanged}) {
        buttons->reserve(KeysAtOnce);
    }
    _touches.reserve(FingersAtOnce);
    _fingerIds.reserve(FingersAtOnce);
    _fingersChanged.reserve(FingersAtOnce);
    _controllerButtonsChanged.reserve(KeysAtOnce);
}

Input::~Input()
{
    // Detach gives up the attached world. LeaveWorlds then clears slots in other worlds this input
    // was set on, while the members are still alive.
    Detach();
    LeaveWorlds();
}

void Input::Attach(World& world)
{
    // An input follows one world at a time; without this, the frame signals of the old world would
    // stay connected in part and its slot would stay filled.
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
    // Another input may have taken the slot since Attach, and that one must stay.
    if (_world != nullptr && _world->FindService<Input>() == this) {
        _world->SetService<Input>(nullptr);
    }
    _world = nullptr;
}

void Input::OnWorldDestroyed(World& world) noexcept
{
    // The input can also be set on worlds it isn't attached to, and the end of one of those must
    // not cut the frame signals.
    if (&world == _world) {
        _frameStarted.Disconnect();
        _frameEnded.Disconnect();
        _world = nullptr;
    }
}

void Input::Push(QueuedEvent event) { _queue.push_back(std::move(event)); }

void Input::InjectKeyDown(KeyCode key, bool repeat)
{
    Push(QueuedEvent{EventKind::KeyDown, ToSdlKeycode(key), FingerKey{0, 0}, Vector2(), 0.0F, repeat});
}

void Input::InjectKeyUp(KeyCode key) { Push(QueuedEvent{EventKind::KeyUp, ToSdlKeycode(key)}); }

void Input::InjectMouseMove(const Vector2& position)
{
    Push(QueuedEvent{EventKind::MouseMove, 0, FingerKey{0, 0}, position});
    // The mouse stands in for a finger only while its primary button is down, as a finger that
    // doesn't touch the screen sends no moves.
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

void Input::InjectText(std::string_view utf8)
{
    // The text is copied into the event, so the caller's buffer may go right after the call.
    Push(QueuedEvent{EventKind::Text, 0, FingerKey{0, 0}, Vector2(), 0.0F, false, std::string(utf8)});
}

void Input::InjectControllerAdded(int instanceId)
{
    // The entry is made at once, so ControllerIds lists the controller before the next frame.
    // Applying the queued event later finds the same entry and leaves its state alone.
    if (!_controllers.contains(instanceId)) {
        _controllers[instanceId];
        Push(QueuedEvent{EventKind::ControllerAdded, instanceId});
    }
}

void Input::InjectControllerRemoved(int instanceId) { Push(QueuedEvent{EventKind::ControllerRemoved, instanceId}); }

void Input::InjectControllerButton(int instanceId, ControllerButton button, bool down)
{
    // Controller events have no fields of their own: the finger key's first part carries the
    // instance id, and the code carries the button or axis.
    Push(QueuedEvent{down ? EventKind::ControllerButtonDown : EventKind::ControllerButtonUp,
        static_cast<std::int32_t>(button), FingerKey{instanceId, 0}});
}

void Input::InjectControllerAxis(int instanceId, ControllerAxis axis, float value)
{
    // Values outside the range are cut off, so 1.2 arrives as 1.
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

void Input::BeginFrame()
{
    SyncTextInputHost();
    // Events that wait keep their order, and once one event of a key, button or finger waits, every
    // later event of the same one waits behind it.
    using Item = std::tuple<int, std::int64_t, std::int64_t>;
    // Names the thing an event belongs to, and events with equal items keep their order. All mouse
    // moves and buttons share one item, so a move can't overtake a waiting click and shift the
    // place where it lands.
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
    // The queue's storage goes round three lists, so none of them is made anew.
    _applying.swap(_queue);
    // This comes before the events are applied, so a key press counts as typing in the frame it
    // arrives, even when its state change has to wait.
    CollectTyping();
    _waiting.clear();
    _blocked.clear();
    for (QueuedEvent& event : _applying) {
        const Item item = itemOf(event);
        // Group 4 holds the events that Apply accepts every time, such as text, the wheel and
        // axes, so they never need to wait.
        const bool ordered = std::get<0>(item) != 4;
        if (ordered && std::find(_blocked.begin(), _blocked.end(), item) != _blocked.end()) {
            _waiting.push_back(std::move(event));
            continue;
        }
        // With down, up and down of one key in the queue, the first down applies, the up is
        // refused and the second down waits behind it. The next frame takes the up and the frame
        // after that the second down.
        if (!Apply(event)) {
            _blocked.push_back(item);
            _waiting.push_back(std::move(event));
        }
    }
    _applying.clear();
    // Anything pushed while applying (nothing today) goes after the waiting events.
    _waiting.insert(_waiting.end(), std::make_move_iterator(_queue.begin()), std::make_move_iterator(_queue.end()));
    _queue.clear();
    // The waiting events become the queue of the next frame, ahead of whatever is injected from
    // now on.
    _queue.swap(_waiting);
    UpdateNamedButtons();
}

void Input::CollectTyping()
{
    for (QueuedEvent& event : _applying) {
        // An event that waits comes through here again in the next frame; the flag keeps it from
        // being typed twice.
        if (event.typed) {
            continue;
        }
        if (event.kind == EventKind::KeyDown) {
            // Repeats are included here, although ApplyKey ignores them, so a held key goes on
            // typing.
            _keyPresses.push_back(event.code);
            _typing.push_back({event.code, {}});
        } else if (event.kind == EventKind::Text && !event.text.empty()) {
            _inputString += event.text;
            // Until the loop below runs, this view points into the event. Only its length is used
            // there, since the frame's text may still move in memory while it grows.
            _typing.push_back({0, event.text});
        }
        event.typed = true;
    }
    // The pieces lie one after another in the frame's text, which is where they have to point: the
    // queued events go away.
    std::size_t start = 0;
    for (Keystroke& stroke : _typing) {
        if (!stroke.text.empty()) {
            // With the pieces "ab" and "c" the frame's text is "abc"; the first view starts at 0
            // with length 2, the second at 2 with length 1.
            stroke.text = std::string_view(_inputString).substr(start, stroke.text.size());
            start += stroke.text.size();
        }
    }
}

void Input::EndFrame()
{
    _keysDown.clear();
    _keysUp.clear();
    _keyPresses.clear();
    _inputString.clear();
    _typing.clear();
    _mouseDown.clear();
    _mouseUp.clear();
    _scrollDelta = Vector2::zero;
    // Emptying the changed sets is what lets waiting events through in the next frame.
    _keysChanged.clear();
    _mouseChanged.clear();
    _fingersChanged.clear();
    _controllerButtonsChanged.clear();
    for (auto& [name, state] : _buttonStates) {
        // Keeps this frame's state for comparison, so that a press or release of a named button
        // can be told from one that merely goes on.
        state.wasHeld = state.held;
    }
    // A finished touch can be seen for the rest of the frame in which it ended and is dropped
    // here. The others begin the next frame as resting, with no movement.
    std::erase_if(_touches,
        [](const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero;
    }
}

// Returns false when the event has to wait for a later frame; BeginFrame then keeps it. An event
// that has no effect still returns true, or it would stay in the queue for good.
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
    case EventKind::Text: return true;
    case EventKind::ControllerAdded: _controllers[event.code]; return true;
    case EventKind::ControllerRemoved: _controllers.erase(event.code); return true;
    case EventKind::ControllerButtonDown:
    case EventKind::ControllerButtonUp: return ApplyControllerButton(event);
    case EventKind::ControllerAxis: {
        const auto found = _controllers.find(static_cast<int>(event.finger.first));
        // An axis of an unknown controller, the Invalid value -1 and numbers from 6 up are dropped
        // without a word.
        if (found != _controllers.end() && event.code >= 0
            && static_cast<std::size_t>(event.code) < ControllerAxisCount) {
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
    const RawKeyCode key = event.code;
    if (event.kind == EventKind::KeyDown) {
        // A repeat, or a press whose release never came, counts only for typing.
        if (_keysHeld.contains(key) || event.repeat) {
            return true;
        }
        // The key already changed in this frame. Taking the new press now would hide the release
        // before it from code that looks once per frame.
        if (_keysChanged.contains(key)) {
            return false;
        }
        _keysChanged.insert(key);
        _keysHeld.insert(key);
        _keysDown.insert(key);
        return true;
    }
    // A release without a known press, for example after a release of everything, has nothing to
    // undo.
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
    // The button is already in the wanted state, so only the position is taken over and no press
    // or release is reported.
    if (_mouseHeld.contains(button) == down) {
        _mousePosition = event.position;
        return true;
    }
    // This is checked before the position is touched, so a click that waits doesn't move the
    // pointer ahead of its time.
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

bool Input::ApplyControllerButton(const QueuedEvent& event)
{
    const int instanceId = static_cast<int>(event.finger.first);
    const auto found = _controllers.find(instanceId);
    // Events of a controller that has been removed are dropped, and no entry is made for it.
    if (found == _controllers.end()) {
        return true;
    }
    const bool down = event.kind == EventKind::ControllerButtonDown;
    FlatSet<int>& buttons = found->second.buttons;
    if (buttons.contains(event.code) == down) {
        return true;
    }
    // The instance id is part of the key, so the same button on two controllers can change in one
    // frame.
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
    // Held keys and mouse buttons show up as released in this frame, so code that waits for a
    // release still gets it. Controllers keep their entries, but their buttons and axes go back to
    // rest.
    for (RawKeyCode key : _keysHeld) {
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

void Input::Capture(const void* owner)
{
    // Each owner is listed once however often it asks, so a single ReleaseCapture is enough. A
    // null owner is ignored.
    if (owner != nullptr && std::find(_captureOwners.begin(), _captureOwners.end(), owner) == _captureOwners.end()) {
        _captureOwners.push_back(owner);
    }
}

void Input::ReleaseCapture(const void* owner)
{
    _captureOwners.erase(std::remove(_captureOwners.begin(), _captureOwners.end(), owner), _captureOwners.end());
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
    // The size is at least 1, so it can be divided by even when a width or height of 0 is passed
    // in.
    _screenWidth = std::max(width, 1);
    _screenHeight = std::max(height, 1);
}

void Input::SetWindowSize(int width, int height) noexcept
{
    _windowWidth = std::max(width, 1);
    _windowHeight = std::max(height, 1);
}

void Input::StartTextInput()
{
    // The wish is stored apart from the host, so it survives while there is no host and reaches
    // the next one that is set.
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
    // A new host is brought into line at once and not only at the next frame. Passing null is
    // allowed and leaves text input without a host.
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
