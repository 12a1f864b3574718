#include "engine/render/WorldRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace Engine {

using Detail::SortKey;
using Detail::SortLevel;

namespace {

// Triangles whose far corner is this many times as far as the near one are cut in four before
// projection: SDL interpolates texture coordinates linearly on screen, which bends textures on
// surfaces seen at a slant, and smaller pieces keep the bend invisible.
constexpr float RefineDepthRatio = 1.2F;
// ...unless they are already this small on screen (in pixels along either axis).
constexpr float RefineMinimumPixels = 16.0F;
// Each level turns one triangle into four, so a single triangle can become at most 4 × 4 × 4 × 4 =
// 256.
constexpr int RefineMaximumDepth = 4;
// Projected corners stay within this many view widths and heights of the centre.
constexpr float GuardBand = 2.0F;

bool Finite(const Vector3& v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Lower layers and then lower orders go first. Within those the farther one goes first so that
// nearer ones cover it: of squared distances 25 and 9, the 25 is drawn first. The sequence settles
// what is left in the order of collection.
bool DrawsBefore(const SortKey& a, const SortKey& b) noexcept
{
    if (a.layer != b.layer) {
        return a.layer < b.layer;
    }
    if (a.order != b.order) {
        return a.order < b.order;
    }
    if (a.distance != b.distance) {
        return a.distance > b.distance;
    }
    return a.sequence < b.sequence;
}

Color ToFloat(const Color32& color) noexcept { return static_cast<Color>(color); }

// A position gone bad (NaN) must not break the sort's ordering, which would be undefined behaviour.
float SortDistance(const Vector3& position, const Vector3& eye) noexcept
{
    const float distance = (position - eye).SqrMagnitude();
    return std::isnan(distance) ? 0.0F : distance;
}

} // namespace

// What the current camera needs to project: view space, the focal lengths and the surface size.
struct WorldRenderer::View {
    Matrix4x4 worldToView;
    float focalX = 1.0F;
    float focalY = 1.0F;
    float nearDistance = 0.3F;
    float farDistance = 1000.0F;
    float width = 1.0F;
    float height = 1.0F;
    bool refine = true;

    // Divides by the distance, so it is meant for corners that ClipNear has already cut. With
    // focal lengths of 1 on an 800 × 600 surface, (1, 1, -2) gives x = y = 0.5 and lands on pixel
    // (600, 150).
    [[nodiscard]] Vector2 Project(const Vector3& position) const noexcept
    {
        const float distance = -position.z;
        const float x = position.x * focalX / distance;
        const float y = position.y * focalY / distance;
        // Surface pixels: origin upper-left, y down.
        return {(x + 1.0F) * 0.5F * width, (1.0F - y) * 0.5F * height};
    }

    // Whether a box given in an object's space lies wholly beyond one of the view's planes, so that none
    // of what it holds can be seen.
    [[nodiscard]] bool Outside(const Matrix4x4& toView, const Bounds& box) const noexcept
    {
        const Vector3 min = box.Min();
        const Vector3 max = box.Max();
        // One bit per plane (near, far, right, left, top, bottom), kept while every corner is beyond it.
        unsigned beyondAll = 0x3FU;
        for (int corner = 0; corner < 8 && beyondAll != 0; ++corner) {
            const Vector3 v = toView.MultiplyPoint3x4(Vector3((corner & 1) != 0 ? max.x : min.x,
                (corner & 2) != 0 ? max.y : min.y, (corner & 4) != 0 ? max.z : min.z));
            const float distance = -v.z;
            unsigned beyond = 0;
            beyond |= distance < nearDistance ? 0x01U : 0U;
            beyond |= distance > farDistance ? 0x02U : 0U;
            beyond |= v.x * focalX > distance ? 0x04U : 0U;
            beyond |= -v.x * focalX > distance ? 0x08U : 0U;
            beyond |= v.y * focalY > distance ? 0x10U : 0U;
            beyond |= -v.y * focalY > distance ? 0x20U : 0U;
            beyondAll &= beyond;
        }
        return beyondAll != 0;
    }
};

void WorldRenderer::Draw(World& world, RenderBackend& backend)
{
    _drawn = 0;
    // Ordered by depth, those of equal depth in the order found: inserted after their equals, which
    // sorts without the buffer a stable sort would ask for.
    _cameras.clear();
    for (Camera* camera : _foundCameras.Find(world)) {
        if (camera->IsActiveAndEnabled()) {
            _cameras.insert(std::upper_bound(_cameras.begin(), _cameras.end(), camera,
                                [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); }),
                camera);
        }
    }
    if (_cameras.empty()) {
        backend.Clear(Color::black);
    }
    try {
        for (Camera* camera : _cameras) {
            DrawCamera(world, *camera, backend);
        }
    } catch (...) {
        // What was drawn before the failure is the frame's order; last frame's tail is not.
        _drawOrder.resize(_drawn);
        throw;
    }
    _drawOrder.resize(_drawn);
}

