#include "engine/render/GeometryClipping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Engine;
using namespace Engine::Detail;

// A unit square in view space at distance 5, its texture coordinates shifted and stretched.
Polygon Square(Vector2 uvMin, Vector2 uvMax)
{
    return {
        ClipVertex{Vector3(0, 0, -5), uvMin, Color::white},
        ClipVertex{Vector3(1, 0, -5), Vector2(uvMax.x, uvMin.y), Color::white},
        ClipVertex{Vector3(1, 1, -5), uvMax, Color::white},
        ClipVertex{Vector3(0, 1, -5), Vector2(uvMin.x, uvMax.y), Color::red},
    };
}

float Area(const Polygon& polygon)
{
    float twice = 0.0F;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector3& a = polygon[i].position;
        const Vector3& b = polygon[(i + 1) % polygon.size()].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5F;
}

float TotalArea(const std::vector<Polygon>& pieces)
{
    float total = 0.0F;
    for (const Polygon& piece : pieces) {
        total += Area(piece);
    }
    return total;
}

bool AllInUnitRange(const std::vector<Polygon>& pieces)
{
    return std::all_of(pieces.begin(), pieces.end(), [](const Polygon& piece) {
        return std::all_of(piece.begin(), piece.end(),
            [](const ClipVertex& v) { return v.uv.x >= 0.0F && v.uv.x <= 1.0F && v.uv.y >= 0.0F && v.uv.y <= 1.0F; });
    });
}

struct TileCase {
    Vector2 uvMin;
    Vector2 uvMax;
    bool repeat;
    std::size_t pieces;
};

class TileSplitTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(TileSplitTest, CutsAlongTextureEdgesAndCoversThePolygonOnce)
{
    const TileCase& c = GetParam();
    std::vector<Polygon> pieces;
    SplitByTextureTiles(Square(c.uvMin, c.uvMax), c.repeat, pieces);
    EXPECT_EQ(pieces.size(), c.pieces);
    EXPECT_NEAR(TotalArea(pieces), 1.0F, 1e-4F);
    EXPECT_TRUE(AllInUnitRange(pieces));
}

INSTANTIATE_TEST_SUITE_P(Cases, TileSplitTest,
    ::testing::Values(TileCase{{0.0F, 0.0F}, {1.0F, 1.0F}, true, 1}, // within one copy: untouched
        TileCase{{0.25F, 0.0F}, {1.25F, 1.0F}, true, 2}, // a scrolled offset crosses one edge
        TileCase{{0.5F, 0.5F}, {2.5F, 1.5F}, true, 6}, // three columns, two rows
        TileCase{{0.0F, 0.0F}, {2.0F, 1.0F}, true, 2}, // ends on an edge: no sliver
        TileCase{{-1.0F, 0.0F}, {2.0F, 1.0F}, false, 3}, // clamped: left, inside, right
        TileCase{{0.5F, 0.0F}, {8.5F, 1.0F}, false, 2})); // clamped needs no cut per copy

TEST(TileSplit, RepeatingShiftsEachPieceIntoTheFirstCopy)
{
    std::vector<Polygon> pieces;
    SplitByTextureTiles(Square(Vector2(0.5F, 0.0F), Vector2(1.5F, 1.0F)), true, pieces);
    ASSERT_EQ(pieces.size(), 2U);
    // The cut at u = 1 sits at x = 0.5; beyond it the texture starts again at u = 0.
    for (const Polygon& piece : pieces) {
        for (const ClipVertex& vertex : piece) {
            if (vertex.position.x > 0.5F + 1e-4F) {
                EXPECT_NEAR(vertex.uv.x, vertex.position.x - 0.5F, 1e-4F);
            } else if (vertex.position.x < 0.5F - 1e-4F) {
                EXPECT_NEAR(vertex.uv.x, vertex.position.x + 0.5F, 1e-4F);
            }
        }
    }
}

TEST(TileSplit, ClampingStretchesTheEdge)
{
    std::vector<Polygon> pieces;
    SplitByTextureTiles(Square(Vector2(1.5F, 0.0F), Vector2(2.5F, 1.0F)), false, pieces);
    ASSERT_EQ(pieces.size(), 1U);
    for (const ClipVertex& vertex : pieces[0]) {
        EXPECT_FLOAT_EQ(vertex.uv.x, 1.0F);
    }
}

TEST(TileSplit, HugeRangesAreClampedInsteadOfCutWithoutEnd)
{
    std::vector<Polygon> pieces;
    SplitByTextureTiles(Square(Vector2(0.0F, 0.0F), Vector2(1e6F, 1.0F)), true, pieces);
    EXPECT_EQ(pieces.size(), 1U);
    EXPECT_TRUE(AllInUnitRange(pieces));
}

TEST(NearClip, KeepsThePartInFrontAndInterpolatesAttributes)
{
    // A strip from 1 to 9 units in front of the camera, near plane at 3: a quarter is cut away.
    const Polygon strip{
        ClipVertex{Vector3(0, 0, -1), Vector2(0, 0), Color::black},
        ClipVertex{Vector3(0, 0, -9), Vector2(0, 1), Color::white},
        ClipVertex{Vector3(1, 0, -9), Vector2(1, 1), Color::white},
        ClipVertex{Vector3(1, 0, -1), Vector2(1, 0), Color::black},
    };
    const Polygon clipped = ClipNear(strip, 3.0F);
    ASSERT_EQ(clipped.size(), 4U);
    for (const ClipVertex& vertex : clipped) {
        EXPECT_GE(-vertex.position.z, 3.0F - 1e-5F);
        if (-vertex.position.z < 3.0F + 1e-5F) {
            EXPECT_NEAR(vertex.uv.y, 0.25F, 1e-5F);
            EXPECT_NEAR(vertex.color.r, 0.25F, 1e-5F);
        }
    }
    EXPECT_TRUE(ClipNear(strip, 10.0F).empty());
    EXPECT_EQ(ClipNear(strip, 0.5F).size(), 4U);
}

} // namespace

namespace {

TEST(GuardBand, KeepsProjectedCornersNearTheScreen)
{
    using namespace Engine;
    using namespace Engine::Detail;
    // A floor reaching far to the side just in front of the camera: projected, its corners would land
    // hundreds of screen widths away.
    const Polygon floor{
        ClipVertex{Vector3(-500, -1, -0.5F), Vector2(0, 0), Color::white},
        ClipVertex{Vector3(500, -1, -0.5F), Vector2(1, 0), Color::white},
        ClipVertex{Vector3(500, -1, -50), Vector2(1, 1), Color::white},
        ClipVertex{Vector3(-500, -1, -50), Vector2(0, 1), Color::white},
    };
    const Polygon clipped = ClipToGuardBand(floor, 1.0F, 1.0F, 2.0F);
    ASSERT_GE(clipped.size(), 3U);
    for (const ClipVertex& vertex : clipped) {
        EXPECT_LE(std::abs(vertex.position.x / -vertex.position.z), 2.0F + 1e-4F);
        EXPECT_LE(std::abs(vertex.position.y / -vertex.position.z), 2.0F + 1e-4F);
    }
    // Something already within the band is left alone.
    EXPECT_EQ(ClipToGuardBand(Polygon{ClipVertex{Vector3(0, 0, -5), {}, {}}, ClipVertex{Vector3(1, 0, -5), {}, {}},
                                  ClipVertex{Vector3(0, 1, -5), {}, {}}},
                  1.0F, 1.0F, 2.0F)
                  .size(),
        3U);
}

} // namespace
