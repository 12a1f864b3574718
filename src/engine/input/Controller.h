#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// A game controller's buttons and axes, valued as SDL numbers them so the SDL translation passes them
// through unchanged; it checks each value against SDL's own. A button SDL adds later still fits.
enum class ControllerButton : std::int32_t {
    Invalid = -1,
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

enum class ControllerAxis : std::int32_t {
    Invalid = -1,
    LeftX,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight,
};

constexpr std::size_t ControllerAxisCount = 6;

} // namespace Engine
