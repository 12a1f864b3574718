#include "engine/render/LayerPixels.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Engine {

namespace {

std::uint32_t Channel(std::uint32_t pixel, unsigned shift) noexcept { return (pixel >> shift) & 255U; }

// Blending onto transparent pixels leaves value = colour × alpha / 255, rounded down. The smallest
// colour that gives the same value back is the one that blending the picture onto the frame turns into
// the same contribution again.
std::uint32_t Unpremultiplied(std::uint32_t value, std::uint32_t alpha) noexcept
{
    return std::min(255U, (value * 255U + alpha - 1U) / alpha);
}

} // namespace

std::optional<BaseFill> FindBaseFill(const DrawList& list, std::size_t first, std::span<const PixelRect> bounds)
{
    if (first >= list.Size()) {
        return std::nullopt;
    }
    const DrawCommand& command = list.Command(first);
    const std::span<const DrawVertex> vertices = list.Vertices(command);
    const std::span<const int> indices = list.Indices(command);
    if (command.texture || vertices.size() != 4 || indices.size() != 6) {
        return std::nullopt;
    }
    const Color32 color = vertices[0].color;
    float left = vertices[0].position.x;
    float top = vertices[0].position.y;
    float right = left;
    float bottom = top;
    for (const DrawVertex& vertex : vertices) {
        if (vertex.color != color) {
            return std::nullopt;
        }
        left = std::min(left, vertex.position.x);
        top = std::min(top, vertex.position.y);
        right = std::max(right, vertex.position.x);
        bottom = std::max(bottom, vertex.position.y);
    }
    if (color.a == 0 || color.a == 255 || left != static_cast<float>(static_cast<int>(left))
        || top != static_cast<float>(static_cast<int>(top)) || right != static_cast<float>(static_cast<int>(right))
        || bottom != static_cast<float>(static_cast<int>(bottom)) || !(left < right && top < bottom)) {
        return std::nullopt;
    }
    // Four distinct corners, and two triangles that leave out opposite ones, so they meet along a
    // diagonal and cover every pixel of the rectangle once.
    std::array<int, 4> cornerOf{};
    std::array<bool, 4> seen{};
    for (std::size_t i = 0; i < 4; ++i) {
        const bool atRight = vertices[i].position.x == right;
        const bool atBottom = vertices[i].position.y == bottom;
        if ((!atRight && vertices[i].position.x != left) || (!atBottom && vertices[i].position.y != top)) {
            return std::nullopt;
        }
        // Corners numbered around the rectangle, so opposite ones differ by two.
        const int corner = atBottom ? (atRight ? 2 : 3) : (atRight ? 1 : 0);
        if (seen[static_cast<std::size_t>(corner)]) {
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(corner)] = true;
        cornerOf[i] = corner;
    }
    std::array<int, 2> leftOut{};
    for (std::size_t triangle = 0; triangle < 2; ++triangle) {
        int sum = 0;
        std::array<bool, 4> used{};
        for (std::size_t k = 0; k < 3; ++k) {
            const int corner = cornerOf[static_cast<std::size_t>(indices[triangle * 3 + k])];
            if (used[static_cast<std::size_t>(corner)]) {
                return std::nullopt;
            }
            used[static_cast<std::size_t>(corner)] = true;
            sum += corner;
        }
        leftOut[triangle] = 6 - sum;
    }
    if ((leftOut[0] + 2) % 4 != leftOut[1]) {
        return std::nullopt;
    }
    const auto x = static_cast<int>(left);
    const auto y = static_cast<int>(top);
    const PixelRect rect{x, y, static_cast<int>(right) - x, static_cast<int>(bottom) - y};
    for (std::size_t i = first + 1; i < bounds.size(); ++i) {
        if (!Contains(rect, bounds[i])) {
            return std::nullopt;
        }
    }
    return BaseFill{color, rect};
}

void ToStraightAlpha(std::span<std::uint32_t> pixels)
{
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24U;
        if (alpha == 255U) {
            continue;
        }
        if (alpha == 0U) {
            pixel = 0;
            continue;
        }
        std::uint32_t straight = alpha << 24U;
        for (const unsigned shift : {16U, 8U, 0U}) {
            straight |= Unpremultiplied(Channel(pixel, shift), alpha) << shift;
        }
        pixel = straight;
    }
}

} // namespace Engine