void WorldRenderer::Reserve(std::size_t more)
{
    const std::size_t renderers = _foundRenderers.LastCount() + more;
    _foundRenderers.Reserve(more);
    _items.reserve(renderers);
    _drawOrder.reserve(renderers);
    _chainStarts.reserve(renderers + 1);
    // A renderer's levels are itself and the groups around it. The game's renderers sit in one group at
    // most; a deeper nesting only costs a growth.
    _levels.reserve(2 * renderers);
    _chainGroups.reserve(renderers);
    _groupKeys.reserve(renderers);
}

// The order is nearly always the last frame's: a handle that already names the renderer is kept, which
// spares the handles' shared counts two atomic updates per renderer and frame.
void WorldRenderer::NoteDrawn(Renderer& renderer)
{
    if (_drawn == _drawOrder.size()) {
        _drawOrder.emplace_back(renderer);
    } else if (_drawOrder[_drawn].Get() != &renderer) {
        _drawOrder[_drawn] = Ref<Renderer>(renderer);
    }
    ++_drawn;
}

void WorldRenderer::DrawCamera(World& world, Camera& camera, RenderBackend& backend)
{
    if (camera.ClearFlags() == CameraClearFlags::SolidColor) {
        backend.Clear(camera.BackgroundColor());
    }

    View view;
    view.worldToView = camera.WorldToCameraMatrix();
    view.width = static_cast<float>(backend.OutputWidth());
    view.height = static_cast<float>(backend.OutputHeight());
    view.focalY = 1.0F / std::tan(camera.FieldOfView() * 0.5F * Mathf::Deg2Rad);
    view.focalX = view.focalY * view.height / view.width;
    view.nearDistance = camera.NearClipPlane();
    view.farDistance = camera.FarClipPlane();
    // Refining and cutting along texture copies only serve how textures look; where no pixels are kept
    // there is nothing to look at.
    view.refine = backend.DrawsPixels();

    const Vector3 eye = camera.GetTransform().Position();
    _items.clear();
    _levels.clear();
    _groupKeys.clear();
    std::size_t sequence = 0;
    const std::vector<Renderer*>& renderers = _foundRenderers.Find(world);
    FindGroupChains(world, renderers);
    for (std::size_t found = 0; found < renderers.size(); ++found) {
        Renderer* renderer = renderers[found];
        if (!renderer->IsActiveAndEnabled()) {
            continue;
        }
        const int layer = renderer->GetGameObject().Layer();
        if (layer < 0 || layer >= 32 || (camera.CullingMask() & (1U << static_cast<unsigned>(layer))) == 0) {
            continue;
        }
        SortItem item{renderer, _levels.size(), 0};
        // The groups from the renderer's own object up to the root; reversed below to outermost first.
        for (std::size_t g = _chainStarts[found]; g < _chainStarts[found + 1]; ++g) {
            const SortingGroup* group = _chainGroups[g];
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            _levels.push_back(SortLevel{group, GroupKey(*group, eye, sequence)});
        }
        std::reverse(_levels.begin() + static_cast<std::ptrdiff_t>(item.firstLevel), _levels.end());
        const Vector3 center = renderer->SortCenter();
        _levels.push_back(SortLevel{renderer,
            SortKey{renderer->SortingLayer(), renderer->SortingOrder(), SortDistance(center, eye), sequence++}});
        item.levelCount = _levels.size() - item.firstLevel;
        _items.push_back(item);
    }
    // Every item ends in its own renderer, whose sequence is its own, so the order is total and a plain
    // sort gives what a stable one would.
    const SortLevel* levels = _levels.data();
    std::sort(_items.begin(), _items.end(), [levels](const SortItem& a, const SortItem& b) {
        const std::size_t common = std::min(a.levelCount, b.levelCount);
        for (std::size_t i = 0; i < common; ++i) {
            const SortLevel& left = levels[a.firstLevel + i];
            const SortLevel& right = levels[b.firstLevel + i];
            if (left.identity != right.identity) {
                return DrawsBefore(left.key, right.key);
            }
        }
        return levels[a.firstLevel + a.levelCount - 1].key.sequence
            < levels[b.firstLevel + b.levelCount - 1].key.sequence;
    });

    for (const SortItem& item : _items) {
        bool drawn = false;
        if (auto* sprite = ComponentCast<SpriteRenderer>(item.renderer)) {
            drawn = DrawSprite(view, *sprite, backend);
        } else if (auto* mesh = ComponentCast<MeshRenderer>(item.renderer)) {
            drawn = DrawMesh(view, *mesh, backend);
        }
        if (drawn) {
            NoteDrawn(*item.renderer);
        }
    }
}

