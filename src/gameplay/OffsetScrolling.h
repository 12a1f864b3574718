#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

// Scrolls the main texture of the renderer's shared material sideways, ScrollSpeed texture widths a
// second on the game clock; every object that shares the material scrolls with it.
class OffsetScrolling final : public Engine::Behaviour {
public:
    // Scene set-up.
    float ScrollSpeed = 0.1F;

    // The horizontal offset at `seconds` on the game clock, in 0 .. 1 for either direction.
    [[nodiscard]] float OffsetAt(double seconds) const noexcept;

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Renderer> _renderer;
};
