#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Which parts of an image are fully opaque, kept in square blocks of texels with a table of running
// sums, so that asking about any rectangle costs four look-ups. SDL's software rasteriser copies
// texels straight when nothing needs blending, which is several times faster than blending each one;
// a draw may skip the blend only when every texel it can sample is opaque, and this says so.
class OpaqueBlocks final {
public:
    static constexpr int BlockSide = 8;

    OpaqueBlocks() = default;
    // `pixels` holds width × height texels, rows from the top down.
    OpaqueBlocks(int width, int height, std::span<const Color32> pixels);

    // Whether every texel of the rectangle (texel columns x0 … x1 - 1, rows y0 … y1 - 1, from the top)
    // is opaque. Parts outside the image count as not opaque; an empty rectangle is opaque.
    [[nodiscard]] bool AllOpaque(int x0, int y0, int x1, int y1) const noexcept;

private:
    int _width = 0;
    int _height = 0;
    int _columns = 0;
    int _rows = 0;
    // (_columns + 1) × (_rows + 1): how many blocks above and to the left of each corner hold a texel
    // that is not opaque.
    std::vector<std::uint32_t> _sums;
};

} // namespace Engine
