#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Engine::Detail {

// A corner of a polygon on its way to the screen: the position in the camera's view space (the camera
// at the origin looking down -z), texture coordinates with the material's offset and scale applied, and
// the colour. Everything is linear in view space, so cutting a polygon interpolates all of it exactly.
struct ClipVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

using Polygon = std::vector<ClipVertex>;

[[nodiscard]] ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) noexcept;

// The cuts below, done in polygons it keeps: once they have grown to the largest piece of a frame, a
// frame's clipping asks nothing more of the heap. What a call returns stays valid until the next call
// of the same operation.
class PolygonClipper final {
public:
    // The part of a convex polygon in front of the plane z = -nearDistance (towards -z), then within
    // `guard` times the view's width and height around its centre, given the projection's focal
    // lengths. SDL's software renderer works in fixed point and goes wrong on coordinates far off the
    // surface, which a corner just past the near plane can reach; the band keeps every projected corner
    // near the screen. Empty when nothing is left.
    [[nodiscard]] const Polygon& ClipNearAndGuardBand(const Polygon& polygon, float nearDistance, float focalX,
        float focalY, float guard);
    [[nodiscard]] const Polygon& ClipNear(const Polygon& polygon, float nearDistance);
    [[nodiscard]] const Polygon& ClipToGuardBand(const Polygon& polygon, float focalX, float focalY, float guard);

    // SDL takes texture coordinates in 0 … 1 only. Cuts a convex polygon along the lines where u or v
    // is a whole number, so each piece lies within one copy of the texture, and brings each piece's
    // coordinates into 0 … 1: with `repeat`, by shifting the piece by whole copies (the texture tiles);
    // without, by clamping (the edge pixels stretch outwards). A polygon that would need more than
    // `maxTilesPerAxis` copies along an axis is clamped instead of cut, to bound the work.
    [[nodiscard]] std::span<const Polygon> SplitByTextureTiles(const Polygon& polygon, bool repeat,
        int maxTilesPerAxis = 64);

private:
    Polygon& AddPiece();
    // Keeps the part of `polygon` where value(vertex) >= limit (keepAbove) or <= limit, in place.
    template <typename Value>
    void Keep(Polygon& polygon, Value value, float limit, bool keepAbove);

    std::vector<Polygon> _pieces;
    std::size_t _pieceCount = 0;
    Polygon _clipped;
    Polygon _column;
    Polygon _scratch;
};

// The same cuts, each into a new polygon.
[[nodiscard]] Polygon ClipNear(const Polygon& polygon, float nearDistance);
[[nodiscard]] Polygon ClipToGuardBand(const Polygon& polygon, float focalX, float focalY, float guard);
void SplitByTextureTiles(const Polygon& polygon, bool repeat, std::vector<Polygon>& pieces, int maxTilesPerAxis = 64);

} // namespace Engine::Detail
