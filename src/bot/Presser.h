#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace Engine {
class Input;
}

namespace Bot {

// The bot's hands: keys and clicks go into the input queue that a player's keys and touches go
// through, as a quick tap would, down in one frame and up in the next. One key and one click at a time.
class Presser final {
public:
    explicit Presser(Engine::Input& input) noexcept : _input(input) {}

    // Lets go of what went down in the last frame; first thing in every frame.
    void BeginFrame();
    // False while a key is down, or while this key is on its way up: the input takes one change of a
    // key per frame, so pressing the same key again has to wait a frame.
    bool Press(Engine::KeyCode key);
    // A click at a screen point in pixels from the lower-left corner; false while the last one is
    // still being let go.
    bool Click(const Engine::Vector2& position);
    // Lets go of everything at once, so nothing stays held when the bot stops.
    void ReleaseAll();

private:
    Engine::Input& _input;
    std::optional<Engine::KeyCode> _keyDown;
    std::optional<Engine::KeyCode> _keyReleased;
    std::optional<Engine::Vector2> _mouseDown;
    bool _mouseReleased = false;
};

} // namespace Bot
