#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class SpriteRenderer;
}

// The runner's hurt flash: for TintLength seconds its material colour pulses towards TintColor, on the
// physics clock's 0.7 s beat, then goes back to the colour it had.
class Tintable final : public Engine::Behaviour {
public:
    static constexpr float PulseLength = 0.35F;

    // Scene set-up.
    Engine::Color TintColor{1.0F, 0.3F, 0.3F, 1.0F};
    float TintLength = 1.0F;

    Tintable() = default;
    Tintable(const Tintable&) = default;

    void Play();
    [[nodiscard]] bool Playing() const noexcept { return _playing; }

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::SpriteRenderer> _renderer;
    Engine::Color _startColor = Engine::Color::white;
    float _currentTime = 0.0F;
    bool _playing = false;
};
