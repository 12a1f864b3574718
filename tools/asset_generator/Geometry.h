/*
 * Small value types for 2D drawing: points, boxes and affine maps, computed in float. Boxes grow
 * by Include, combine by Union and Intersection, and pass through a map with Affine::Apply, which
 * answers with a box again. An empty box and an infinite one are ordinary values here, meaning
 * nothing and everywhere, and the box functions are written around both. Angles are in radians,
 * and since y runs downwards a positive angle turns clockwise on screen.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tools::AssetGenerator {

// Drawing space: x to the right, y downwards, as in the image files the generator writes.
struct Vec2 final {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const noexcept { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const noexcept { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const noexcept { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const noexcept { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const noexcept { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const noexcept = default;
};

[[nodiscard]] constexpr float Dot(Vec2 a, Vec2 b) noexcept { return a.x * b.x + a.y * b.y; }
// Positive when b lies clockwise of a on screen, as y points down: right {1, 0} with down {0, 1}
// gives 1. Zero means parallel.
[[nodiscard]] constexpr float Cross(Vec2 a, Vec2 b) noexcept { return a.x * b.y - a.y * b.x; }
[[nodiscard]] inline float Length(Vec2 v) noexcept { return std::sqrt(Dot(v, v)); }
[[nodiscard]] constexpr Vec2 Abs(Vec2 v) noexcept { return {v.x < 0 ? -v.x : v.x, v.y < 0 ? -v.y : v.y}; }
[[nodiscard]] inline Vec2 Rotated(Vec2 v, float radians) noexcept
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
[[nodiscard]] constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) noexcept { return a + (b - a) * t; }

[[nodiscard]] constexpr float Smoothstep(float edge0, float edge1, float x) noexcept
{
    // The edges must differ, because their distance is the divisor. They may be given in falling
    // order to get a falling ramp: edges 1 and 0 with x = 0.25 give t = 0.75 and a result of about
    // 0.84.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

constexpr float Pi = 3.14159265358979f;

// An axis-aligned box; shapes carry one that holds every point where they are inside or near their edge,
// so drawing only visits the pixels that can change.
struct Bounds final {
    // Starts inside out, so the first Include sets both corners to that point and a Union with it
    // returns the other box unchanged.
    float minX = std::numeric_limits<float>::infinity();
    float minY = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();

    [[nodiscard]] static constexpr Bounds Everything() noexcept
    {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return {-inf, -inf, inf, inf};
    }
    [[nodiscard]] static constexpr Bounds Around(Vec2 center, Vec2 halfSize) noexcept
    {
        return {center.x - halfSize.x, center.y - halfSize.y, center.x + halfSize.x, center.y + halfSize.y};
    }
    // Written as a negated test so a NaN coordinate also counts as empty. A box of zero width or
    // height still holds points and is not empty.
    [[nodiscard]] constexpr bool Empty() const noexcept { return !(minX <= maxX && minY <= maxY); }
    // A negative amount shrinks the box and can turn it empty.
    [[nodiscard]] constexpr Bounds Expanded(float amount) const noexcept
    {
        return {minX - amount, minY - amount, maxX + amount, maxY + amount};
    }
    [[nodiscard]] constexpr Bounds Union(const Bounds& o) const noexcept
    {
        return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY)};
    }
    // Boxes that do not meet come out with min above max, which Empty reports: spans 0 to 1 and 3
    // to 4 give min 3, max 1.
    [[nodiscard]] constexpr Bounds Intersection(const Bounds& o) const noexcept
    {
        return {std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX), std::min(maxY, o.maxY)};
    }
    constexpr void Include(Vec2 p) noexcept
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
};

// A similarity-or-affine map: Apply(p) = linear * p + offset, stored as a 2x3 matrix.
struct Affine final {
    float a = 1.0f; // row 0: a b tx
    float b = 0.0f;
    float c = 0.0f; // row 1: c d ty
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    [[nodiscard]] static constexpr Affine Identity() noexcept { return {}; }
    [[nodiscard]] static constexpr Affine Translation(Vec2 t) noexcept { return {1, 0, 0, 1, t.x, t.y}; }
    [[nodiscard]] static constexpr Affine Scaling(float sx, float sy) noexcept { return {sx, 0, 0, sy, 0, 0}; }
    [[nodiscard]] static Affine Rotation(float radians) noexcept
    {
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs, -sn, sn, cs, 0, 0};
    }
    // Rotation and scale about a pivot, the way a drawing is tilted or squashed where it stands.
    [[nodiscard]] static Affine About(Vec2 pivot, float radians, float sx = 1.0f, float sy = 1.0f) noexcept
    {
        // Read from right to left: the pivot goes to the origin, the drawing is scaled, then
        // turned, then moved back. Scaling before turning keeps sx and sy along the drawing's own
        // axes.
        return Translation(pivot) * Rotation(radians) * Scaling(sx, sy) * Translation(-pivot);
    }

    // The right-hand map acts first: (A * B).Apply(p) equals A.Apply(B.Apply(p)), so o's offset
    // passes through this map's linear part too.
    [[nodiscard]] constexpr Affine operator*(const Affine& o) const noexcept
    {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, a * o.tx + b * o.ty + tx,
            c * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] constexpr Vec2 Apply(Vec2 p) const noexcept
    {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty};
    }
    // For directions, which the offset must not move.
    [[nodiscard]] constexpr Vec2 ApplyLinear(Vec2 v) const noexcept { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    [[nodiscard]] constexpr float Determinant() const noexcept { return a * d - b * c; }
    // How much the map stretches distances; exact for similarities and a fair middle for squashes.
    [[nodiscard]] float DistanceScale() const noexcept { return std::sqrt(std::abs(Determinant())); }
    // Needs a non-zero determinant. The new offset is the old one sent back through the inverted
    // linear part: scale 2 with tx 10 becomes scale 0.5 with tx -5.
    [[nodiscard]] constexpr Affine Inverse() const noexcept
    {
        const float det = Determinant();
        const float ia = d / det;
        const float ib = -b / det;
        const float ic = -c / det;
        const float id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
    }
    [[nodiscard]] Bounds Apply(const Bounds& box) const noexcept
    {
        // Mapping the corners of an inside-out box would produce a proper one, so emptiness has to
        // be kept here.
        if (box.Empty()) {
            return box;
        }
        // Zero times infinity is NaN, so a box with even one infinite side widens to everything
        // instead of being multiplied out.
        if (!std::isfinite(box.minX) || !std::isfinite(box.minY) || !std::isfinite(box.maxX)
            || !std::isfinite(box.maxY)) {
            return Bounds::Everything();
        }
        // The box around the four mapped corners can be larger than the mapped area: a unit square
        // turned by 45 degrees gets a box about 1.41 wide.
        Bounds out;
        out.Include(Apply(Vec2{box.minX, box.minY}));
        out.Include(Apply(Vec2{box.maxX, box.minY}));
        out.Include(Apply(Vec2{box.minX, box.maxY}));
        out.Include(Apply(Vec2{box.maxX, box.maxY}));
        return out;
    }
};

} // namespace Tools::AssetGenerator
