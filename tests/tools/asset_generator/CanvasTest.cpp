/*
 * Draws simple shapes on small canvases and checks the pixels against values worked out from
 * geometry, or against a second drawing that should match. Each test builds its own canvas, so no
 * state passes between them. Transform and opacity are set before the drawing call they should
 * affect. Most checks read alpha or colour through At; the export test reads the bytes of ToRgba8
 * instead.
 */
#include "asset_generator/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using namespace Tools::AssetGenerator;

constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};

// Adds up coverage in pixels: with an opaque colour a fully covered pixel counts 1 and a
// half-covered one 0.5, so the sum can be compared with a shape's area.
float TotalAlpha(const Canvas& canvas)
{
    float sum = 0.0f;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            sum += canvas.At(x, y).a;
        }
    }
    return sum;
}

TEST(CanvasTest, StraightEdgeCoversTheFractionOfThePixelInside)
{
    // Pixel centres sit at x + 0.5; an edge at 10.25 leaves a quarter of column 10 inside.
    struct Case {
        float edge;
        float column9;
        float column10;
        float column11;
    };
    // Column n spans n to n + 1, so the inside share is the edge minus n, held between 0 and 1. An
    // edge at 9.6 gives column 9 a share of 0.6 and leaves column 10 empty.
    for (const Case& c : {Case{10.25f, 1.0f, 0.25f, 0.0f}, Case{10.5f, 1.0f, 0.5f, 0.0f}, Case{11.0f, 1.0f, 1.0f, 0.0f},
             Case{10.9f, 1.0f, 0.9f, 0.0f}, Case{9.6f, 0.6f, 0.0f, 0.0f}}) {
        // 32 pixels across 32 units makes one unit one pixel, so the edge positions read directly
        // as columns.
        Canvas canvas(32, 4, 32.0f);
        canvas.Fill(HalfPlane({c.edge, 0.0f}, {1.0f, 0.0f}), Red);
        EXPECT_NEAR(canvas.At(9, 1).a, c.column9, 1e-4f) << "edge " << c.edge;
        EXPECT_NEAR(canvas.At(10, 1).a, c.column10, 1e-4f) << "edge " << c.edge;
        EXPECT_NEAR(canvas.At(11, 1).a, c.column11, 1e-4f) << "edge " << c.edge;
    }
}

TEST(CanvasTest, CircleCoversItsAreaWithASoftRim)
{
    Canvas canvas(64, 64, 64.0f);
    const float radius = 12.3f;
    canvas.Fill(Circle({32.0f, 31.0f}, radius), Red);
    // The area is about 475.3 pixels, so the 0.5% tolerance allows an error of roughly 2.4 pixels
    // over the whole rim.
    EXPECT_NEAR(TotalAlpha(canvas), Pi * radius * radius, Pi * radius * radius * 0.005f);
    EXPECT_FLOAT_EQ(canvas.At(32, 31).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(2, 2).a, 0.0f);
    int partial = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float a = canvas.At(x, y).a;
            if (a > 0.02f && a < 0.98f) {
                ++partial;
            }
        }
    }
    // Anti-aliasing touches about one pixel per unit of perimeter: neither a hard edge nor a blur.
    const float perimeter = 2.0f * Pi * radius;
    // The perimeter is about 77.3, so between 47 and 108 partly covered pixels pass.
    EXPECT_GT(partial, perimeter * 0.6f);
    EXPECT_LT(partial, perimeter * 1.4f);
}

TEST(CanvasTest, CoverageDoesNotDependOnResolution)
{
    auto fraction = [](int size) {
        Canvas canvas(size, size, 100.0f);
        canvas.Fill(Star({50.0f, 50.0f}, 40.0f, 18.0f, 5), Red);
        // Dividing by the pixel count turns the sum into a share of the canvas, which is
        // comparable between 64 and 256 pixels because both span the same 100 units.
        return TotalAlpha(canvas) / static_cast<float>(size * size);
    };
    EXPECT_NEAR(fraction(64), fraction(256), 0.004f);
}

TEST(CanvasTest, TransformPlacesShapesLikeMovingThem)
{
    Canvas moved(48, 48, 48.0f);
    moved.SetTransform(Affine::Translation({11.0f, 7.0f}));
    moved.Fill(Box({10.0f, 10.0f}, {6.0f, 3.0f}, 1.0f), Red);
    Canvas direct(48, 48, 48.0f);
    // The translation is added by hand here: 10 + 11 = 21 and 10 + 7 = 17.
    direct.Fill(Box({21.0f, 17.0f}, {6.0f, 3.0f}, 1.0f), Red);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            ASSERT_NEAR(moved.At(x, y).a, direct.At(x, y).a, 1e-4f) << x << "," << y;
        }
    }
}

