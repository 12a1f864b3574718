/*
 * Checks a coarse opacity lookup that answers by blocks rather than by texels: a rectangle counts
 * as opaque only when each block it touches is opaque throughout. A false can therefore also mean
 * that a clear texel lies elsewhere in a touched block.
 */
#include "engine/render/OpaqueBlocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Color32;
using Engine::OpaqueBlocks;

// 20 × 12 texels, opaque but for one texel at (13, 5) and the last column; the blocks are 8 wide, so
// the image's edge blocks are cut short.
OpaqueBlocks Fixture()
{
    constexpr int Width = 20;
    constexpr int Height = 12;
    std::vector<Color32> pixels(Width * Height, Color32(10, 20, 30, 255));
    // One step below 255 is already enough to make the block covering x 8 to 15, y 0 to 7 count as
    // not opaque.
    pixels[5 * Width + 13].a = 254;
    for (int y = 0; y < Height; ++y) {
        pixels[y * Width + Width - 1].a = 0;
    }
    return {Width, Height, pixels};
}

TEST(OpaqueBlocks, ARectangleIsOpaqueOnlyWhenNoBlockItTouchesHoldsAClearTexel)
{
    const OpaqueBlocks blocks = Fixture();
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        bool opaque;
    };
    // The right and bottom ends are exclusive: x 0 to 8 stays in the first column of blocks, while
    // 8 to 9 enters the block of (13, 5). The empty rectangle has x0 equal to x1 and so touches no
    // block.
    const Case cases[] = {
        {"the first block", 0, 0, 8, 8, true},
        {"the first two rows of blocks, left column", 0, 0, 8, 12, true},
        {"the clear texel itself", 13, 5, 14, 6, false},
        {"one texel of the clear texel's block, away from it", 8, 0, 9, 1, false},
        {"the last column", 19, 0, 20, 1, false},
        {"everything", 0, 0, 20, 12, false},
        {"an empty rectangle", 13, 5, 13, 9, true},
        {"past the left edge", -1, 0, 4, 4, false},
        {"past the bottom", 0, 8, 4, 13, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blocks.AllOpaque(c.x0, c.y0, c.x1, c.y1), c.opaque) << c.what;
    }
}

TEST(OpaqueBlocks, AnImageWithoutPixelsHasNothingOpaque)
{
    const OpaqueBlocks none;
    EXPECT_FALSE(none.AllOpaque(0, 0, 1, 1));
    // Smaller than one block both ways, so a cut-short block must still be able to count as
    // opaque.
    const OpaqueBlocks opaque(3, 3, std::vector<Color32>(9, Color32(0, 0, 0, 255)));
    EXPECT_TRUE(opaque.AllOpaque(0, 0, 3, 3));
}

} // namespace
