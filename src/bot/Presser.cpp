/*
 * Each press or click sends a down event and is remembered, so that the next BeginFrame can send
 * the matching up and block a repeat for that frame.
 */
#include "bot/Presser.h"

#include "engine/input/Input.h"

namespace Bot {

void Presser::BeginFrame()
{
    _keyReleased = _keyDown;
    if (_keyDown) {
        _input.InjectKeyUp(*_keyDown);
        _keyDown.reset();
    }
    _mouseReleased = _mouseDown.has_value();
    if (_mouseDown) {
        _input.InjectMouseButtonUp(Engine::Input::PrimaryButton, *_mouseDown);
        _mouseDown.reset();
    }
}

bool Presser::Press(Engine::KeyCode key)
{
    // If Space went down last frame, this frame refuses Space but still takes UpArrow.
    if (_keyDown || _keyReleased == key) {
        return false;
    }
    _input.InjectKeyDown(key);
    _keyDown = key;
    return true;
}

bool Presser::Click(const Engine::Vector2& position)
{
    if (_mouseDown || _mouseReleased) {
        return false;
    }
    _input.InjectMouseMove(position);
    _input.InjectMouseButtonDown(Engine::Input::PrimaryButton, position);
    _mouseDown = position;
    return true;
}

void Presser::ReleaseAll()
{
    // BeginFrame sends the ups but marks them as just released; clearing the marks lets the next
    // press through.
    BeginFrame();
    _keyReleased.reset();
    _mouseReleased = false;
}

} // namespace Bot
