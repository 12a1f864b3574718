/*
 * Checks PackAtlas, which places rectangles on one page whose width is a power of two and whose
 * height is cut to what is used. ExpectValidLayout holds the rules that any layout must keep, and
 * the tests apply it to random sizes and to small cases worked out by hand. The last test covers
 * input that cannot be packed and the empty list.
 */
#include "asset_generator/AtlasPacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace {

using namespace Tools::AssetGenerator;

// A power of two shares no bit with the number below it: 128 & 127 is 0, but 96 & 95 is 64. Zero
// would pass that test, hence v > 0.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

void ExpectValidLayout(const std::vector<PackedRect>& sizes, const AtlasLayout& layout, int padding, int maxSize)
{
    // The loops below index both lists together, so a difference in length must stop the check
    // here.
    ASSERT_EQ(layout.rects.size(), sizes.size());
    EXPECT_TRUE(IsPowerOfTwo(layout.width)) << layout.width;
    EXPECT_LE(layout.width, maxSize);
    EXPECT_LE(layout.height, maxSize);
    int used = 1;
    for (const PackedRect& r : layout.rects) {
        // Padding below a piece counts as used, so the lowest piece alone decides the height,
        // which need not be a power of two.
        used = std::max(used, r.y + r.height + padding);
    }
    EXPECT_EQ(layout.height, used) << "the page ends below its last piece";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const PackedRect& r = layout.rects[i];
        EXPECT_EQ(r.width, sizes[i].width) << i;
        EXPECT_EQ(r.height, sizes[i].height) << i;
        EXPECT_GE(r.x, padding) << i;
        EXPECT_GE(r.y, padding) << i;
        EXPECT_LE(r.x + r.width + padding, layout.width) << i;
        EXPECT_LE(r.y + r.height + padding, layout.height) << i;
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const PackedRect& o = layout.rects[j];
            // With padding on both, neighbours are at least two paddings apart.
            const bool apart = r.x + r.width + 2 * padding <= o.x || o.x + o.width + 2 * padding <= r.x
                || r.y + r.height + 2 * padding <= o.y || o.y + o.height + 2 * padding <= r.y;
            // With padding 2, a piece at x = 2 that is 64 wide ends at 66, and its neighbour may
            // start at 70 at the earliest. One free axis is enough.
            ASSERT_TRUE(apart) << "rects " << i << " and " << j << " overlap";
        }
    }
}

TEST(AtlasPackerTest, PacksMixedSizesWithoutOverlapAndTheSameWayEveryTime)
{
    struct Case {
        unsigned seed;
        int count;
        int smallest;
        int largest;
        int padding;
    };
    for (const Case& c : {Case{1, 40, 8, 64, 2}, Case{2, 120, 16, 256, 2}, Case{3, 60, 1, 300, 0},
             Case{4, 200, 4, 40, 3}, Case{5, 12, 200, 900, 2}}) {
        // A fixed seed repeats the sizes from run to run. The distribution may give other numbers
        // with another standard library, so the test checks rules and not exact positions.
        std::mt19937 random(c.seed);
        std::uniform_int_distribution<int> side(c.smallest, c.largest);
        std::vector<PackedRect> sizes;
        for (int i = 0; i < c.count; ++i) {
            sizes.push_back({0, 0, side(random), side(random)});
        }
        SCOPED_TRACE(c.seed);
        const AtlasLayout layout = PackAtlas(sizes, c.padding, 4096);
        ExpectValidLayout(sizes, layout, c.padding, 4096);
        const AtlasLayout again = PackAtlas(sizes, c.padding, 4096);
        EXPECT_EQ(again.width, layout.width);
        EXPECT_EQ(again.height, layout.height);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_TRUE(again.rects[i].x == layout.rects[i].x && again.rects[i].y == layout.rects[i].y)
                << "the same sprites land in the same places on every build: " << i;
        }
    }
}

// The smallest power-of-two page that fits is chosen, then cut below its last piece.
TEST(AtlasPackerTest, ChoosesTheSmallestPowerOfTwoThatFitsAndCutsItsUnusedRows)
{
    struct Case {
        const char* what;
        std::vector<PackedRect> sizes;
        int padding;
        int width;
        int height;
    };
    // With padding 1 each square takes 66, so 128 holds only one across; 256 holds three, and two
    // rows make 132. Squares of 100 with padding 2 take 104: two across 256 and two rows make 208.
    const Case cases[] = {
        {"four squares that fill a page", std::vector<PackedRect>(4, PackedRect{0, 0, 64, 64}), 0, 128, 128},
        {"the same four, which padding pushes onto a larger page", std::vector<PackedRect>(4, PackedRect{0, 0, 64, 64}),
            1, 256, 132},
        {"three squares that leave a page's last rows empty", std::vector<PackedRect>(3, PackedRect{0, 0, 100, 100}), 2,
            256, 208},
    };
    for (const Case& c : cases) {
        const AtlasLayout layout = PackAtlas(c.sizes, c.padding, 4096);
        EXPECT_EQ(layout.width, c.width) << c.what;
        EXPECT_EQ(layout.height, c.height) << c.what;
        ExpectValidLayout(c.sizes, layout, c.padding, 4096);
    }
}

TEST(AtlasPackerTest, ReportsWhatCannotBePacked)
{
    EXPECT_THROW(static_cast<void>(PackAtlas({{0, 0, 5000, 10}}, 0, 4096)), std::runtime_error);
    // The piece alone would just fit, but padding on both sides makes it 4098 wide.
    EXPECT_THROW(static_cast<void>(PackAtlas({{0, 0, 4096, 10}}, 1, 4096)), std::runtime_error) << "padding counts";
    // A 128 page holds exactly four squares of 64, so the fifth has nowhere to go.
    EXPECT_THROW(static_cast<void>(PackAtlas(std::vector<PackedRect>(5, PackedRect{0, 0, 64, 64}), 0, 128)),
        std::runtime_error);
    // Sizes and paddings that make no sense raise invalid_argument, apart from the runtime_error
    // for pieces that do not fit.
    EXPECT_THROW(static_cast<void>(PackAtlas({{0, 0, 0, 10}}, 0, 4096)), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(PackAtlas({{0, 0, 10, 10}}, -1, 4096)), std::invalid_argument);
    // Nothing to pack is not an error: the page still has a width of at least 1.
    const AtlasLayout empty = PackAtlas({}, 2, 4096);
    EXPECT_TRUE(empty.rects.empty());
    EXPECT_GE(empty.width, 1);
}

} // namespace
