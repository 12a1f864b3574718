#pragma once

#include "engine/core/KeptObjectsOfType.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/GeometryClipping.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {

struct SortKey {
    int layer = 0;
    int order = 0;
    float distance = 0.0F; // squared distance from the camera
    std::size_t sequence = 0;
};

// One level of a renderer's place in the sorting: a group around it, or the renderer itself.
struct SortLevel {
    const void* identity = nullptr;
    SortKey key;
};

} // namespace Detail

class Camera;
class MeshRenderer;
class SortingGroup;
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
    // Room in the frame's lists for this many renderers more than the last frame drew, for those that
    // a level brings with it (see World::Reserve): drawing them first then asks nothing of the heap.
    void Reserve(std::size_t more);

    // The renderers drawn in the last frame, in drawing order (for all cameras, one after the other);
    // those wholly clipped or culled are left out.
    [[nodiscard]] const std::vector<Ref<Renderer>>& LastDrawOrder() const noexcept { return _drawOrder; }

private:
    struct View;
    // A renderer's place in the sorting: its levels in the frame's list, the outermost group first and
    // the renderer itself last.
    struct SortItem {
        Renderer* renderer = nullptr;
        std::size_t firstLevel = 0;
        std::size_t levelCount = 0;
    };

    void DrawCamera(World& world, Camera& camera, RenderBackend& backend);
    // Puts the renderer next in the drawing order.
    void NoteDrawn(Renderer& renderer);
    // Both tell whether anything was left to draw after clipping and culling.
    bool DrawSprite(const View& view, SpriteRenderer& renderer, RenderBackend& backend);
    bool DrawMesh(const View& view, MeshRenderer& renderer, RenderBackend& backend);
    // Clips, tiles, refines and projects one triangle given in view space, adding it to the batch.
    void AddTriangle(const View& view, const Detail::ClipVertex& a, const Detail::ClipVertex& b,
        const Detail::ClipVertex& c, bool repeat);
    void AddRefined(const View& view, const Detail::ClipVertex& a, const Detail::ClipVertex& b,
        const Detail::ClipVertex& c, int depth);
    void Flush(RenderBackend& backend, const Texture2D* texture);
    Detail::SortKey GroupKey(const SortingGroup& group, const Vector3& eye, std::size_t& sequence);
    // The sorting groups on each found renderer's object and its parents, nearest first, enabled or
    // not: which objects carry them changes only with the hierarchy.
    void FindGroupChains(const World& world, const std::vector<Renderer*>& renderers);

    // The first _drawn are this frame's; the rest are last frame's, until the frame is over.
    std::vector<Ref<Renderer>> _drawOrder;
    std::size_t _drawn = 0;
    // Found again only when the hierarchy changed.
    KeptObjectsOfType<Camera> _foundCameras;
    KeptObjectsOfType<Renderer> _foundRenderers;
    // For the renderer found at i, _chainGroups from _chainStarts[i] up to _chainStarts[i + 1].
    const World* _chainWorld = nullptr;
    std::uint64_t _chainRevision = 0;
    std::vector<std::size_t> _chainStarts;
    std::vector<const SortingGroup*> _chainGroups;
    // The rest is kept from frame to frame only for its storage: once grown, a frame allocates nothing.
    std::vector<Camera*> _cameras;
    std::vector<SortItem> _items;
    std::vector<Detail::SortLevel> _levels;
    std::vector<std::pair<const SortingGroup*, Detail::SortKey>> _groupKeys;
    std::vector<Detail::ClipVertex> _corners;
    Detail::Polygon _triangle;
    Detail::PolygonClipper _clipper;
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
    // Where texture coordinates 0 … 1 of what is being drawn fall in its texture: a mesh's material may
    // name a picture in an atlas; sprites give atlas coordinates themselves.
    Rect _uvRegion{0.0F, 0.0F, 1.0F, 1.0F};
};

} // namespace Engine
