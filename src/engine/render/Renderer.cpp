#include "engine/render/Renderer.h"

namespace Engine {

// A copy shares the material; it owns none of its own until it asks for one.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other)
    , _sharedMaterial(other._sharedMaterial)
    , _sortingLayer(other._sortingLayer)
    , _sortingOrder(other._sortingOrder)
{
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    _sharedMaterial = std::move(material);
    // The new material may belong to others too, so the next GetMaterial has to copy again.
    _ownsMaterial = false;
}

Material& Renderer::GetMaterial()
{
    if (!_ownsMaterial) {
        _sharedMaterial = _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial) : std::make_shared<Material>();
        // A copy of "Lane" becomes "Lane (Instance)"; an unnamed material stays unnamed.
        if (!_sharedMaterial->Name().empty()) {
            _sharedMaterial->SetName(_sharedMaterial->Name() + " (Instance)");
        }
        _ownsMaterial = true;
    }
    return *_sharedMaterial;
}

} // namespace Engine
