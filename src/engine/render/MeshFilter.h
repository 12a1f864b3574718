#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

// Holds the mesh that the MeshRenderer on the same object draws. Copies of the object share the mesh.
class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh() const noexcept { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) noexcept { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

} // namespace Engine
