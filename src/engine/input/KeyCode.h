#pragma once

#include <cstdint>

namespace Engine {

// A key as SDL reports it (SDL_Keycode): what the keyboard queries and text editing speak.
using RawKeyCode = std::int32_t;

namespace KeyCodeValues {
// SDL gives keys without a character their scancode with this bit set.
constexpr RawKeyCode FromScancode(int scancode) noexcept { return scancode | (1 << 30); }
} // namespace KeyCodeValues

// The keys the game names, valued as SDL key codes so a KeyCode and the SDL code it stands for are
// interchangeable in every keyboard query. The SDL translation checks each value against SDL's own.
enum class KeyCode : RawKeyCode {
    None = 0,
    Backspace = '\b',
    Tab = '\t',
    Return = '\r',
    Escape = '\x1B',
    Space = ' ',
    Delete = '\x7F',
    Insert = KeyCodeValues::FromScancode(73),
    Home = KeyCodeValues::FromScancode(74),
    End = KeyCodeValues::FromScancode(77),
    PageUp = KeyCodeValues::FromScancode(75),
    PageDown = KeyCodeValues::FromScancode(78),
    UpArrow = KeyCodeValues::FromScancode(82),
    DownArrow = KeyCodeValues::FromScancode(81),
    LeftArrow = KeyCodeValues::FromScancode(80),
    RightArrow = KeyCodeValues::FromScancode(79),
    KeypadEnter = KeyCodeValues::FromScancode(88),
    Keypad0 = KeyCodeValues::FromScancode(98),
    Keypad1 = KeyCodeValues::FromScancode(89),
    Keypad2 = KeyCodeValues::FromScancode(90),
    Keypad3 = KeyCodeValues::FromScancode(91),
    Keypad4 = KeyCodeValues::FromScancode(92),
    Keypad5 = KeyCodeValues::FromScancode(93),
    Keypad6 = KeyCodeValues::FromScancode(94),
    Keypad7 = KeyCodeValues::FromScancode(95),
    Keypad8 = KeyCodeValues::FromScancode(96),
    Keypad9 = KeyCodeValues::FromScancode(97),
    Alpha0 = '0',
    Alpha1 = '1',
    Alpha2 = '2',
    Alpha3 = '3',
    Alpha4 = '4',
    Alpha5 = '5',
    Alpha6 = '6',
    Alpha7 = '7',
    Alpha8 = '8',
    Alpha9 = '9',
    A = 'a',
    B = 'b',
    C = 'c',
    D = 'd',
    E = 'e',
    F = 'f',
    G = 'g',
    H = 'h',
    I = 'i',
    J = 'j',
    K = 'k',
    L = 'l',
    M = 'm',
    N = 'n',
    O = 'o',
    P = 'p',
    Q = 'q',
    R = 'r',
    S = 's',
    T = 't',
    U = 'u',
    V = 'v',
    W = 'w',
    X = 'x',
    Y = 'y',
    Z = 'z',
    F1 = KeyCodeValues::FromScancode(58),
    F2 = KeyCodeValues::FromScancode(59),
    F3 = KeyCodeValues::FromScancode(60),
    F4 = KeyCodeValues::FromScancode(61),
    F5 = KeyCodeValues::FromScancode(62),
    F6 = KeyCodeValues::FromScancode(63),
    F7 = KeyCodeValues::FromScancode(64),
    F8 = KeyCodeValues::FromScancode(65),
    F9 = KeyCodeValues::FromScancode(66),
    F10 = KeyCodeValues::FromScancode(67),
    F11 = KeyCodeValues::FromScancode(68),
    F12 = KeyCodeValues::FromScancode(69),
    LeftShift = KeyCodeValues::FromScancode(225),
    RightShift = KeyCodeValues::FromScancode(229),
    LeftControl = KeyCodeValues::FromScancode(224),
    RightControl = KeyCodeValues::FromScancode(228),
    LeftAlt = KeyCodeValues::FromScancode(226),
    RightAlt = KeyCodeValues::FromScancode(230),
    AcBack = KeyCodeValues::FromScancode(270),
};

[[nodiscard]] constexpr RawKeyCode ToSdlKeycode(KeyCode key) noexcept { return static_cast<RawKeyCode>(key); }

} // namespace Engine
