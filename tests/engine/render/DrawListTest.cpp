/*
 * Checks the list of draws a frame is made of: when two commands count as the same picture, which
 * pixels a command may touch, and which input is refused. Each Add that is given something to draw
 * becomes one command, addressed by its position in the list. The tests build small quads and
 * compare the commands or their bounds.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace Engine;

// Corners come in the order top-left, top-right, bottom-left, bottom-right, which the index list
// relies on.
std::vector<DrawVertex> Quad(float left, float top, float right, float bottom, Color32 color = {255, 255, 255, 255})
{
    return {DrawVertex{{left, top}, color, {0, 0}}, DrawVertex{{right, top}, color, {1, 0}},
        DrawVertex{{left, bottom}, color, {0, 1}}, DrawVertex{{right, bottom}, color, {1, 1}}};
}

// Two triangles that share the diagonal from top-right to bottom-left and together cover the quad
// once.
const std::array<int, 6> QuadIndices{0, 1, 2, 1, 3, 2};

// Each case fills a fresh list with one draw and compares it with the base. The comparison is
// exact, so even a tiny move or one step of alpha makes a difference.
TEST(DrawList, ACommandIsTheSameOnlyWhenEverythingThatReachesAPixelIs)
{
    const auto texture = std::make_shared<Texture2D>(4, 4, "t");
    const auto other = std::make_shared<Texture2D>(4, 4, "u");
    DrawList base;
    base.Add(texture, Quad(10, 10, 20, 20), QuadIndices, std::nullopt);
    struct Case {
        const char* what;
        std::function<void(DrawList&)> make;
        bool same;
    };
    const Case cases[] = {
        {"the same draw", [&](DrawList& l) { l.Add(texture, Quad(10, 10, 20, 20), QuadIndices, std::nullopt); }, true},
        {"moved by a ten-thousandth of a pixel",
            [&](DrawList& l) { l.Add(texture, Quad(10.0001F, 10, 20, 20), QuadIndices, std::nullopt); }, false},
        {"another colour",
            [&](DrawList& l) {
                l.Add(texture, Quad(10, 10, 20, 20, {255, 255, 255, 254}), QuadIndices, std::nullopt);
            },
            false},
        {"another texture", [&](DrawList& l) { l.Add(other, Quad(10, 10, 20, 20), QuadIndices, std::nullopt); }, false},
        {"no texture", [&](DrawList& l) { l.Add(nullptr, Quad(10, 10, 20, 20), QuadIndices, std::nullopt); }, false},
        {"a clip",
            [&](DrawList& l) {
                l.Add(texture, Quad(10, 10, 20, 20), QuadIndices, PixelRect{0, 0, 5, 5});
            },
            false},
        {"the triangles in another order",
            [&](DrawList& l) {
                l.Add(texture, Quad(10, 10, 20, 20), std::array<int, 6>{1, 3, 2, 0, 1, 2}, std::nullopt);
            },
            false},
    };
    for (const Case& c : cases) {
        DrawList list;
        c.make(list);
        EXPECT_EQ(base.SameCommand(0, list, 0), c.same) << c.what;
    }
    // Changed pixels are another picture, though the texture is the same object.
    DrawList before;
    before.Add(texture, Quad(10, 10, 20, 20), QuadIndices, std::nullopt);
    // Both lists hold the same texture pointer, so a command has to remember the state the texture
    // had when it was added; comparing pointers would call these two the same.
    texture->SetPixel(0, 0, Color32(1, 2, 3, 4));
    DrawList after;
    after.Add(texture, Quad(10, 10, 20, 20), QuadIndices, std::nullopt);
    EXPECT_FALSE(before.SameCommand(0, after, 0));
}

TEST(DrawList, BoundsHoldEveryPixelATriangleCanTouchAndNoMoreThanItsClip)
{
    DrawList list;
    list.Add(nullptr, Quad(10.2F, 5.5F, 20.7F, 9.0F), QuadIndices, std::nullopt);
    list.Add(nullptr, Quad(10, 10, 20, 20), QuadIndices, PixelRect{15, 0, 100, 12});
    list.Add(nullptr, Quad(10, 10, 20, 20), QuadIndices, PixelRect{30, 30, 5, 5});
    // Bounds are rounded out to whole pixels with one more on each side: 10.2 to 20.7 becomes 9 to
    // 22, a width of 13, and 5.5 to 9 becomes 4 to 10, a height of 6.
    EXPECT_EQ(list.Bounds(list.Command(0)), (PixelRect{9, 4, 13, 6}));
    // Without the clip this would be 9 to 21 on both axes. The clip starts at x = 15 and ends at y
    // = 12, which leaves 6 by 3.
    EXPECT_EQ(list.Bounds(list.Command(1)), (PixelRect{15, 9, 6, 3}));
    EXPECT_TRUE(list.Bounds(list.Command(2)).Empty());
    // The command clipped away entirely still counts: three quads of two triangles and four
    // vertices.
    EXPECT_EQ(list.TriangleCount(), 6U);
    EXPECT_EQ(list.VertexCount(), 12U);
}

TEST(DrawList, RefusesIndicesThatNameNoVertexAndLeavesOutEmptyDraws)
{
    DrawList list;
    // Four vertices make 3 the highest index. The next two calls try a negative index and a count
    // that isn't a multiple of three.
    EXPECT_THROW(list.Add(nullptr, Quad(0, 0, 1, 1), std::array<int, 3>{0, 1, 4}, std::nullopt), std::out_of_range);
    EXPECT_THROW(list.Add(nullptr, Quad(0, 0, 1, 1), std::array<int, 3>{0, -1, 2}, std::nullopt), std::out_of_range);
    EXPECT_THROW(list.Add(nullptr, Quad(0, 0, 1, 1), std::array<int, 2>{0, 1}, std::nullopt), std::invalid_argument);
    list.Add(nullptr, {}, {}, std::nullopt);
    // This also shows that the refused draws above left nothing behind in the list.
    EXPECT_TRUE(list.Empty());
}

} // namespace
