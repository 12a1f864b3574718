/*
 * Marks each block that holds a texel with alpha below 255, then turns the marks into a summed
 * table. A query widens its rectangle to whole blocks and reads the number of marked ones from
 * four table entries.
 */
#include "engine/render/OpaqueBlocks.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

// Block counts round up: a width of 20 gives (20 + 7) / 8 = 3 columns, the last only partly
// filled.
OpaqueBlocks::OpaqueBlocks(int width, int height, std::span<const Color32> pixels)
    : _width(std::max(width, 0))
    , _height(std::max(height, 0))
    , _columns((_width + BlockSide - 1) / BlockSide)
    , _rows((_height + BlockSide - 1) / BlockSide)
{
    const auto stride = static_cast<std::size_t>(_columns + 1);
    _sums.assign(stride * static_cast<std::size_t>(_rows + 1), 0);
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), 0);
    // Keeps the loop inside both the span and the grid. A zero width gives a count of zero, so the
    // division by the width below is never reached.
    const std::size_t count = std::min(pixels.size(),
        static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    for (std::size_t i = 0; i < count; ++i) {
        if (pixels[i].a != 255) {
            const auto x = static_cast<int>(i % static_cast<std::size_t>(_width));
            const auto y = static_cast<int>(i / static_cast<std::size_t>(_width));
            clear[static_cast<std::size_t>(y / BlockSide) * static_cast<std::size_t>(_columns)
                + static_cast<std::size_t>(x / BlockSide)] = 1;
        }
    }
    for (int row = 0; row < _rows; ++row) {
        std::uint32_t rowSum = 0;
        for (int column = 0; column < _columns; ++column) {
            rowSum += clear[static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns)
                + static_cast<std::size_t>(column)];
            // The entry above covers the earlier rows and rowSum this one; row 0 and column 0 of
            // the table stay zero.
            _sums[static_cast<std::size_t>(row + 1) * stride + static_cast<std::size_t>(column + 1)] =
                _sums[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column + 1)] + rowSum;
        }
    }
}

bool OpaqueBlocks::AllOpaque(int x0, int y0, int x1, int y1) const noexcept
{
    if (x1 <= x0 || y1 <= y0) {
        return true;
    }
    if (x0 < 0 || y0 < 0 || x1 > _width || y1 > _height) {
        return false;
    }
    const auto stride = static_cast<std::size_t>(_columns + 1);
    const auto at = [&](int column, int row) {
        return _sums[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)];
    };
    const int left = x0 / BlockSide;
    const int top = y0 / BlockSide;
    // Rounds outwards: x from 3 to 9 covers blocks 0 and 1. A see-through texel beside the
    // rectangle but in a shared block therefore also gives false.
    const int right = (x1 + BlockSide - 1) / BlockSide;
    const int bottom = (y1 + BlockSide - 1) / BlockSide;
    // The unsigned steps may wrap on the way, but the final result is still the exact count.
    return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top) == 0;
}

} // namespace Engine
