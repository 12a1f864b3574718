#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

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

// The part of a convex polygon in front of the plane z = -nearDistance (towards -z). Empty when none.
[[nodiscard]] Polygon ClipNear(const Polygon& polygon, float nearDistance);

// The part of a polygon (already in front of the near plane) within `guard` times the view's width and
// height around its centre, given the projection's focal lengths. SDL's software renderer works in
// fixed point and goes wrong on coordinates far off the surface, which a corner just past the near
// plane can reach; this keeps every projected corner within a band around the screen.
[[nodiscard]] Polygon ClipToGuardBand(const Polygon& polygon, float focalX, float focalY, float guard);

// SDL takes texture coordinates in 0 … 1 only. Cuts a convex polygon along the lines where u or v is
// a whole number, so each piece lies within one copy of the texture, and brings each piece's
// coordinates into 0 … 1: with `repeat`, by shifting the piece by whole copies (the texture tiles);
// without, by clamping (the edge pixels stretch outwards). A polygon that would need more than
// `maxTilesPerAxis` copies along an axis is clamped instead of cut, to bound the work.
void SplitByTextureTiles(const Polygon& polygon, bool repeat, std::vector<Polygon>& pieces, int maxTilesPerAxis = 64);

} // namespace Engine::Detail
