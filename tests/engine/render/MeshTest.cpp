/*
 * Checks what a mesh derives from its arrays and what it refuses: normals and bounds worked out
 * from vertices and triangles, index and attribute arrays that do not fit the vertex count, and
 * the loss of stale arrays when that count changes. The last test passes a mesh through MeshFilter
 * to MeshRenderer to see local bounds become world bounds. The strips have four vertices and two
 * triangles per segment, so the expected counts follow from the number of segments.
 */
#include "RenderTestScene.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Engine;
using namespace Engine::Testing;

TEST(Mesh, LaneStripNormalsAllFaceUp)
{
    const auto mesh = MakeLaneMesh(3, 2.0F, 5.0F);
    // 3 segments × 4 vertices. The count is asserted first because an empty array would let the
    // loop below pass without checking anything.
    ASSERT_EQ(mesh->Normals().size(), 12U);
    for (const Vector3& normal : mesh->Normals()) {
        EXPECT_EQ(normal, Vector3(0.0F, 1.0F, 0.0F));
    }
    EXPECT_EQ(mesh->GetBounds().Min(), Vector3(0.0F, 0.0F, 0.0F));
    EXPECT_EQ(mesh->GetBounds().Max(), Vector3(6.0F, 0.0F, 5.0F));
}

TEST(Mesh, SharedCornerNormalsWeighFacesByArea)
{
    // Two triangles share vertex 0: a big one facing +y and a small one facing -z. The shared normal
    // leans towards the big face; the unshared corners keep their face's normal.
    Mesh mesh("corner");
    const std::vector<Vector3> vertices{Vector3(0, 0, 0), Vector3(0, 0, 3), Vector3(3, 0, 0), Vector3(0, 1, 0),
        Vector3(1, 0, 0)};
    mesh.SetVertices(vertices);
    // The corner order decides which way a face points: (0, 0, 3) × (3, 0, 0) is (0, 9, 0), and
    // (0, 1, 0) × (1, 0, 0) is (0, 0, -1).
    mesh.SetTriangles(std::vector<int>{0, 1, 2, 0, 3, 4});
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.Normals()[1], Vector3(0.0F, 1.0F, 0.0F));
    EXPECT_EQ(mesh.Normals()[3], Vector3(0.0F, 0.0F, -1.0F));
    // Cross products 9 (+y) and 1 (-z), summed and normalised.
    EXPECT_EQ(mesh.Normals()[0], Vector3(0.0F, 9.0F, -1.0F).Normalized());
}

TEST(Mesh, RefusesArraysThatDoNotFitItsVertices)
{
    Mesh mesh("strict");
    mesh.SetVertices(std::vector<Vector3>{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    EXPECT_THROW(mesh.SetTriangles(std::vector<int>{0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles(std::vector<int>{0, 1, -1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles(std::vector<int>{0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetUVs(std::vector<Vector2>{Vector2(0, 0)}), std::invalid_argument);
    // Four colours for three vertices: too many are refused just as too few are.
    EXPECT_THROW(mesh.SetColors(std::vector<Color32>(4)), std::invalid_argument);
    // A refused call leaves nothing behind, not even the indices that were in range.
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_TRUE(mesh.UV().empty());
}

TEST(Mesh, NewVertexCountDropsWhatNoLongerMatches)
{
    auto mesh = MakeLaneMesh(2, 1.0F, 1.0F);
    const std::uint64_t before = mesh->Version();
    // Two segments have 8 vertices, so the 12 indices still point at existing ones.
    mesh->SetVertices(std::vector<Vector3>(8, Vector3(1, 2, 3))); // same count: the rest stays
    EXPECT_EQ(mesh->Triangles().size(), 12U);
    EXPECT_GT(mesh->Version(), before);
    mesh->SetVertices(std::vector<Vector3>{Vector3(0, 0, 0)}); // fewer: the triangles would point past it
    EXPECT_TRUE(mesh->Triangles().empty());
    EXPECT_TRUE(mesh->UV().empty());
    EXPECT_TRUE(mesh->Normals().empty());
    mesh->Clear();
    EXPECT_EQ(mesh->VertexCount(), 0U);
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3());
}

TEST(Mesh, RendererBoundsFollowTheTransform)
{
    World world;
    GameObject& lane = world.CreateGameObject("lane");
    lane.GetTransform().SetPosition(Vector3(10.0F, 0.0F, 0.0F));
    lane.GetTransform().SetLocalScale(Vector3(2.0F, 1.0F, 1.0F));
    lane.AddComponent<MeshFilter>().SetMesh(MakeLaneMesh(3, 2.0F, 5.0F));
    // The scale applies before the position: x runs from 10 + 0 × 2 = 10 to 10 + 6 × 2 = 22.
    const Bounds bounds = lane.AddComponent<MeshRenderer>().WorldBounds();
    EXPECT_EQ(bounds.Min(), Vector3(10.0F, 0.0F, 0.0F));
    EXPECT_EQ(bounds.Max(), Vector3(22.0F, 0.0F, 5.0F));
}

} // namespace
