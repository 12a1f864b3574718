#pragma once

#include <span>
#include <vector>

struct SDL_Vertex;

namespace Engine {

// SDL's software rasteriser (as shipped in 2.26) multiplies a triangle's area, in its fixed-point
// units, by the texel coordinates of a corner in 32-bit integers. A large triangle drawn from a large
// texture, such as a stretched panel from the sprite atlas, overflows there and reads outside the
// texture. This cuts such triangles into smaller ones with the same picture: positions, colours and
// texture coordinates are interpolated linearly, as the rasteriser does across the whole triangle.
//
// Appends the triangles of `indices` (three per triangle) to `outVertices`/`outIndices`, all cut as
// deep as the largest one needs for a texture of the given size.
void SplitForSoftwareRasterizer(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int textureWidth,
    int textureHeight, std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices);

// Whether a triangle stays inside the rasteriser's integer range for a texture of the given size.
[[nodiscard]] bool FitsSoftwareRasterizer(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
    int textureWidth, int textureHeight) noexcept;

} // namespace Engine
