/*
 * Looks up the object's mesh afresh on each call and places it in the world, as a box and as a
 * single point for sorting. Without a mesh or vertices, both fall back on the object's own origin.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

const Mesh* MeshRenderer::DrawnMesh() const
{
    const auto* filter = GetGameObject().GetComponent<MeshFilter>();
    return filter != nullptr ? filter->GetMesh().get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const
{
    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    const Mesh* mesh = DrawnMesh();
    if (mesh == nullptr || mesh->VertexCount() == 0) {
        return Bounds(toWorld.MultiplyPoint3x4(Vector3()), Vector3());
    }
    const Bounds local = mesh->GetBounds();
    const Vector3 min = local.Min();
    const Vector3 max = local.Max();
    Bounds bounds(toWorld.MultiplyPoint3x4(min), Vector3());
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the number pick the corner: 5 (binary 101) takes max.x, min.y and max.z. All
        // eight are needed, since after a rotation any of them may be outermost.
        const Vector3 point((corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
            (corner & 4) != 0 ? max.z : min.z);
        bounds.Encapsulate(toWorld.MultiplyPoint3x4(point));
    }
    return bounds;
}

Vector3 MeshRenderer::SortCenter() const
{
    const Mesh* mesh = DrawnMesh();
    const Vector3 local = mesh != nullptr && mesh->VertexCount() > 0 ? mesh->GetBounds().center : Vector3();
    return GetTransform().LocalToWorldMatrix().MultiplyPoint3x4(local);
}

} // namespace Engine
