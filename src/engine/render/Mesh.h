#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Triangles over a list of vertices, built in code (the runway's lanes rebuild theirs in place).
// The usual order is Clear, SetVertices, SetUVs, SetTriangles, RecalculateNormals. Each setter checks
// what it is given against what the mesh already holds and throws std::invalid_argument instead of
// keeping arrays that would make the drawer read past an end.
class Mesh final {
public:
    explicit Mesh(std::string name = {}) : _name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Empties every array and the bounds.
    void Clear() noexcept;

    // Replaces the vertices and recomputes the bounds. A vertex count that differs from the current one
    // drops the other per-vertex arrays and the triangles, which no longer match.
    void SetVertices(std::span<const Vector3> vertices);
    // One texture coordinate per vertex, or none.
    void SetUVs(std::span<const Vector2> uv);
    void SetColors(std::span<const Color32> colors);
    void SetNormals(std::span<const Vector3> normals);
    // Three indices per triangle, each naming an existing vertex.
    void SetTriangles(std::span<const int> triangles);

    [[nodiscard]] const std::vector<Vector3>& Vertices() const noexcept { return _vertices; }
    [[nodiscard]] const std::vector<Vector2>& UV() const noexcept { return _uv; }
    [[nodiscard]] const std::vector<Color32>& Colors() const noexcept { return _colors; }
    [[nodiscard]] const std::vector<Vector3>& Normals() const noexcept { return _normals; }
    [[nodiscard]] const std::vector<int>& Triangles() const noexcept { return _triangles; }
    [[nodiscard]] std::size_t VertexCount() const noexcept { return _vertices.size(); }

    // Per-vertex normals from the triangles: each triangle adds its face normal, weighted by its area,
    // to its three corners, and the sums are normalised. Winding follows the engine's left-handed frame:
    // a triangle whose corners run clockwise seen from a side faces that side. A vertex no triangle uses
    // gets a zero normal.
    void RecalculateNormals();
    // The box around the vertices (what SetVertices already does).
    void RecalculateBounds() noexcept;
    [[nodiscard]] const Bounds& GetBounds() const noexcept { return _bounds; }

    // Counts every change, so cached copies can tell they are stale.
    [[nodiscard]] std::uint64_t Version() const noexcept { return _version; }

private:
    void CheckPerVertex(std::size_t count, const char* what) const;

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uv;
    std::vector<Color32> _colors;
    std::vector<Vector3> _normals;
    std::vector<int> _triangles;
    Bounds _bounds;
    std::uint64_t _version = 0;
};

} // namespace Engine
