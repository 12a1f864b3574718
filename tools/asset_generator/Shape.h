#pragma once

#include "asset_generator/Geometry.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Tools::AssetGenerator {

// A signed-distance shape: negative inside, positive outside, zero on the edge, in drawing units.
// The primitives are exact distances; the combinations keep the sign exact and the distance a close
// bound, which is all the anti-aliasing and the outlines need near the edge.
class Shape final {
public:
    using Function = std::function<float(Vec2)>;

    Shape(Function distance, Bounds bounds) : _distance(std::move(distance)), _bounds(bounds) {}

    [[nodiscard]] float operator()(Vec2 p) const { return _distance(p); }
    // Every point with a distance <= 0 lies inside these bounds.
    [[nodiscard]] const Bounds& GetBounds() const noexcept { return _bounds; }

private:
    Function _distance;
    Bounds _bounds;
};

// Primitives.
[[nodiscard]] Shape Circle(Vec2 center, float radius);
[[nodiscard]] Shape Ellipse(Vec2 center, Vec2 radii);
// A box with optional round corners; the radius is clamped to the smaller half side.
[[nodiscard]] Shape Box(Vec2 center, Vec2 halfSize, float cornerRadius = 0.0f);
[[nodiscard]] Shape Capsule(Vec2 from, Vec2 to, float radius);
// Any simple polygon, convex or not, in either winding.
[[nodiscard]] Shape Polygon(std::vector<Vec2> points);
[[nodiscard]] Shape Triangle(Vec2 a, Vec2 b, Vec2 c);
[[nodiscard]] Shape Ring(Vec2 center, float radius, float thickness);
// A stroke along a circle from startAngle to endAngle (radians, clockwise on screen since y points down).
[[nodiscard]] Shape Arc(Vec2 center, float radius, float startAngle, float endAngle, float thickness);
// A star with `points` tips; rotation 0 puts one tip straight up.
[[nodiscard]] Shape Star(Vec2 center, float outerRadius, float innerRadius, int points, float rotation = 0.0f);
// A heart whose width is about `size` and whose point is at the bottom.
[[nodiscard]] Shape Heart(Vec2 center, float size);
// Everything on the side of the line that the normal points away from.
[[nodiscard]] Shape HalfPlane(Vec2 point, Vec2 outwardNormal);

// Combinations.
[[nodiscard]] Shape Union(std::vector<Shape> shapes);
[[nodiscard]] Shape Union(const Shape& a, const Shape& b);
[[nodiscard]] Shape SmoothUnion(const Shape& a, const Shape& b, float smoothness);
[[nodiscard]] Shape Intersect(const Shape& a, const Shape& b);
[[nodiscard]] Shape Subtract(const Shape& from, const Shape& cut);
// Grows (positive) or shrinks (negative) a shape; growing also rounds its corners.
[[nodiscard]] Shape Offset(const Shape& shape, float amount);
// The band of the given thickness centred on the shape's edge.
[[nodiscard]] Shape Shell(const Shape& shape, float thickness);
[[nodiscard]] Shape Transformed(const Shape& shape, const Affine& transform);
[[nodiscard]] Shape Translated(const Shape& shape, Vec2 offset);
[[nodiscard]] Shape Rotated(const Shape& shape, float radians, Vec2 pivot);
// The shape together with its mirror image across the vertical line x = axisX.
[[nodiscard]] Shape MirroredX(const Shape& shape, float axisX);
// Repeats the shape every `period` units along x, so textures tile without a seam.
[[nodiscard]] Shape RepeatedX(const Shape& shape, float period);

} // namespace Tools::AssetGenerator