void WorldRenderer::FindGroupChains(const World& world, const std::vector<Renderer*>& renderers)
{
    if (_chainWorld == &world && _chainRevision == world.HierarchyRevision()
        && _chainStarts.size() == renderers.size() + 1) {
        return;
    }
    _chainWorld = &world;
    _chainRevision = world.HierarchyRevision();
    _chainStarts.clear();
    _chainGroups.clear();
    for (const Renderer* renderer : renderers) {
        _chainStarts.push_back(_chainGroups.size());
        for (const GameObject* object = &renderer->GetGameObject(); object != nullptr; object = object->Parent()) {
            if (const auto* group = object->GetComponent<SortingGroup>()) {
                _chainGroups.push_back(group);
            }
        }
    }
    _chainStarts.push_back(_chainGroups.size());
}

// A group's key is taken once per camera, when the first of its renderers meets it. The renderers of a
// group come one after the other in the hierarchy, so the search from the newest key is short.
SortKey WorldRenderer::GroupKey(const SortingGroup& group, const Vector3& eye, std::size_t& sequence)
{
    for (auto entry = _groupKeys.rbegin(); entry != _groupKeys.rend(); ++entry) {
        if (entry->first == &group) {
            return entry->second;
        }
    }
    const SortKey key{group.SortingLayer(), group.SortingOrder(), SortDistance(group.GetTransform().Position(), eye),
        sequence++};
    _groupKeys.emplace_back(&group, key);
    return key;
}

bool WorldRenderer::DrawSprite(const View& view, SpriteRenderer& renderer, RenderBackend& backend)
{
    const std::shared_ptr<Sprite>& sprite = renderer.GetSprite();
    if (!sprite) {
        return false;
    }
    const Matrix4x4 toView = view.worldToView * renderer.GetTransform().LocalToWorldMatrix();
    const std::array<Vector3, 4> corners = renderer.LocalCorners();
    const Vector2 uvMin = sprite->UvMin();
    const Vector2 uvMax = sprite->UvMax();
    const std::array<Vector2, 4> uvs{uvMin, Vector2(uvMax.x, uvMin.y), Vector2(uvMin.x, uvMax.y), uvMax};
    Color tint = renderer.GetColor();
    if (const Material* material = renderer.DrawMaterial()) {
        tint *= material->GetColor();
    }
    std::array<Detail::ClipVertex, 4> quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i] = Detail::ClipVertex{toView.MultiplyPoint3x4(corners[i]), uvs[i], tint};
    }
    _vertices.clear();
    _indices.clear();
    _uvRegion = Rect(0.0F, 0.0F, 1.0F, 1.0F);
    AddTriangle(view, quad[0], quad[2], quad[1], false);
    AddTriangle(view, quad[1], quad[2], quad[3], false);
    if (_indices.empty()) {
        return false;
    }
    backend.CountSprite();
    Flush(backend, sprite->Texture().get());
    return true;
}

