#include "gameplay/Floatable.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cmath>

namespace {

constexpr float Pi = 3.1415927F;

}

float Floatable::HeightAt(double t) const noexcept
{
    return _startY + Height + Amplitude * std::sin(static_cast<float>(t) * Pi * Frequency);
}

void Floatable::Start()
{
    _startY = GetTransform().Position().y;
    GetTransform().Translate({0.0F, Height, 0.0F});
}

void Floatable::Update()
{
    // The height is set from the start and the clock, not added to: an added step would make the bob
    // grow with the frame rate, and keep climbing while the physics clock stands still.
    Engine::Transform& transform = GetTransform();
    transform.Translate({0.0F, HeightAt(GetWorld().GetTime().FixedTime()) - transform.Position().y, 0.0F});
}
