#include "gameplay/OffsetScrolling.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <cmath>

float OffsetScrolling::OffsetAt(double seconds) const noexcept
{
    // In double, so that the offset does not coarsen as the clock grows over a long session.
    const double product = seconds * static_cast<double>(ScrollSpeed);
    const double fraction = product - std::floor(product);
    return fraction >= 1.0 ? 0.0F : static_cast<float>(fraction);
}

void OffsetScrolling::Start() { _renderer = GetGameObject().GetComponent<Engine::Renderer>(); }

void OffsetScrolling::Update()
{
    if (!_renderer || !_renderer->SharedMaterial()) {
        return;
    }
    _renderer->SharedMaterial()->SetTextureOffset(Engine::Material::MainTextureProperty,
        {OffsetAt(GetWorld().GetTime().TimeSinceStart()), 0.0F});
}