bool WorldRenderer::DrawMesh(const View& view, MeshRenderer& renderer, RenderBackend& backend)
{
    const Mesh* mesh = renderer.DrawnMesh();
    if (mesh == nullptr || mesh->Triangles().empty()) {
        return false;
    }
    const Material* material = renderer.DrawMaterial();
    const Texture2D* texture = material != nullptr ? material->MainTexture().get() : nullptr;
    const Color tint = material != nullptr ? material->GetColor() : Color::white;
    const Vector2 offset = material != nullptr ? material->MainTextureOffset() : Vector2(0.0F, 0.0F);
    const Vector2 scale = material != nullptr ? material->MainTextureScale() : Vector2(1.0F, 1.0F);
    const CullMode cull = material != nullptr ? material->Cull() : CullMode::Back;
    const bool repeat = texture != nullptr && material->MainTextureWrapMode() == TextureWrapMode::Repeat;

    const Matrix4x4 toView = view.worldToView * renderer.GetTransform().LocalToWorldMatrix();
    if (view.Outside(toView, mesh->GetBounds())) {
        return false;
    }
    const auto& positions = mesh->Vertices();
    const auto& uv = mesh->UV();
    const auto& colors = mesh->Colors();
    std::vector<Detail::ClipVertex>& corners = _corners;
    corners.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector2 coordinates = i < uv.size() ? uv[i] : Vector2(0.0F, 0.0F);
        corners[i].position = toView.MultiplyPoint3x4(positions[i]);
        corners[i].uv = Vector2(coordinates.x * scale.x + offset.x, coordinates.y * scale.y + offset.y);
        corners[i].color = i < colors.size() ? tint * ToFloat(colors[i]) : tint;
    }

    _vertices.clear();
    _indices.clear();
    _uvRegion = material != nullptr ? material->MainTextureRegion() : Rect(0.0F, 0.0F, 1.0F, 1.0F);
    const auto& triangles = mesh->Triangles();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Detail::ClipVertex& a = corners[static_cast<std::size_t>(triangles[t])];
        const Detail::ClipVertex& b = corners[static_cast<std::size_t>(triangles[t + 1])];
        const Detail::ClipVertex& c = corners[static_cast<std::size_t>(triangles[t + 2])];
        if (cull != CullMode::Off) {
            // View space is right-handed (the camera's z is flipped), so a triangle that runs clockwise
            // as the camera sees it, the engine's front face, has Cross(b - a, c - a) pointing away
            // from the eye at the origin.
            const float facing = Vector3::Dot(Vector3::Cross(b.position - a.position, c.position - a.position),
                a.position);
            const bool front = facing > 0.0F;
            if ((cull == CullMode::Back && !front) || (cull == CullMode::Front && front)) {
                continue;
            }
        }
        AddTriangle(view, a, b, c, repeat);
    }
    if (_indices.empty()) {
        return false;
    }
    backend.CountMesh();
    Flush(backend, texture);
    return true;
}

