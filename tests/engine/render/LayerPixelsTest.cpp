/*
 * Checks the helpers that prepare a layer's pixels: finding a plain fill that can stand apart as
 * the layer's base, grouping commands into islands that share no pixels, and turning premultiplied
 * pixels into straight alpha. The first two work on pixel rectangles, one for each command in
 * drawing order. Most tests are tables in which each case names the rule it covers.
 */
#include "engine/render/LayerPixels.h"

#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace Engine;

const Color32 Dim(20, 13, 31, 158);

// Corners in the order top-left, top-right, bottom-left, bottom-right.
std::vector<DrawVertex> Rectangle(float left, float top, float right, float bottom, Color32 color = Dim)
{
    return {DrawVertex{{left, top}, color, {}}, DrawVertex{{right, top}, color, {}},
        DrawVertex{{left, bottom}, color, {}}, DrawVertex{{right, bottom}, color, {}}};
}

TEST(LayerPixels, OnlyAFlatTranslucentFillOfARectangleUnderEverythingElseIsABase)
{
    const std::array<int, 6> diagonal{0, 1, 2, 1, 3, 2};
    const auto texture = std::make_shared<Texture2D>(2, 2);
    // An empty rectangle marks the cases in which no base may be found.
    const PixelRect none;
    struct Case {
        const char* what;
        std::shared_ptr<const Texture2D> texture;
        std::vector<DrawVertex> vertices;
        std::array<int, 6> indices;
        PixelRect above; // the bounds of a draw above it
        PixelRect base; // none where it is no base
    };
    std::vector<DrawVertex> twoColours = Rectangle(0, 0, 100, 50);
    // One step of alpha on a single corner is enough to make the fill uneven.
    twoColours[3].color = Color32(20, 13, 31, 157);
    // A base is rounded out to whole pixels, without the extra margin of the command's bounds: 0.4
    // to 100.5 becomes 0 to 101, and 2.6 to 50 becomes 2 to 50, a height of 48. In the overlap
    // case both triangles hang from the top edge, so part of the bottom stays bare. In the last
    // case the draw above ends at x = 110, beyond the fill's 100.
    const Case cases[] = {
        {"a dimmed backdrop", nullptr, Rectangle(0, 0, 100, 50), diagonal, {10, 10, 20, 20}, {0, 0, 100, 50}},
        {"a backdrop scaled between pixels", nullptr, Rectangle(0.4F, 2.6F, 100.5F, 50), diagonal, {10, 10, 20, 20},
            {0, 2, 101, 48}},
        {"a textured rectangle", texture, Rectangle(0, 0, 100, 50), diagonal, {10, 10, 20, 20}, none},
        {"two colours", nullptr, twoColours, diagonal, {10, 10, 20, 20}, none},
        {"an opaque fill", nullptr, Rectangle(0, 0, 100, 50, Color32(1, 2, 3, 255)), diagonal, {10, 10, 20, 20}, none},
        {"triangles that overlap and leave a gap", nullptr, Rectangle(0, 0, 100, 50),
            std::array<int, 6>{0, 1, 2, 0, 1, 3}, {10, 10, 20, 20}, none},
        {"a draw above that reaches out of it", nullptr, Rectangle(0, 0, 100, 50), diagonal, {90, 10, 20, 20}, none},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Add(c.texture, c.vertices, c.indices, std::nullopt);
        list.Add(nullptr, Rectangle(20, 20, 21, 21), diagonal, std::nullopt);
        const std::array<PixelRect, 2> bounds{list.Bounds(list.Command(0)), c.above};
        const std::optional<BaseFill> base = FindBaseFill(list, 0, bounds);
        EXPECT_EQ(base.has_value(), !c.base.Empty()) << c.what;
        // A wrong answer is already reported above; the check keeps an empty result from being
        // read.
        if (base && !c.base.Empty()) {
            EXPECT_EQ(base->rect, c.base) << c.what;
            EXPECT_EQ(base->color, Dim) << c.what;
        }
    }
}

// Channels are not masked, so each must lie within 0 to 255 or it would spill into its neighbour.
std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (a << 24U) | (r << 16U) | (g << 8U) | b;
}

// Each case lists the commands' pixels and the island each must land in.
TEST(LayerPixels, CommandsThatShareNoPixelsAreKeptAsSeparateIslands)
{
    const PixelRect bar{10, 10, 1000, 60};
    const PixelRect panel{300, 200, 400, 300};
    struct Case {
        const char* what;
        std::vector<PixelRect> bounds;
        std::size_t maximum;
        std::vector<std::size_t> islands;
    };
    // In the third case the last command first meets the island spanning x 0 to 25. Grown down to
    // y = 29, that island meets the one at (24, 20), and grown to x = 32 it meets the one at x =
    // 30. So joining has to repeat until nothing more meets. In the fourth case two islands become
    // one, and the island at x = 200 moves down from number 2 to 1, which keeps the numbers
    // without gaps.
    const Case cases[] = {
        {"a bar and a panel apart", {bar, {20, 20, 50, 30}, panel, {350, 250, 40, 40}, {900, 20, 50, 30}}, 8,
            {0, 0, 1, 1, 0}},
        {"a command over both joins them", {bar, panel, {100, 50, 300, 200}}, 8, {0, 0, 0}},
        {"islands whose rectangles meet are joined, also once a join has grown one",
            {{0, 0, 10, 10}, {30, 0, 10, 10}, {5, 5, 20, 2}, {24, 20, 8, 4}, {20, 9, 2, 20}}, 8, {0, 0, 0, 0, 0}},
        {"a later command can join two earlier islands, which keep the first one's number",
            {{50, 0, 10, 10}, {0, 0, 10, 10}, {200, 0, 10, 10}, {5, 5, 50, 2}}, 8, {0, 0, 1, 0}},
        {"a command that touches nothing goes with the one before", {{}, bar, {}, panel, {}}, 8, {0, 0, 0, 1, 1}},
        {"past the maximum, the last island takes the rest",
            {{0, 0, 5, 5}, {10, 0, 5, 5}, {20, 0, 5, 5}, {30, 0, 5, 5}}, 2, {0, 1, 1, 1}},
        {"nothing to draw is one island", {{}, {}}, 8, {0, 0}},
    };
    // The result and the working storage are reused for all cases, so anything left from a longer
    // case before would show up.
    std::vector<std::size_t> islandOf;
    IslandStorage storage;
    for (const Case& c : cases) {
        const std::size_t count = FindIslands(c.bounds, c.maximum, islandOf, storage);
        EXPECT_EQ(islandOf, c.islands) << c.what;
        EXPECT_EQ(count, c.islands.empty() ? 1 : *std::max_element(c.islands.begin(), c.islands.end()) + 1) << c.what;
    }
}

TEST(LayerPixels, PixelsComeBackInStraightAlpha)
{
    // Opaque; white at half alpha blended over nothing; nothing at all.
    std::vector<std::uint32_t> pixels{Argb(255, 1, 2, 3), Argb(128, 128, 128, 128), Argb(0, 9, 9, 9)};
    // Works in place by dividing each colour by its alpha: 128 * 255 / 128 = 255. With alpha 0
    // there is nothing to divide by, and the whole pixel becomes 0 whatever colour it held.
    ToStraightAlpha(pixels);
    EXPECT_EQ(pixels[0], Argb(255, 1, 2, 3));
    EXPECT_EQ(pixels[1], Argb(128, 255, 255, 255));
    EXPECT_EQ(pixels[2], 0U) << "nothing at all";
}

} // namespace
