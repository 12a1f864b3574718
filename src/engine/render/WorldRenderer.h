#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/GeometryClipping.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;
class SpriteRenderer;
class World;

// Draws the world as its cameras see it: every active, enabled camera in order of depth, each clearing
// to its background colour and then drawing the renderers on its culling layers, sorted. Projection
// happens here on the CPU; the back end only receives finished triangles.
//
// Sorting: renderers (or, for those inside sorting groups, their outermost group) sort by sorting
// layer, then order in layer, then distance from the camera, farthest first; ties keep the order of the
// hierarchy. Inside a group the same rules apply among its members and nested groups.
class WorldRenderer final {
public:
    void Draw(World& world, RenderBackend& backend);

    // The renderers drawn in the last frame, in drawing order (for all cameras, one after the other);
    // those wholly clipped or culled are left out.
    [[nodiscard]] const std::vector<Ref<Renderer>>& LastDrawOrder() const noexcept { return _drawOrder; }

private:
    struct View;

    void DrawCamera(World& world, Camera& camera, RenderBackend& backend);
    // Both tell whether anything was left to draw after clipping and culling.
    bool DrawSprite(const View& view, SpriteRenderer& renderer, RenderBackend& backend);
    bool DrawMesh(const View& view, MeshRenderer& renderer, RenderBackend& backend);
    // Clips, tiles, refines and projects one triangle given in view space, adding it to the batch.
    void AddTriangle(const View& view, const Detail::ClipVertex& a, const Detail::ClipVertex& b,
        const Detail::ClipVertex& c, bool repeat);
    void AddRefined(const View& view, const Detail::ClipVertex& a, const Detail::ClipVertex& b,
        const Detail::ClipVertex& c, int depth);
    void Flush(RenderBackend& backend, const Texture2D* texture);

    std::vector<Ref<Renderer>> _drawOrder;
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
    std::vector<Detail::Polygon> _pieces;
    // Where texture coordinates 0 … 1 of what is being drawn fall in its texture: a mesh's material may
    // name a picture in an atlas; sprites give atlas coordinates themselves.
    Rect _uvRegion{0.0F, 0.0F, 1.0F, 1.0F};
};

} // namespace Engine
