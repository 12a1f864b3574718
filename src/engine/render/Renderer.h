#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <memory>

namespace Engine {

// Something the cameras draw: a sprite or a mesh with a material, sorted by sorting layer and order
// (and by the sorting groups above it), then from far to near.
class Renderer : public Behaviour {
public:
    ~Renderer() override = default;

    // The material as set up, possibly shared with other renderers: changing it changes all of them.
    // Once GetMaterial has made the renderer's own material, this is that one, as engines have it.
    [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial() const noexcept { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material. The first call makes it as a copy of the shared material (or a new
    // default one) and installs it, so changes from here on concern this renderer only.
    [[nodiscard]] Material& GetMaterial();
    // The material the drawer uses: the renderer's own once it has one, else the shared one; may be null.
    [[nodiscard]] const Material* DrawMaterial() const noexcept { return _sharedMaterial.get(); }

    // The sorting layer's place among the layers (lower draws first) and the order within it.
    [[nodiscard]] int SortingLayer() const noexcept { return _sortingLayer; }
    void SetSortingLayer(int layer) noexcept { _sortingLayer = layer; }
    [[nodiscard]] int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

    // The world-space box around what this renderer draws.
    [[nodiscard]] virtual Bounds WorldBounds() const = 0;
    // The centre of WorldBounds, which gives the drawing depth, without making the box: a placement
    // moves the centre of a local box to the centre of the box around its image.
    [[nodiscard]] virtual Vector3 SortCenter() const = 0;

protected:
    Renderer() = default;
    // A copy shares the material that the original shows; if the original had made its own, the copy
    // makes another on its first GetMaterial.
    Renderer(const Renderer& other);

private:
    std::shared_ptr<Material> _sharedMaterial;
    bool _ownsMaterial = false;
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};

} // namespace Engine