void WorldRenderer::AddTriangle(const View& view, const Detail::ClipVertex& a, const Detail::ClipVertex& b,
    const Detail::ClipVertex& c, bool repeat)
{
    // Nothing to do for a triangle wholly behind the near plane, beyond the far one, or outside one side
    // of the view; nor for one whose corners went bad.
    if (!Finite(a.position) || !Finite(b.position) || !Finite(c.position)) {
        return;
    }
    const float da = -a.position.z;
    const float db = -b.position.z;
    const float dc = -c.position.z;
    if ((da < view.nearDistance && db < view.nearDistance && dc < view.nearDistance)
        || (da > view.farDistance && db > view.farDistance && dc > view.farDistance)) {
        return;
    }
    const auto outside = [&](auto beyond) { return beyond(a) && beyond(b) && beyond(c); };
    if (outside([&](const Detail::ClipVertex& v) { return v.position.x * view.focalX > -v.position.z; })
        || outside([&](const Detail::ClipVertex& v) { return -v.position.x * view.focalX > -v.position.z; })
        || outside([&](const Detail::ClipVertex& v) { return v.position.y * view.focalY > -v.position.z; })
        || outside([&](const Detail::ClipVertex& v) { return -v.position.y * view.focalY > -v.position.z; })) {
        return;
    }
    // Most triangles lie wholly in front of the near plane and inside the guard band, where clipping
    // gives back the triangle itself: skip the polygon copies. The tests are the clipper's own, so the
    // two paths agree on every triangle.
    const auto unclipped = [&](const Detail::ClipVertex& v) {
        const float reach = GuardBand * -v.position.z;
        return -v.position.z >= view.nearDistance && std::abs(v.position.x * view.focalX) <= reach
            && std::abs(v.position.y * view.focalY) <= reach;
    };
    if (!view.refine && unclipped(a) && unclipped(b) && unclipped(c)) {
        AddRefined(view, a, b, c, 0);
        return;
    }

    _triangle.assign({a, b, c});
    // Cutting along texture copies only serves SDL's texture coordinates; without pixels the triangle
    // covers what its pieces would, whole.
    const std::span<const Detail::Polygon> pieces = view.refine ? _clipper.SplitByTextureTiles(_triangle, repeat)
                                                                : std::span<const Detail::Polygon>(&_triangle, 1);
    for (const Detail::Polygon& piece : pieces) {
        const Detail::Polygon& clipped = _clipper.ClipNearAndGuardBand(piece, view.nearDistance, view.focalX,
            view.focalY, GuardBand);
        for (std::size_t i = 1; i + 1 < clipped.size(); ++i) {
            AddRefined(view, clipped[0], clipped[i], clipped[i + 1], 0);
        }
    }
}

void WorldRenderer::AddRefined(const View& view, const Detail::ClipVertex& a, const Detail::ClipVertex& b,
    const Detail::ClipVertex& c, int depth)
{
    const Vector2 pa = view.Project(a.position);
    const Vector2 pb = view.Project(b.position);
    const Vector2 pc = view.Project(c.position);
    if (view.refine && depth < RefineMaximumDepth) {
        const float nearest = std::min({-a.position.z, -b.position.z, -c.position.z});
        const float farthest = std::max({-a.position.z, -b.position.z, -c.position.z});
        const float extent = std::max(std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x}),
            std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y}));
        if (farthest > nearest * RefineDepthRatio && extent > RefineMinimumPixels) {
            const Detail::ClipVertex ab = Detail::Lerp(a, b, 0.5F);
            const Detail::ClipVertex bc = Detail::Lerp(b, c, 0.5F);
            const Detail::ClipVertex ca = Detail::Lerp(c, a, 0.5F);
            AddRefined(view, a, ab, ca, depth + 1);
            AddRefined(view, ab, b, bc, depth + 1);
            AddRefined(view, ca, bc, c, depth + 1);
            AddRefined(view, ab, bc, ca, depth + 1);
            return;
        }
    }
    const auto first = static_cast<int>(_vertices.size());
    for (const auto* corner : {&a, &b, &c}) {
        const Vector2 position = corner == &a ? pa : (corner == &b ? pb : pc);
        const Vector2 uv(_uvRegion.x + corner->uv.x * _uvRegion.width, _uvRegion.y + corner->uv.y * _uvRegion.height);
        // The back ends take texture coordinates from the top of the image.
        _vertices.push_back(DrawVertex{position, Color32(corner->color), Vector2(uv.x, 1.0F - uv.y)});
    }
    _indices.push_back(first);
    _indices.push_back(first + 1);
    _indices.push_back(first + 2);
}

// Sends everything gathered for one renderer in a single call, as it all uses the same texture.
// Clearing keeps the buffers' memory for the next renderer.
void WorldRenderer::Flush(RenderBackend& backend, const Texture2D* texture)
{
    if (!_indices.empty()) {
        backend.DrawGeometry(texture, _vertices, _indices);
    }
    _vertices.clear();
    _indices.clear();
}

} // namespace Engine
