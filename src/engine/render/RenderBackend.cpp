/*
 * Holds the rectangle arithmetic and the part of drawing that back ends share. Single draws are
 * checked and counted before they reach SubmitGeometry; layers are counted from their list's
 * totals and go to SubmitLayer, whose default version replays the commands under their own clips.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace Engine {

PixelRect Intersection(const PixelRect& a, const PixelRect& b) noexcept
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Clamps the size for rectangles that don't meet: x from 0 to 10 and from 15 to 20 gives left
    // 15, right 10 and width 0 instead of -5.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

PixelRect Enclosing(const PixelRect& a, const PixelRect& b) noexcept
{
    if (a.Empty()) {
        return b.Empty() ? PixelRect{} : b;
    }
    if (b.Empty()) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    // Spans of x from 2 to 5 and from 10 to 14 give left 2 and width 14 - 2 = 12.
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - top};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) noexcept
{
    return inner.Empty()
        || (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
            && inner.y + inner.height <= outer.y + outer.height);
}

void RenderBackend::DrawGeometry(const Texture2D* texture, std::span<const DrawVertex> vertices,
    std::span<const int> indices)
{
    if (indices.empty() || vertices.empty()) {
        return;
    }
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument(
            "DrawGeometry needs whole triangles, got " + std::to_string(indices.size()) + " indices");
    }
    // Signed and wide, so the comparison with an int index involves no unsigned conversion.
    const auto count = static_cast<long long>(vertices.size());
    for (const int index : indices) {
        if (index < 0 || index >= count) {
            throw std::out_of_range("DrawGeometry got the index " + std::to_string(index) + " for "
                + std::to_string(vertices.size()) + " vertices");
        }
    }
    // Counted only after the checks, so empty and rejected draws leave the statistics unchanged.
    ++_stats.DrawCalls;
    _stats.Triangles += indices.size() / 3;
    _stats.Vertices += vertices.size();
    SubmitGeometry(texture, vertices, indices);
}

void RenderBackend::DrawLayer(std::uint64_t layer, const DrawList& list)
{
    if (list.Empty()) {
        return;
    }
    // Counted here because SubmitLayer calls SubmitGeometry directly, past the counting in
    // DrawGeometry. The totals thus don't depend on how a back end overrides SubmitLayer.
    _stats.DrawCalls += list.Size();
    _stats.Triangles += list.TriangleCount();
    _stats.Vertices += list.VertexCount();
    SubmitLayer(layer, list);
}

void RenderBackend::SubmitLayer(std::uint64_t /*layer*/, const DrawList& list)
{
    const std::optional<PixelRect> outer = ClipRect();
    std::optional<PixelRect> current = outer;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DrawCommand& command = list.Command(i);
        // The clip is set only when it changes, so a run of commands with the same rectangle sets
        // it at most once.
        if (command.clip != current) {
            SetClipRect(command.clip);
            current = command.clip;
        }
        SubmitGeometry(command.texture.get(), list.Vertices(command), list.Indices(command));
    }
    if (current != outer) {
        SetClipRect(outer);
    }
}

void RenderBackend::DrawQuad(const Texture2D* texture, float x, float y, float width, float height, Color32 color,
    Vector2 uvMin, Vector2 uvMax)
{
    const std::array<DrawVertex, 4> corners{
        DrawVertex{Vector2(x, y), color, uvMin},
        DrawVertex{Vector2(x + width, y), color, Vector2(uvMax.x, uvMin.y)},
        DrawVertex{Vector2(x, y + height), color, Vector2(uvMin.x, uvMax.y)},
        DrawVertex{Vector2(x + width, y + height), color, uvMax},
    };
    // The corners run upper left, upper right, lower left, lower right. Both triangles share the
    // diagonal from 1 to 2 and run clockwise on screen.
    static constexpr std::array<int, 6> Indices{0, 1, 2, 1, 3, 2};
    DrawGeometry(texture, corners, Indices);
}

} // namespace Engine
