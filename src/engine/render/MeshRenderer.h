#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

// Draws the mesh of the MeshFilter on the same object with its material: the main texture "_BaseMap"
// through its offset and scale, tinted by the main colour "_Color" and the mesh's vertex colours.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    // The mesh to draw, or null when the object has no filter or the filter no mesh.
    [[nodiscard]] const Mesh* DrawnMesh() const;
    [[nodiscard]] Bounds WorldBounds() const override;
    [[nodiscard]] Vector3 SortCenter() const override;
};

} // namespace Engine
