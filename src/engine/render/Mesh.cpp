/*
 * Fills a mesh's arrays and keeps them fitting one another. The vertex count is the yardstick:
 * per-vertex arrays must match it or be empty, and triangle indices must lie below it, so the
 * vertices have to be set first. Setters check their input before they touch an array, so a
 * rejected call leaves the contents and the version as they were.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

void Mesh::Clear() noexcept
{
    _vertices.clear();
    _uv.clear();
    _colors.clear();
    _normals.clear();
    _triangles.clear();
    _bounds = Bounds();
    ++_version;
}

void Mesh::SetVertices(std::span<const Vector3> vertices)
{
    // With an unchanged count the other arrays stay, so moving vertices needs no new indices;
    // normals then still describe the old shape until they are set or recalculated.
    if (vertices.size() != _vertices.size()) {
        _uv.clear();
        _colors.clear();
        _normals.clear();
        _triangles.clear();
    }
    _vertices.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
    ++_version;
}

void Mesh::CheckPerVertex(std::size_t count, const char* what) const
{
    if (count != 0 && count != _vertices.size()) {
        throw std::invalid_argument(
            fmt::format("The mesh \"{}\" was given {} {} for {} vertices; it needs one per vertex", _name, count, what,
                _vertices.size()));
    }
}

void Mesh::SetUVs(std::span<const Vector2> uv)
{
    CheckPerVertex(uv.size(), "texture coordinates");
    _uv.assign(uv.begin(), uv.end());
    ++_version;
}

void Mesh::SetColors(std::span<const Color32> colors)
{
    CheckPerVertex(colors.size(), "colours");
    _colors.assign(colors.begin(), colors.end());
    ++_version;
}

void Mesh::SetNormals(std::span<const Vector3> normals)
{
    CheckPerVertex(normals.size(), "normals");
    _normals.assign(normals.begin(), normals.end());
    ++_version;
}

void Mesh::SetTriangles(std::span<const int> triangles)
{
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument(
            fmt::format("The mesh \"{}\" was given {} triangle indices, which is not a whole number "
                        "of triangles",
                _name, triangles.size()));
    }
    for (const int index : triangles) {
        // With 4 vertices, 0 to 3 pass and 4 throws. RecalculateNormals relies on this and indexes
        // the vertices unchecked.
        if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size()) {
            throw std::invalid_argument(fmt::format(
                "The mesh \"{}\" has {} vertices, but a triangle names the vertex {}", _name, _vertices.size(), index));
        }
    }
    _triangles.assign(triangles.begin(), triangles.end());
    ++_version;
}

void Mesh::RecalculateNormals()
{
    // Summed in place, in the storage the normals already have.
    std::vector<Vector3>& sums = _normals;
    // Sizes the array even if no normals were set, and zeroes it so that old normals don't enter
    // the sums.
    sums.assign(_vertices.size(), Vector3());
    for (std::size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        const auto a = static_cast<std::size_t>(_triangles[t]);
        const auto b = static_cast<std::size_t>(_triangles[t + 1]);
        const auto c = static_cast<std::size_t>(_triangles[t + 2]);
        // In a left-handed frame Cross(b - a, c - a) points to the side from which a, b, c run
        // clockwise; its length is twice the area, which gives the weighting for free.
        const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    // Normalised by hand: the vector type's own threshold would zero the normals of very small meshes.
    for (Vector3& normal : sums) {
        const float length = normal.Magnitude();
        // The test avoids dividing by zero where no face was added or the faces cancelled out. A
        // sum of (0, 0, 4) becomes (0, 0, 1).
        normal = length > 0.0F ? normal / length : Vector3();
    }
    ++_version;
}

void Mesh::RecalculateBounds() noexcept
{
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 5 and 7 give 5 to 7,
    // not 0 to 7.
    Vector3 min = _vertices.front();
    Vector3 max = _vertices.front();
    for (const Vector3& vertex : _vertices) {
        min = Vector3::Min(min, vertex);
        max = Vector3::Max(max, vertex);
    }
    _bounds.SetMinMax(min, max);
}

} // namespace Engine
