/*
 * Turns the tracked keys and controllers into named buttons and two axes. UpdateNamedButtons
 * stores each binding's held flag and the button queries compare it with wasHeld, so their answers
 * are as fresh as the last update, while GetAxis reads keys and controllers directly on every
 * call. Bindings sit in a list searched by name and their states in a map under the same name,
 * which SetButtonBinding keeps in step. Names are checked before capture, so an unknown one throws
 * even while input is withheld.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

constexpr std::size_t AxisIndex(ControllerAxis axis) noexcept { return static_cast<std::size_t>(axis); }

} // namespace

std::vector<ButtonBinding> Input::DefaultBindings()
{
    return {
        {"Jump", {KeyCode::Space}, {ControllerButton::A}, 0},
        {"Up", {KeyCode::UpArrow}, {ControllerButton::DpadUp}, 1},
        {"Down", {KeyCode::DownArrow}, {ControllerButton::DpadDown}, -1},
        {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}, {ControllerButton::Start}, 0},
        {"Cancel", {KeyCode::Escape, KeyCode::AcBack}, {ControllerButton::B, ControllerButton::Back}, 0},
    };
}

void Input::UpdateNamedButtons()
{
    for (const ButtonBinding& binding : _bindings) {
        ButtonState& state = _buttonStates[binding.name];
        // wasHeld is read but not changed here, so updating twice in a frame does not lose a press
        // or release edge.
        state.held = BindingHeld(binding, state.wasHeld);
    }
}

bool Input::BindingHeld(const ButtonBinding& binding, bool wasHeld) const
{
    // One source is enough: a button held by two keys stays held when one of them is released.
    for (KeyCode key : binding.keys) {
        if (_keysHeld.contains(ToSdlKeycode(key))) {
            return true;
        }
    }
    // A stick at 0.45 keeps a held button down but does not press a released one. The comparison
    // is strict, so exactly 0.5 does not press either.
    const float threshold = wasHeld ? StickReleaseThreshold : StickPressThreshold;
    for (const auto& [id, controller] : _controllers) {
        for (ControllerButton button : binding.controllerButtons) {
            if (controller.buttons.contains(static_cast<int>(button))) {
                return true;
            }
        }
        // SDL's stick runs down for positive values; a binding's direction is up for positive.
        if (binding.stickDirection != 0) {
            const float up = -controller.axes[AxisIndex(ControllerAxis::LeftY)];
            // LeftY at -0.6 gives up = 0.6: direction 1 passes the threshold, direction -1 yields
            // -0.6 and does not.
            if (up * static_cast<float>(binding.stickDirection) > threshold) {
                return true;
            }
        }
    }
    return false;
}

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
    // The result of find is used unchecked, which relies on every binding having an entry in
    // _buttonStates.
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

float Input::GetAxis(std::string_view name) const
{
    float keys = 0.0F;
    ControllerAxis stick = ControllerAxis::Invalid;
    float stickSign = 1.0F;
    if (name == "Vertical") {
        // Opposite keys cancel out: UpArrow with S gives 1 - 1 = 0, and the controllers then
        // decide.
        keys = (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W) ? 1.0F : 0.0F)
            - (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S) ? 1.0F : 0.0F);
        stick = ControllerAxis::LeftY;
        stickSign = -1.0F;
    } else if (name == "Horizontal") {
        keys = (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D) ? 1.0F : 0.0F)
            - (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A) ? 1.0F : 0.0F);
        stick = ControllerAxis::LeftX;
    } else {
        throw std::invalid_argument("Input Axis " + std::string(name) + " is not set up");
    }
    // GetKey already reads as idle under capture, but the controllers below are read directly and
    // need this check.
    if (Withheld()) {
        return 0.0F;
    }
    if (keys != 0.0F) {
        return keys;
    }
    const ControllerButton positive = stickSign < 0.0F ? ControllerButton::DpadUp : ControllerButton::DpadRight;
    const ControllerButton negative = stickSign < 0.0F ? ControllerButton::DpadDown : ControllerButton::DpadLeft;
    float strongest = 0.0F;
    for (const auto& [id, controller] : _controllers) {
        float value = 0.0F;
        if (controller.buttons.contains(static_cast<int>(positive))) {
            value = 1.0F;
        } else if (controller.buttons.contains(static_cast<int>(negative))) {
            value = -1.0F;
        } else {
            value = controller.axes[AxisIndex(stick)] * stickSign;
            // Values outside the dead zone are not rescaled: 0.19 becomes 0, 0.2 stays 0.2.
            value = std::abs(value) < StickDeadZone ? 0.0F : value;
        }
        // On a tie, such as 0.7 against -0.7, the controller with the lower id wins.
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
    // Must come before the binding is moved from. An existing state is left as it is, so replacing
    // a binding keeps its held flags until the next update.
    _buttonStates.try_emplace(binding.name);
    for (ButtonBinding& existing : _bindings) {
        if (existing.name == binding.name) {
            existing = std::move(binding);
            return;
        }
    }
    _bindings.push_back(std::move(binding));
}

} // namespace Engine
