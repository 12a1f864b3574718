#include "engine/render/LayerPixels.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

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
    // Sides between pixels are a backdrop too, scaled with its popup while it opens: it is drawn as
    // its own command, so its pixels are the ones drawing it straight gives.
    if (color.a == 0 || color.a == 255 || !(left < right && top < bottom)) {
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
    const auto x = static_cast<int>(std::floor(left));
    const auto y = static_cast<int>(std::floor(top));
    const PixelRect rect{x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y};
    for (std::size_t i = first + 1; i < bounds.size(); ++i) {
        if (!Contains(rect, bounds[i])) {
            return std::nullopt;
        }
    }
    return BaseFill{color, rect};
}

std::size_t FindIslands(std::span<const PixelRect> bounds, std::size_t maximum, std::vector<std::size_t>& islandOf,
    IslandStorage& storage)
{
    constexpr std::size_t None = std::numeric_limits<std::size_t>::max();
    std::vector<PixelRect>& rects = storage.rects;
    islandOf.assign(bounds.size(), None);
    rects.clear();
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        if (bounds[i].Empty()) {
            continue;
        }
        std::size_t into = rects.size();
        rects.push_back(bounds[i]);
        islandOf[i] = into;
        // Joining grows the rectangle, which can then meet islands it missed before. The joined island
        // keeps the lower number, which is the one its first command made.
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t k = 0; k < rects.size(); ++k) {
                if (k == into || rects[k].Empty() || Intersection(rects[k], rects[into]).Empty()) {
                    continue;
                }
                const std::size_t low = std::min(k, into);
                const std::size_t high = std::max(k, into);
                std::replace(islandOf.begin(), islandOf.end(), high, low);
                rects[low] = Enclosing(rects[low], rects[high]);
                rects[high] = PixelRect{};
                into = low;
                joined = true;
            }
        }
    }
    // The islands left are numbered again without gaps; those past the maximum join the last.
    const std::size_t last = std::max<std::size_t>(maximum, 1) - 1;
    std::vector<std::size_t>& numbers = storage.numbers;
    numbers.assign(rects.size(), None);
    std::size_t count = 0;
    for (std::size_t k = 0; k < rects.size(); ++k) {
        if (!rects[k].Empty()) {
            numbers[k] = std::min(count++, last);
        }
    }
    std::size_t previous = 0;
    for (std::size_t& island : islandOf) {
        island = island == None ? previous : numbers[island];
        previous = island;
    }
    return std::clamp<std::size_t>(count, 1, last + 1);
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
