/*
 * Records each submitted draw together with the clip rectangle in force at that moment. Starting a
 * frame drops the previous frame's calls, clear colour and clip, while the count of presented
 * frames runs on.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>

namespace Engine {

NullRenderBackend::NullRenderBackend(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1))
{
}

void NullRenderBackend::Resize(int width, int height)
{
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

void NullRenderBackend::Clear(const Color& color) { _clearColor = color; }

void NullRenderBackend::StartFrame()
{
    _drawCalls.clear();
    _clearColor.reset();
    _clip.reset();
}

void NullRenderBackend::SubmitGeometry(const Texture2D* texture, std::span<const DrawVertex> vertices,
    std::span<const int> indices)
{
    // Reads the first vertex, so the span must not be empty.
    _drawCalls.push_back(DrawCall{texture != nullptr ? texture->Id() : 0, indices.size() / 3, vertices.size(),
        vertices.front().color, _clip});
}

} // namespace Engine
