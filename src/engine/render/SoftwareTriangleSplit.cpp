#include "engine/render/SoftwareTriangleSplit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The rasteriser keeps positions in half pixels, so its cross product of two edges is four times the
// one in pixels; the product with a texel coordinate must stay below 2^31. A quarter of that leaves
// room for rounding and for the corners it moves onto its grid.
constexpr double FixedPointArea = 4.0;
constexpr double ProductBudget = 536870912.0; // 2^29
// Each level quarters a triangle's area; a full screen from a 16384-pixel texture needs four.
constexpr int MaximumLevels = 5;

double Product(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int textureWidth,
    int textureHeight) noexcept
{
    const double cross = std::abs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y)
        - static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double texel = 1.0;
    for (const SDL_Vertex* corner : {&a, &b, &c}) {
        texel = std::max({texel, std::abs(static_cast<double>(corner->tex_coord.x) * textureWidth),
            std::abs(static_cast<double>(corner->tex_coord.y) * textureHeight)});
    }
    return cross * FixedPointArea * texel;
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) noexcept
{
    const auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + y + 1) / 2); };
    return SDL_Vertex{SDL_FPoint{(a.position.x + b.position.x) * 0.5F, (a.position.y + b.position.y) * 0.5F},
        SDL_Color{mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
            mix(a.color.a, b.color.a)},
        SDL_FPoint{(a.tex_coord.x + b.tex_coord.x) * 0.5F, (a.tex_coord.y + b.tex_coord.y) * 0.5F}};
}

void Append(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int levels,
    std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices)
{
    if (levels == 0) {
        const auto first = static_cast<int>(outVertices.size());
        outVertices.push_back(a);
        outVertices.push_back(b);
        outVertices.push_back(c);
        outIndices.push_back(first);
        outIndices.push_back(first + 1);
        outIndices.push_back(first + 2);
        return;
    }
    // Four halves of the sides: the same winding, a quarter of the area each. A midpoint is the same
    // whichever side computes it, so neighbours cut as deep meet without gaps.
    const SDL_Vertex ab = Midpoint(a, b);
    const SDL_Vertex bc = Midpoint(b, c);
    const SDL_Vertex ca = Midpoint(c, a);
    Append(a, ab, ca, levels - 1, outVertices, outIndices);
    Append(ab, b, bc, levels - 1, outVertices, outIndices);
    Append(ca, bc, c, levels - 1, outVertices, outIndices);
    Append(ab, bc, ca, levels - 1, outVertices, outIndices);
}

} // namespace

bool FitsSoftwareRasterizer(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int textureWidth,
    int textureHeight) noexcept
{
    return Product(a, b, c, textureWidth, textureHeight) < ProductBudget;
}

void SplitForSoftwareRasterizer(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int textureWidth,
    int textureHeight, std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices)
{
    const auto at = [&](std::size_t k) -> const SDL_Vertex& { return vertices[static_cast<std::size_t>(indices[k])]; };
    // One depth for the whole batch: its triangles share edges, and a side cut on one triangle but not
    // on its neighbour would leave a crack of unpainted pixels along it.
    double largest = 0.0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        largest = std::max(largest, Product(at(i), at(i + 1), at(i + 2), textureWidth, textureHeight));
    }
    int levels = 0;
    while (levels < MaximumLevels && largest >= ProductBudget) {
        largest /= 4.0;
        ++levels;
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Append(at(i), at(i + 1), at(i + 2), levels, outVertices, outIndices);
    }
}

} // namespace Engine
