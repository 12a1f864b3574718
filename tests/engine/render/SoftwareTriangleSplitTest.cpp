/*
 * Checks that triangles are cut small enough for SDL's software rasteriser without changing the
 * picture they paint. The first two tests call SplitForSoftwareRasterizer directly and examine the
 * vertices and indices it fills in: fit, covered area, texture coordinates, and corners shared
 * across a common side. The last sends the same stretched rectangle through the software back end
 * and reads the pixels back, so it also covers the path from DrawGeometry to the finished image.
 */
#include "engine/render/SoftwareTriangleSplit.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

using namespace Engine;

SDL_Vertex Corner(float x, float y, float u, float v)
{
    return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{255, 255, 255, 255}, SDL_FPoint{u, v}};
}

// Half the absolute cross product of two sides, so the winding does not matter. Pieces that
// overlap add up instead of cancelling, which lets a sum of areas reveal double cover as well as
// gaps.
double Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c)
{
    return std::abs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y)
               - static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x))
        / 2.0;
}

// A screen-filling rectangle drawn from a small region of a large texture: the stretched centre of a
// sliced panel from the sprite atlas, the case that overflowed SDL's rasteriser.
struct Quad {
    // On a 2048 texture, u from 0.0225 to 0.042 is texels 46 to 86: about 40 texels stretched over
    // 672.8 pixels.
    std::vector<SDL_Vertex> vertices{Corner(23.6F, 59.6F, 0.0225F, 0.585F), Corner(696.4F, 59.6F, 0.042F, 0.585F),
        Corner(696.4F, 725.5F, 0.042F, 0.605F), Corner(23.6F, 725.5F, 0.0225F, 0.605F)};
    std::vector<int> indices{0, 1, 2, 2, 3, 0};
};

TEST(SoftwareTriangleSplit, LargeTrianglesFromLargeTexturesAreCutIntoOnesThatFitWithTheSamePicture)
{
    struct Case {
        const char* name;
        int textureSide;
        bool cut;
    };
    for (const Case& c : {Case{"a small texture", 128, false}, Case{"the atlas", 2048, true},
             Case{"the largest texture", 16384, true}}) {
        SCOPED_TRACE(c.name);
        const Quad quad;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        SplitForSoftwareRasterizer(quad.vertices, quad.indices, c.textureSide, c.textureSide, vertices, indices);
        // Must hold before the loop, which reads three indices at a time.
        ASSERT_EQ(indices.size() % 3, 0U);
        EXPECT_EQ(indices.size() > quad.indices.size(), c.cut);
        double area = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const SDL_Vertex& a = vertices[static_cast<std::size_t>(indices[i])];
            const SDL_Vertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
            const SDL_Vertex& d = vertices[static_cast<std::size_t>(indices[i + 2])];
            EXPECT_TRUE(FitsSoftwareRasterizer(a, b, d, c.textureSide, c.textureSide)) << "triangle " << i / 3;
            area += Area(a, b, d);
        }
        // The whole is about 448,017.5 square pixels; the tolerance of 1 absorbs float rounding
        // over many pieces.
        EXPECT_NEAR(area, 672.8 * 665.9, 1.0) << "the pieces cover the rectangle once";
        // The texture coordinates stay the rectangle's affine map of the position.
        for (const SDL_Vertex& v : vertices) {
            // Halfway across, at x = 360, u must be 0.0225 + 0.5 × 0.0195 = 0.03225.
            const float u = 0.0225F + (v.position.x - 23.6F) / 672.8F * (0.042F - 0.0225F);
            const float w = 0.585F + (v.position.y - 59.6F) / 665.9F * (0.605F - 0.585F);
            EXPECT_NEAR(v.tex_coord.x, u, 1e-5F);
            EXPECT_NEAR(v.tex_coord.y, w, 1e-5F);
        }
    }
}

TEST(SoftwareTriangleSplit, TrianglesOfOneBatchAreCutAlikeSoSharedSidesLeaveNoCrack)
{
    // The second triangle alone would fit uncut (its corners have small texel coordinates) while the
    // first needs cutting; cut less, the corners along their shared diagonal would not meet.
    std::vector<SDL_Vertex> corners{Corner(0, 0, 0.0F, 0.0F), Corner(700, 0, 0.9F, 0.0F), Corner(700, 700, 0.1F, 0.1F),
        Corner(0, 700, 0.0F, 0.1F)};
    // Proves the premise: on its own this triangle needs no cut, so any cut it gets comes from
    // sharing a batch with the first.
    ASSERT_TRUE(FitsSoftwareRasterizer(corners[2], corners[3], corners[0], 2048, 2048));
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SplitForSoftwareRasterizer(corners, std::vector<int>{0, 1, 2, 2, 3, 0}, 2048, 2048, vertices, indices);
    ASSERT_GT(indices.size(), 6U);
    std::map<std::pair<float, float>, int> onDiagonal;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(indices[i])];
        if (v.position.x == v.position.y) {
            // Bit 1 marks a corner used in the first half of the output, bit 2 one used in the
            // second, so 3 means both. The halves stand for the two input triangles as long as
            // both give equally many pieces, in input order. The map compares floats exactly, so
            // both sides must compute identical positions.
            onDiagonal[{v.position.x, v.position.y}] |= i < indices.size() / 2 ? 1 : 2;
        }
    }
    for (const auto& [point, sides] : onDiagonal) {
        EXPECT_EQ(sides, 3) << "a corner at " << point.first << " on one side of the diagonal only";
    }
}

TEST(SoftwareTriangleSplit, TheSoftwareBackEndPaintsAStretchedPictureFromALargeTexture)
{
    // Before the cut this read outside the texture and crashed.
    auto backend = SdlRenderBackend::CreateSoftware(720, 1280);
    auto texture = std::make_shared<Texture2D>(2048, 2048, "atlas");
    std::vector<Color32> white(static_cast<std::size_t>(2048) * 2048, Color32(255, 255, 255, 255));
    texture->SetPixels(white);
    backend->Clear(Color(0.0F, 0.0F, 0.0F, 1.0F));
    const Quad quad;
    std::vector<DrawVertex> vertices;
    for (const SDL_Vertex& v : quad.vertices) {
        vertices.push_back(DrawVertex{Vector2(v.position.x, v.position.y), Color32(255, 255, 255, 255),
            Vector2(v.tex_coord.x, v.tex_coord.y)});
    }
    backend->DrawGeometry(texture.get(), vertices, quad.indices);
    backend->Present();
    const auto image = backend->ReadPixels();
    ASSERT_TRUE(image.has_value());
    int unpainted = 0;
    // The rectangle spans x 23.6 to 696.4 and y 59.6 to 725.5. The loops stay more than a pixel
    // inside, so partly covered edge pixels do not count as holes.
    for (int y = 61; y < 724; ++y) {
        for (int x = 25; x < 695; ++x) {
            // White is painted on black, so the red channel alone tells painted from unpainted.
            unpainted += image->At(x, y).r < 250 ? 1 : 0;
        }
    }
    EXPECT_EQ(unpainted, 0) << "cracks or holes inside the rectangle";
    EXPECT_LT(image->At(10, 10).r, 5) << "nothing outside it";
}

} // namespace
