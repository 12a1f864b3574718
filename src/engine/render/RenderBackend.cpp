#include "engine/render/RenderBackend.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Engine {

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
    const auto count = static_cast<long long>(vertices.size());
    for (const int index : indices) {
        if (index < 0 || index >= count) {
            throw std::out_of_range("DrawGeometry got the index " + std::to_string(index) + " for "
                + std::to_string(vertices.size()) + " vertices");
        }
    }
    ++_stats.DrawCalls;
    _stats.Triangles += indices.size() / 3;
    _stats.Vertices += vertices.size();
    SubmitGeometry(texture, vertices, indices);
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
    static constexpr std::array<int, 6> Indices{0, 1, 2, 1, 3, 2};
    DrawGeometry(texture, corners, Indices);
}

} // namespace Engine
