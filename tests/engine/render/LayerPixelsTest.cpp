#include "engine/render/LayerPixels.h"

#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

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

TEST(LayerPixels, OnlyAFlatFillOfAWholeRectangleUnderEverythingElseIsABase)
{
    const std::array<int, 6> diagonal{0, 1, 2, 1, 3, 2};
    const auto texture = std::make_shared<Texture2D>(2, 2);
    struct Case {
        const char* what;
        std::shared_ptr<const Texture2D> texture;
        std::vector<DrawVertex> vertices;
        std::array<int, 6> indices;
        PixelRect above; // the bounds of a draw above it
        bool base;
    };
    std::vector<DrawVertex> twoColours = Rectangle(0, 0, 100, 50);
    twoColours[3].color = Color32(20, 13, 31, 157);
    const Case cases[] = {
        {"a dimmed backdrop", nullptr, Rectangle(0, 0, 100, 50), diagonal, {10, 10, 20, 20}, true},
        {"a textured rectangle", texture, Rectangle(0, 0, 100, 50), diagonal, {10, 10, 20, 20}, false},
        {"two colours", nullptr, twoColours, diagonal, {10, 10, 20, 20}, false},
        {"an opaque fill", nullptr, Rectangle(0, 0, 100, 50, Color32(1, 2, 3, 255)), diagonal, {10, 10, 20, 20}, false},
        {"sides between pixels", nullptr, Rectangle(0, 0, 100.5F, 50), diagonal, {10, 10, 20, 20}, false},
        {"triangles that overlap and leave a gap", nullptr, Rectangle(0, 0, 100, 50),
            std::array<int, 6>{0, 1, 2, 0, 1, 3}, {10, 10, 20, 20}, false},
        {"a draw above that reaches out of it", nullptr, Rectangle(0, 0, 100, 50), diagonal, {90, 10, 20, 20}, false},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Add(c.texture, c.vertices, c.indices, std::nullopt);
        list.Add(nullptr, Rectangle(20, 20, 21, 21), diagonal, std::nullopt);
        const std::array<PixelRect, 2> bounds{list.Bounds(list.Command(0)), c.above};
        const std::optional<BaseFill> base = FindBaseFill(list, 0, bounds);
        EXPECT_EQ(base.has_value(), c.base) << c.what;
        if (base && c.base) {
            EXPECT_EQ(base->rect, (PixelRect{0, 0, 100, 50})) << c.what;
            EXPECT_EQ(base->color, Dim) << c.what;
        }
    }
}

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (a << 24U) | (r << 16U) | (g << 8U) | b;
}

TEST(LayerPixels, PixelsComeBackInStraightAlpha)
{
    // Opaque; white at half alpha blended over nothing; nothing at all.
    std::vector<std::uint32_t> pixels{Argb(255, 1, 2, 3), Argb(128, 128, 128, 128), Argb(0, 9, 9, 9)};
    ToStraightAlpha(pixels);
    EXPECT_EQ(pixels[0], Argb(255, 1, 2, 3));
    EXPECT_EQ(pixels[1], Argb(128, 255, 255, 255));
    EXPECT_EQ(pixels[2], 0U) << "nothing at all";
}

} // namespace
