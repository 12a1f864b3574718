#pragma once

#include "engine/core/Component.h"

// What the controls and the game session tell the runner to do.
class Moveable : public Engine::Behaviour {
public:
    ~Moveable() override = default;

    virtual void OnRun() = 0;
    virtual void OnIdle() = 0;
    virtual void OnJump() = 0;
    virtual void OnDash() = 0;
    virtual void OnDown() = 0;
    virtual void OnUp() = 0;

protected:
    Moveable() = default;
    Moveable(const Moveable&) = default;
};
