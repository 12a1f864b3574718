#include "gameplay/KeyboardMovementControl.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

void KeyboardMovementControl::Start() { _enabled = static_cast<bool>(Receiver); }

void KeyboardMovementControl::Update()
{
    if (!_enabled || !Receiver) {
        return;
    }
    const Engine::Input& input = GetWorld().GetService<Engine::Input>();
    using Engine::KeyCode;
    // Each test on its own: several commands may go out in one frame.
    if (input.GetButtonDown("Jump")) {
        Receiver->OnJump();
    }
    if (input.GetKeyDown(KeyCode::KeypadEnter)) {
        Receiver->OnRun();
    }
    if (input.GetKeyDown(KeyCode::Delete)) {
        Receiver->OnIdle();
    }
    // The named buttons carry the arrows, the D-pad and the stick.
    if (input.GetButtonDown("Down") || input.GetKeyDown(KeyCode::S)) {
        Receiver->OnDown();
    }
    if (input.GetButtonDown("Up") || input.GetKeyDown(KeyCode::W)) {
        Receiver->OnUp();
    }
    if (input.GetKeyDown(KeyCode::LeftArrow)) {
        Receiver->OnJump();
    }
    if (input.GetKeyDown(KeyCode::RightArrow)) {
        Receiver->OnDash();
    }
}
