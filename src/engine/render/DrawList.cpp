/*
 * Records draws into three flat arrays: commands, and the vertices and indices they share. Each
 * command stores where its slice of both arrays starts and how long it is. Indices stay relative
 * to the command's own first vertex, so a slice can be copied to another list or compared with one
 * there without renumbering.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Exactly equal, bit for bit where it matters: the approximate equality of vectors would let a
// move of a fraction of a pixel keep an old picture.
bool Identical(const DrawVertex& a, const DrawVertex& b) noexcept
{
    return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y
        && a.color == b.color;
}

int ClampToInt(double value) noexcept
{
    // Pictures far off the surface stay far off it, without overflowing.
    constexpr double Limit = 1 << 28;
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. The limit also leaves room for the extra pixel on each side and for right minus
    // left, at most 2^29 + 2.
    return static_cast<int>(std::clamp(value, -Limit, Limit));
}

} // namespace

void DrawList::Clear() noexcept
{
    // The vectors keep their capacity, so refilling a list of similar size needs few allocations.
    _commands.clear();
    _vertices.clear();
    _indices.clear();
}

void DrawList::Add(std::shared_ptr<const Texture2D> texture, std::span<const DrawVertex> vertices,
    std::span<const int> indices, const std::optional<PixelRect>& clip)
{
    // This comes before the checks, so indices without vertices are dropped silently rather than
    // reported.
    if (indices.empty() || vertices.empty()) {
        return;
    }
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("A draw needs whole triangles, got " + std::to_string(indices.size()) + " indices");
    }
    // A signed count keeps the comparison with the int index from turning unsigned. All checks run
    // before the list changes, so a refused draw leaves nothing behind.
    const auto count = static_cast<long long>(vertices.size());
    for (const int index : indices) {
        if (index < 0 || index >= count) {
            throw std::out_of_range("A draw got the index " + std::to_string(index) + " for "
                + std::to_string(vertices.size()) + " vertices");
        }
    }
    DrawCommand command;
    // Identity and version must be read before the move below empties the pointer.
    command.textureId = texture ? texture->Id() : 0;
    command.textureVersion = texture ? texture->Version() : 0;
    command.texture = std::move(texture);
    command.clip = clip;
    // Offsets are the sizes before the inserts. After a quad of 4 vertices and 6 indices, the next
    // one gets firstVertex 4 and firstIndex 6, while its own indices still start at 0.
    command.firstVertex = _vertices.size();
    command.vertexCount = vertices.size();
    command.firstIndex = _indices.size();
    command.indexCount = indices.size();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _commands.push_back(std::move(command));
}

void DrawList::Append(const DrawList& other, std::size_t i)
{
    const DrawCommand& command = other._commands.at(i);
    DrawCommand copy = command;
    // Only the offsets change; the texture identity and version stay as first recorded, even if
    // the texture has changed since.
    copy.firstVertex = _vertices.size();
    copy.firstIndex = _indices.size();
    const std::span<const DrawVertex> vertices = other.Vertices(command);
    const std::span<const int> indices = other.Indices(command);
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _commands.push_back(std::move(copy));
}

std::span<const DrawVertex> DrawList::Vertices(const DrawCommand& command) const noexcept
{
    // The span points into this list's storage, so adding to the list can invalidate it, and the
    // command must belong to this list.
    return std::span<const DrawVertex>(_vertices).subspan(command.firstVertex, command.vertexCount);
}

std::span<const int> DrawList::Indices(const DrawCommand& command) const noexcept
{
    return std::span<const int>(_indices).subspan(command.firstIndex, command.indexCount);
}

bool DrawList::SameCommand(std::size_t i, const DrawList& other, std::size_t j) const
{
    const DrawCommand& a = _commands.at(i);
    const DrawCommand& b = other._commands.at(j);
    // The cheap fields go first, and the counts must match before std::equal below, which takes
    // the second range to be as long as the first.
    if (a.textureId != b.textureId || a.textureVersion != b.textureVersion || a.clip != b.clip
        || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) {
        return false;
    }
    const std::span<const int> aIndices = Indices(a);
    const std::span<const int> bIndices = other.Indices(b);
    if (!std::equal(aIndices.begin(), aIndices.end(), bIndices.begin())) {
        return false;
    }
    const std::span<const DrawVertex> aVertices = Vertices(a);
    const std::span<const DrawVertex> bVertices = other.Vertices(b);
    return std::equal(aVertices.begin(), aVertices.end(), bVertices.begin(), Identical);
}

PixelRect DrawList::Bounds(const DrawCommand& command) const noexcept
{
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const DrawVertex& vertex : Vertices(command)) {
        left = std::min(left, static_cast<double>(vertex.position.x));
        top = std::min(top, static_cast<double>(vertex.position.y));
        right = std::max(right, static_cast<double>(vertex.position.x));
        bottom = std::max(bottom, static_cast<double>(vertex.position.y));
    }
    // The box starts inside out, and a NaN never wins a comparison in min or max, so without a
    // usable position it stays inside out.
    if (!(left <= right && top <= bottom)) {
        return {}; // no vertices, or positions that are not numbers: nothing is drawn
    }
    // Positions from 10.3 to 20.6 give x 9 and a right edge of 22, so a width of 13.
    const int x = ClampToInt(std::floor(left)) - 1;
    const int y = ClampToInt(std::floor(top)) - 1;
    PixelRect box{x, y, ClampToInt(std::ceil(right)) + 1 - x, ClampToInt(std::ceil(bottom)) + 1 - y};
    return command.clip ? Intersection(box, *command.clip) : box;
}

} // namespace Engine
