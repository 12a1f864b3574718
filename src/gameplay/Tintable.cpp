/*
 * Runs a timed colour pulse on the sprite's material: Start remembers the colour, Play restarts
 * the timer, and Update blends until the time is over and then puts the remembered colour back.
 */
#include "gameplay/Tintable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

void Tintable::Start()
{
    _renderer = GetGameObject().GetComponent<Engine::SpriteRenderer>();
    if (Engine::SpriteRenderer* renderer = _renderer.Get()) {
        _startColor = renderer->GetMaterial().GetColor();
    }
}

void Tintable::Play()
{
    _playing = true;
    _currentTime = 0.0F;
}

void Tintable::Update()
{
    Engine::SpriteRenderer* renderer = _renderer.Get();
    if (!_playing || renderer == nullptr) {
        return;
    }
    const Engine::Time& time = GetWorld().GetTime();
    // At fixed time 0.1 the blend factor is 0.3; it peaks at 1.05 at 0.35 s and is back to 0.6 at
    // 0.5 s.
    const float pulse = Engine::Mathf::PingPong(static_cast<float>(time.FixedTime()), PulseLength) * 3.0F;
    renderer->GetMaterial().SetColor(Engine::Color::Lerp(_startColor, TintColor, pulse));
    _currentTime += time.DeltaTime();
    if (_currentTime > TintLength) {
        _playing = false;
        renderer->GetMaterial().SetColor(_startColor);
    }
}
