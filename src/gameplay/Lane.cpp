/*
 * Builds a lane's strip mesh, clears the lane for reuse and passes the stage columns that fall on
 * it to the item placer. Awake makes the mesh that Generate fills, so it has to run first.
 * Generate also destroys the children present at that moment, so PlaceLaneItems belongs after it.
 * PlaceLaneItems and AddItemDemand take their range from the same ColumnsOf, which keeps the
 * counted demand in step with the items placed.
 */
#include "gameplay/Lane.h"

#include "definitions/IStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "gameplay/LaneItemPlacer.h"

#include <cmath>
#include <stdexcept>
#include <string>

void Lane::Awake()
{
    // Copies of the lane template would otherwise share the template's mesh and overwrite each other.
    _mesh = std::make_shared<Engine::Mesh>("Lane");
    GetGameObject().RequireComponent<Engine::MeshFilter>().SetMesh(_mesh);
}

void Lane::Generate(bool /*withItems*/)
{
    // Tested before anything is sized: the first quad is written unconditionally, and a negative
    // count would turn huge in the cast to std::size_t.
    if (SegmentCount < 1) {
        throw std::invalid_argument("Lane \"" + GetGameObject().Path() + "\" has SegmentCount "
            + std::to_string(SegmentCount) + "; a lane needs at least one segment");
    }
    if (!_mesh) {
        throw std::logic_error("Lane \"" + GetGameObject().Path() + "\" has no mesh yet; it makes one when it wakes");
    }
    _mesh->Clear();
    const auto count = static_cast<std::size_t>(SegmentCount);
    const float w = SegmentWidth;
    const float h = SegmentHeight;
    // Neighbouring quads share no vertices, since the seam needs u = 1 for one quad and u = 0 for
    // the next.
    _vertices.assign(4 * count, Engine::Vector3{});
    _vertices[0] = {0.0F, 0.0F, 0.0F};
    _vertices[1] = {w, 0.0F, 0.0F};
    _vertices[2] = {0.0F, 0.0F, h};
    _vertices[3] = {w, 0.0F, h};
    for (std::size_t k = 1; k < count; ++k) {
        // The far edge is a product, not a running sum, so long strips do not drift.
        const float farX = w * static_cast<float>(k + 1);
        // The near edge copies the previous quad's far edge, so no gap can open: for k = 1, vertex
        // 4 copies vertex 1 and vertex 6 copies vertex 3.
        _vertices[4 * k] = _vertices[4 * k - 3];
        _vertices[4 * k + 1] = {farX, 0.0F, 0.0F};
        _vertices[4 * k + 2] = _vertices[4 * k - 1];
        _vertices[4 * k + 3] = {farX, 0.0F, h};
    }
    _uv.resize(4 * count);
    _triangles.resize(6 * count);
    for (std::size_t k = 0; k < count; ++k) {
        _uv[4 * k] = {0.0F, 0.0F};
        _uv[4 * k + 1] = {1.0F, 0.0F};
        _uv[4 * k + 2] = {0.0F, 1.0F};
        _uv[4 * k + 3] = {1.0F, 1.0F};
        const int a = static_cast<int>(4 * k);
        const std::size_t t = 6 * k;
        // Both triangles wind the same way around the shared edge from a + 1 to a + 2, so their
        // normals agree.
        _triangles[t] = a;
        _triangles[t + 1] = a + 2;
        _triangles[t + 2] = a + 1;
        _triangles[t + 3] = a + 1;
        _triangles[t + 4] = a + 2;
        _triangles[t + 5] = a + 3;
    }
    _mesh->SetVertices(_vertices);
    _mesh->SetUVs(_uv);
    _mesh->SetTriangles(_triangles);
    _mesh->RecalculateNormals();

    Engine::World& world = GetWorld();
    const Engine::GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        world.Destroy(object.Child(i));
    }
}

std::pair<std::int32_t, std::int32_t> Lane::ColumnsOf(std::int32_t orderId, float columnDistance) const
{
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(columnDistance > 0.0F)) {
        throw std::invalid_argument("Lane \"" + GetGameObject().Path() + "\" was given a column distance of "
            + std::to_string(columnDistance) + "; columns must lie a positive distance apart");
    }
    if (!ItemGenerator) {
        throw std::logic_error(
            "Lane \"" + GetGameObject().Path() + "\" has no ItemGenerator; give it one in the scene set-up");
    }
    // A lane 10 long with columns 2 apart holds 5, so order number 3 covers columns 15 to 19.
    const float perLane = LaneWidth() / columnDistance;
    const auto first = static_cast<std::int32_t>(std::ceil(perLane * static_cast<float>(orderId)));
    const auto count = static_cast<std::int32_t>(std::ceil(perLane));
    return {first, count};
}

void Lane::PlaceLaneItems(const IStage& stage, std::int32_t orderId, float columnDistance)
{
    const auto [first, count] = ColumnsOf(orderId, columnDistance);
    for (std::int32_t column = first; column < first + count; ++column) {
        ItemGenerator->GenerateItems(*this, stage.ObjectsInColumn(column), columnDistance, stage.RowCount());
    }
}

std::size_t Lane::AddItemDemand(const IStage& stage, std::int32_t orderId, float columnDistance,
    Engine::ObjectStorage::Demand& into, LaneItemPlacer::KindDemands& known) const
{
    const auto [first, count] = ColumnsOf(orderId, columnDistance);
    std::size_t items = 0;
    for (std::int32_t column = first; column < first + count; ++column) {
        items += ItemGenerator->AddDemand(stage.ObjectsInColumn(column), into, known);
    }
    return items;
}

void Lane::AlignWith(Lane& lane)
{
    Engine::Transform& transform = GetTransform();
    Engine::Transform& previous = lane.GetTransform();
    // Being a child of the previous lane for a moment makes local zero that lane's origin, from
    // which one lane width leads to its end. The second SetParent then moves the lane up beside
    // it.
    transform.SetParent(&previous, false);
    transform.SetLocalPosition({0.0F, 0.0F, 0.0F});
    transform.Translate({LaneWidth(), 0.0F, 0.0F});
    transform.SetParent(previous.Parent(), true);
    transform.SetLocalScale({1.0F, 1.0F, 1.0F});
}
