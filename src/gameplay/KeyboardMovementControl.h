#pragma once

#include "engine/core/Ref.h"
#include "gameplay/Moveable.h"

// The runner's desktop controls: Space (the named button "Jump", a controller's south button) and the
// Left arrow jump; Up and Down (arrows, W and S, a controller's D-pad or left stick) change rows; keypad
// Enter runs, Delete idles and the Right arrow dashes.
class KeyboardMovementControl final : public Engine::Behaviour {
public:
    // Scene set-up.
    Engine::Ref<Moveable> Receiver;

    void Start() override;
    void Update() override;

private:
    bool _enabled = false;
};
