/*
 * Builds shapes as closures that return a signed distance, each paired with bounds worked out once
 * at construction. Primitives measure the point directly, while combinations keep copies of their
 * operands and merge or remap the operands' results, so a finished shape is a self-contained tree
 * that is walked again for each sample. Several builders reject bad arguments with
 * std::invalid_argument up front, so the closures need not check again.
 */
#include "asset_generator/Shape.h"

#include <stdexcept>

namespace Tools::AssetGenerator {

namespace {

// Projects p onto the line and clamps to the ends: for a = (0, 0), b = (10, 0) and p = (13, 4), h
// is held at 1 and the distance is 5. A segment of zero length uses h = 0 and so measures to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float lengthSquared = Dot(ba, ba);
    const float h = lengthSquared > 0.0f ? std::clamp(Dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

// Keeps the smallest squared distance to an edge and takes a single root at the end; the crossing
// count supplies the sign. In a square from 0 to 10, p = (4, 5) has its nearest edge at 4 and one
// crossing to its right, so the result is -4. The list must not be empty, which Polygon ensures.
float PolygonDistance(const std::vector<Vec2>& v, Vec2 p)
{
    float best = Dot(p - v[0], p - v[0]);
    bool inside = false;
    // j trails one behind i and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float lengthSquared = Dot(e, e);
        const float h = lengthSquared > 0.0f ? std::clamp(Dot(w, e) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        const Vec2 closest = w - e * h;
        best = std::min(best, Dot(closest, closest));
        // Even-odd crossing test along +x.
        if ((v[i].y > p.y) != (v[j].y > p.y)) {
            // The two ends lie on different sides of p.y here, so the divisor cannot be zero.
            // Horizontal edges never get this far, and the strict comparison counts a vertex level
            // with p only once.
            const float crossingX = v[i].x + (p.y - v[i].y) * (v[j].x - v[i].x) / (v[j].y - v[i].y);
            if (p.x < crossingX) {
                inside = !inside;
            }
        }
    }
    const float distance = std::sqrt(best);
    return inside ? -distance : distance;
}

float Wrap(float angle)
{
    const float turn = 2.0f * Pi;
    // fmod keeps the sign of its input, so negative angles need a full turn added: -Pi / 2 becomes
    // 3 Pi / 2.
    angle = std::fmod(angle, turn);
    return angle < 0.0f ? angle + turn : angle;
}

} // namespace

Shape Circle(Vec2 center, float radius)
{
    return {[=](Vec2 p) { return Length(p - center) - radius; }, Bounds::Around(center, {radius, radius})};
}

Shape Ellipse(Vec2 center, Vec2 radii)
{
    if (radii.x <= 0.0f || radii.y <= 0.0f) {
        throw std::invalid_argument("ellipse radii must be positive");
    }
    // Distance estimate from the gradient of the implicit function; exact on the edge, which is where it counts.
    return {[=](Vec2 p) {
                const Vec2 q = p - center;
                const Vec2 scaled{q.x / radii.x, q.y / radii.y};
                const float k0 = Length(scaled);
                const float k1 = Length(Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
                // At the centre both lengths are zero and the quotient below is undefined, so the
                // distance to the nearest edge, the smaller radius, is returned directly.
                if (k1 <= 1e-12f) {
                    return -std::min(radii.x, radii.y);
                }
                // k0 is 1 on the edge, so the sign comes from k0 - 1. With radii (20, 10) and a
                // point 30 to the right, k0 = 1.5 and k1 = 0.075, giving 0.75 / 0.075 = 10.
                return k0 * (k0 - 1.0f) / k1;
            },
        Bounds::Around(center, radii)};
}

Shape Box(Vec2 center, Vec2 halfSize, float cornerRadius)
{
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(halfSize.x, halfSize.y));
    return {[=](Vec2 p) {
                // Measures against a core shrunk by the radius, which is subtracted again at the
                // end to round the corners. For half size (10, 5), radius 2 and an offset of (11,
                // 7), q is (3, 4) and the distance 5 - 2 = 3. Inside the core, the larger negative
                // component counts.
                const Vec2 q = Abs(p - center) - halfSize + Vec2{radius, radius};
                const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
        Bounds::Around(center, halfSize)};
}

Shape Capsule(Vec2 from, Vec2 to, float radius)
{
    Bounds box;
    box.Include(from);
    box.Include(to);
    return {[=](Vec2 p) { return SegmentDistance(p, from, to) - radius; }, box.Expanded(radius)};
}

Shape Polygon(std::vector<Vec2> points)
{
    if (points.size() < 3) {
        throw std::invalid_argument("a polygon needs at least three points");
    }
    Bounds box;
    // The bounds must be gathered before the points are moved into the closure.
    for (const Vec2& p : points) {
        box.Include(p);
    }
    return {[v = std::move(points)](Vec2 p) { return PolygonDistance(v, p); }, box};
}

Shape Triangle(Vec2 a, Vec2 b, Vec2 c) { return Polygon({a, b, c}); }

Shape Ring(Vec2 center, float radius, float thickness) { return Shell(Circle(center, radius), thickness); }

Shape Arc(Vec2 center, float radius, float startAngle, float endAngle, float thickness)
{
    // The end angle must not be smaller than the start: a negative span matches no direction and
    // leaves only the two end dots.
    const float span = endAngle - startAngle;
    const Vec2 startPoint = center + Vec2{std::cos(startAngle), std::sin(startAngle)} * radius;
    const Vec2 endPoint = center + Vec2{std::cos(endAngle), std::sin(endAngle)} * radius;
    const float half = thickness * 0.5f;
    return {[=](Vec2 p) {
                const Vec2 q = p - center;
                // Angle travelled from the start, wrapped because atan2 jumps at Pi. For an arc
                // starting at Pi, a point straight above the centre gives -3 Pi / 2, which wraps
                // to Pi / 2.
                const float along = Wrap(std::atan2(q.y, q.x) - startAngle);
                if (span >= 2.0f * Pi || along <= span) {
                    return std::abs(Length(q) - radius) - half;
                }
                // Beyond the sweep the nearer end point counts, which gives the stroke round caps.
                return std::min(Length(p - startPoint), Length(p - endPoint)) - half;
            },
        Bounds::Around(center, {radius + half, radius + half})};
}

Shape Star(Vec2 center, float outerRadius, float innerRadius, int points, float rotation)
{
    if (points < 2) {
        throw std::invalid_argument("a star needs at least two points");
    }
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting Pi / 2 turns the first tip upward, as y points down. Tips and notches
        // alternate, so five points give ten corners 36 degrees apart.
        const float angle = rotation - Pi / 2.0f + static_cast<float>(i) * Pi / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        corners.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * r);
    }
    return Polygon(std::move(corners));
}

Shape Heart(Vec2 center, float size)
{
    // A square standing on its corner with a circle on each upper side: exact distances, and the
    // two lobes meet the point in smooth tangents.
    const float side = size / (1.0f + std::sqrt(0.5f));
    const float diagonal = side * std::sqrt(0.5f);
    // The heart reaches about 0.854 sides up and 0.707 down from the square's centre; shifting by
    // half the difference, 0.073, centres it vertically.
    const Vec2 squareCenter = center + Vec2{0.0f, side * 0.073f};
    const Shape square = Rotated(Box(squareCenter, {side * 0.5f, side * 0.5f}), Pi / 4.0f, squareCenter);
    // diagonal runs from centre to corner, so half of it puts each lobe on the middle of an upper
    // side. For size 100 the side is 58.6, and the lobes reach 20.7 + 29.3 = 50 each way.
    const float lobeOffset = diagonal * 0.5f;
    return Union({square, Circle(squareCenter + Vec2{-lobeOffset, -lobeOffset}, side * 0.5f),
        Circle(squareCenter + Vec2{lobeOffset, -lobeOffset}, side * 0.5f)});
}

Shape HalfPlane(Vec2 point, Vec2 outwardNormal)
{
    const float length = Length(outwardNormal);
    if (length <= 0.0f) {
        throw std::invalid_argument("a half plane needs a normal");
    }
    // Without unit length, the dot product would be a scaled value and not a distance.
    const Vec2 n = outwardNormal / length;
    return {[=](Vec2 p) { return Dot(p - point, n); }, Bounds::Everything()};
}

Shape Union(std::vector<Shape> shapes)
{
    if (shapes.empty()) {
        throw std::invalid_argument("a union needs at least one shape");
    }
    Bounds box;
    for (const Shape& s : shapes) {
        box = box.Union(s.GetBounds());
    }
    return {[list = std::move(shapes)](Vec2 p) {
                float best = list.front()(p);
                for (std::size_t i = 1; i < list.size(); ++i) {
                    best = std::min(best, list[i](p));
                }
                return best;
            },
        box};
}

Shape Union(const Shape& a, const Shape& b) { return Union(std::vector<Shape>{a, b}); }

Shape SmoothUnion(const Shape& a, const Shape& b, float smoothness)
{
    // The floor keeps the division below defined when the smoothness is zero or negative. Where
    // both distances are equal, h is 0.5 and the result dips by k / 4, which is why the bounds
    // grow by that amount.
    const float k = std::max(smoothness, 1e-4f);
    return {[=](Vec2 p) {
                const float da = a(p);
                const float db = b(p);
                const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
                return db + (da - db) * h - k * h * (1.0f - h);
            },
        a.GetBounds().Union(b.GetBounds()).Expanded(k * 0.25f)};
}

Shape Intersect(const Shape& a, const Shape& b)
{
    return {[=](Vec2 p) { return std::max(a(p), b(p)); }, a.GetBounds().Intersection(b.GetBounds())};
}

Shape Subtract(const Shape& from, const Shape& cut)
{
    // Negating the cut swaps its inside and outside. Cutting can only remove area, so the original
    // bounds still hold.
    return {[=](Vec2 p) { return std::max(from(p), -cut(p)); }, from.GetBounds()};
}

Shape Offset(const Shape& shape, float amount)
{
    // Shrinking leaves the bounds as they were: larger than needed, but still enclosing the shape.
    return {[=](Vec2 p) { return shape(p) - amount; }, shape.GetBounds().Expanded(std::max(amount, 0.0f))};
}

Shape Shell(const Shape& shape, float thickness)
{
    const float half = thickness * 0.5f;
    return {[=](Vec2 p) { return std::abs(shape(p)) - half; }, shape.GetBounds().Expanded(half)};
}

Shape Transformed(const Shape& shape, const Affine& transform)
{
    const Affine inverse = transform.Inverse();
    const float scale = transform.DistanceScale();
    // Maps the point back into the shape's own space, then scales the result so that it is in
    // outer units again. The transform therefore has to be invertible.
    return {[=](Vec2 p) { return shape(inverse.Apply(p)) * scale; }, transform.Apply(shape.GetBounds())};
}

Shape Translated(const Shape& shape, Vec2 offset) { return Transformed(shape, Affine::Translation(offset)); }

Shape Rotated(const Shape& shape, float radians, Vec2 pivot)
{
    return Transformed(shape, Affine::About(pivot, radians));
}

Shape MirroredX(const Shape& shape, float axisX)
{
    Bounds box = shape.GetBounds();
    // Reflecting two opposite corners is enough to cover the mirror image: with the axis at 50,
    // bounds of 60 to 80 become 20 to 80.
    box.Include({2.0f * axisX - box.minX, box.minY});
    box.Include({2.0f * axisX - box.maxX, box.maxY});
    return {[=](Vec2 p) { return std::min(shape(p), shape(Vec2{2.0f * axisX - p.x, p.y})); }, box};
}

Shape RepeatedX(const Shape& shape, float period)
{
    if (period <= 0.0f) {
        throw std::invalid_argument("a repeat needs a positive period");
    }
    Bounds box = shape.GetBounds();
    box.minX = -std::numeric_limits<float>::infinity();
    box.maxX = std::numeric_limits<float>::infinity();
    return {[=](Vec2 p) {
                // Fold x into one period, then look at the neighbours so shapes that cross the seam join up.
                const float folded = p.x - period * std::floor(p.x / period);
                float best = shape(Vec2{folded, p.y});
                best = std::min(best, shape(Vec2{folded - period, p.y}));
                best = std::min(best, shape(Vec2{folded + period, p.y}));
                return best;
            },
        box};
}

} // namespace Tools::AssetGenerator
