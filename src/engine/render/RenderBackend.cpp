#include "engine/render/RenderBackend.h"

#include <stdexcept>
#include <string>

namespace Engine {

void RenderBackend::DrawGeometry(const Texture2D* texture, std::span<const DrawVertex> vertices, std::span<const int> indices)
{
    if (indices.empty() || vertices.empty()) {
        return;
    }
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("DrawGeometry needs whole triangles, got " + std::to_string(indices.size()) + " indices");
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

} // namespace Engine