TEST(CanvasTest, StyledShapeHasOutlineOutsideAndFillInside)
{
    Canvas canvas(64, 64, 64.0f);
    Style style = Style::Part(Red);
    style.outline = Color{0.0f, 0.0f, 1.0f, 1.0f};
    style.outlineWidth = 4.0f;
    // Shade and rim light would tint the fill, and the colour checks below expect pure red and
    // pure blue.
    style.shade = 0.0f;
    style.rimLight = 0.0f;
    canvas.Draw(Circle({32.0f, 32.0f}, 16.0f), style);
    const auto& centre = canvas.At(32, 32);
    EXPECT_FLOAT_EQ(centre.r, 1.0f);
    EXPECT_FLOAT_EQ(centre.b, 0.0f);
    // 2 units outside the fill edge, in the middle of the outline band.
    const auto& band = canvas.At(32 + 17, 32);
    EXPECT_NEAR(band.b, 1.0f, 1e-4f);
    EXPECT_NEAR(band.r, 0.0f, 1e-4f);
    // The outline ends at radius 16 + 4 = 20, and the centre of this pixel is about 22.5 from the
    // middle.
    EXPECT_FLOAT_EQ(canvas.At(32 + 22, 32).a, 0.0f);
}

TEST(CanvasTest, ShadingDarkensTheSideAwayFromTheLightAndLightsTheOther)
{
    Canvas canvas(100, 100, 100.0f);
    Style style = Style::Part(Color{0.8f, 0.8f, 0.8f, 1.0f});
    style.outlineWidth = 0.0f;
    canvas.Draw(Circle({50.0f, 50.0f}, 40.0f), style);
    const float centre = canvas.At(50, 50).r;
    EXPECT_FLOAT_EQ(centre, 0.8f) << "the middle keeps its colour";
    // Just inside the lower-right edge and just inside the upper-left edge.
    EXPECT_LT(canvas.At(70, 83).r, centre - 0.03f);
    EXPECT_GT(canvas.At(31, 16).r, centre + 0.02f);
    // Shading follows the canvas light, not the part: turning the part does not move the dark side.
    Canvas turned(100, 100, 100.0f);
    // A half turn about its own centre maps the circle onto itself, so a difference between the
    // canvases could only come from the shading.
    turned.SetTransform(Affine::About({50.0f, 50.0f}, Pi));
    turned.Draw(Circle({50.0f, 50.0f}, 40.0f), style);
    EXPECT_NEAR(turned.At(70, 83).r, canvas.At(70, 83).r, 1e-4f);
}

TEST(CanvasTest, ExportUnpremultipliesAndBleedsEdgeColour)
{
    Canvas canvas(16, 4, 16.0f);
    // The edge at 8.5 leaves column 8 with alpha 0.5, which exports as 128, and column 9 with
    // none.
    canvas.Fill(HalfPlane({8.5f, 0.0f}, {1.0f, 0.0f}), Red);
    const auto rgba = canvas.ToRgba8();
    auto at = [&](int x, int c) {
        // Reads row 1, four bytes to a pixel: at(8, 3) is byte (16 + 8) * 4 + 3 = 99.
        const int index = (1 * 16 + x) * 4 + c;
        return rgba[static_cast<std::size_t>(index)];
    };
    EXPECT_EQ(at(8, 0), 255) << "a half-covered pixel keeps its full colour";
    EXPECT_EQ(at(8, 3), 128);
    EXPECT_EQ(at(9, 3), 0);
    EXPECT_EQ(at(9, 0), 255) << "an invisible neighbour takes the edge colour, not black";
    EXPECT_EQ(at(15, 0), 0) << "far from any edge nothing is invented";
}

TEST(CanvasTest, OpacityScalesWhatIsDrawnAfterIt)
{
    Canvas canvas(8, 8, 8.0f);
    canvas.SetOpacity(0.25f);
    canvas.Fill(Box({4.0f, 4.0f}, {5.0f, 5.0f}), Red);
    EXPECT_NEAR(canvas.At(4, 4).a, 0.25f, 1e-5f);
}

TEST(CanvasTest, RejectsEmptyCanvasesAndPixelsOutside)
{
    EXPECT_THROW(Canvas(0, 10, 10.0f), std::invalid_argument);
    EXPECT_THROW(Canvas(10, 10, 0.0f), std::invalid_argument);
    Canvas canvas(4, 4, 4.0f);
    // Valid columns are 0 to 3, so 4 is the first one past the end. The cast marks the result as
    // dropped on purpose.
    EXPECT_THROW(static_cast<void>(canvas.At(4, 0)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(canvas.At(0, -1)), std::out_of_range);
}

} // namespace
