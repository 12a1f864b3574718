#pragma once

#include "engine/core/Component.h"

// Lifts an item above the lane by Height and bobs it up and down by Amplitude, Frequency half-waves a
// second, on the physics clock.
class Floatable final : public Engine::Behaviour {
public:
    // Scene set-up.
    float Height = 1.0F;
    float Amplitude = 0.1F;
    float Frequency = 1.0F;

    // The world height the item stood at before it was lifted.
    [[nodiscard]] float StartY() const noexcept { return _startY; }
    // Where the item's world y belongs at physics time `t`.
    [[nodiscard]] float HeightAt(double t) const noexcept;

    void Start() override;
    void Update() override;

private:
    float _startY = 0.0F;
};
