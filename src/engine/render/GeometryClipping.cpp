/*
 * Cuts polygons with texture coordinates and colours against the near plane, a guard band around
 * the view and the borders of texture tiles. Each cut keeps one side of a linear limit: Keep skips
 * it when nothing would go, and ClipAgainst walks the edges and interpolates new corners.
 * PolygonClipper reuses its buffers, so the references and spans it returns last only until its
 * next call. The free functions use a temporary clipper and copy the result out.
 */
#include "engine/render/GeometryClipping.h"

#include <algorithm>
#include <cmath>

namespace Engine::Detail {

// Position, texture coordinate and colour share one t, so a new corner lies on the old edge and
// the picture on the polygon does not shift.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) noexcept
{
    return {Vector3::LerpUnclamped(a.position, b.position, t), Vector2::LerpUnclamped(a.uv, b.uv, t),
        Color::LerpUnclamped(a.color, b.color, t)};
}

namespace {

// Keeps the part of the polygon where value(vertex) >= limit (keepAbove) or <= limit, into `result`,
// which must be another polygon.
template <typename Value>
void ClipAgainst(const Polygon& polygon, Value value, float limit, bool keepAbove, Polygon& result)
{
    result.clear();
    if (polygon.empty()) {
        return;
    }
    const auto inside = [&](float v) { return keepAbove ? v >= limit : v <= limit; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& current = polygon[i];
        // The index wraps so that the last corner is joined to the first.
        const ClipVertex& next = polygon[(i + 1) % polygon.size()];
        const float currentValue = value(current);
        const float nextValue = value(next);
        const bool currentInside = inside(currentValue);
        const bool nextInside = inside(nextValue);
        // Each edge adds its start if that is inside, then the crossing point if its ends differ,
        // which keeps the corner order. A triangle with values 0, 2, 2 and limit 1, keeping above,
        // becomes a quad: crossing, corner, corner, crossing.
        if (currentInside) {
            result.push_back(current);
        }
        if (currentInside != nextInside) {
            // One end passes the test and the other fails, so two ordinary values differ and the
            // divisor is not zero. Limit 1 between 0 and 4 gives t = 0.25.
            const float t = (limit - currentValue) / (nextValue - currentValue);
            result.push_back(Lerp(current, next, t));
        }
    }
    // A polygon that only touches the limit can leave one or two points; clearing them lets
    // callers test for empty alone.
    if (result.size() < 3) {
        result.clear();
    }
}

void ClampUv(Polygon& polygon) noexcept
{
    for (ClipVertex& vertex : polygon) {
        vertex.uv.x = std::clamp(vertex.uv.x, 0.0F, 1.0F);
        vertex.uv.y = std::clamp(vertex.uv.y, 0.0F, 1.0F);
    }
}

// A cut exactly along an edge leaves a sliver without area: the piece's coordinates collapse on one axis
// along which the whole polygon's did not.
bool Flattened(const Polygon& piece, float uSpan, float vSpan) noexcept
{
    constexpr float Collapsed = 1e-6F;
    // The piece must not be empty, as its first corner seeds the ranges.
    float uMin = piece.front().uv.x;
    float uMax = uMin;
    float vMin = piece.front().uv.y;
    float vMax = vMin;
    for (const ClipVertex& vertex : piece) {
        uMin = std::min(uMin, vertex.uv.x);
        uMax = std::max(uMax, vertex.uv.x);
        vMin = std::min(vMin, vertex.uv.y);
        vMax = std::max(vMax, vertex.uv.y);
    }
    // A quad with u from 0.5 to 2 also reaches column 2, where the cut leaves four corners all at
    // u = 2; this drops them. A polygon whose u or v was constant from the start is kept.
    return (uMax - uMin < Collapsed && uSpan >= Collapsed) || (vMax - vMin < Collapsed && vSpan >= Collapsed);
}

} // namespace

template <typename Value>
void PolygonClipper::Keep(Polygon& polygon, Value value, float limit, bool keepAbove)
{
    // Most polygons cross one side of the band at most: the others would only copy them whole.
    if (polygon.size() >= 3 && std::all_of(polygon.begin(), polygon.end(), [&](const ClipVertex& vertex) {
            const float v = value(vertex);
            return keepAbove ? v >= limit : v <= limit;
        })) {
        return;
    }
    // The cut cannot write into its own input, so it fills the scratch polygon. The swap then
    // hands over the result and keeps the old storage for the next cut.
    ClipAgainst(polygon, value, limit, keepAbove, _scratch);
    polygon.swap(_scratch);
}

const Polygon& PolygonClipper::ClipNear(const Polygon& polygon, float nearDistance)
{
    _clipped.assign(polygon.begin(), polygon.end());
    // View space looks down negative z, so -z is the distance in front: z = -0.2 is cut at a near
    // distance of 0.3.
    const bool allInside = std::all_of(polygon.begin(), polygon.end(),
        [&](const ClipVertex& vertex) { return -vertex.position.z >= nearDistance; });
    if (!allInside) {
        Keep(
            _clipped, [](const ClipVertex& vertex) { return -vertex.position.z; }, nearDistance, true);
    }
    return _clipped;
}

const Polygon& PolygonClipper::ClipToGuardBand(const Polygon& polygon, float focalX, float focalY, float guard)
{
    // After ClipNear the input is already _clipped, and a vector must not be assigned from its own
    // elements.
    if (&polygon != &_clipped) {
        _clipped.assign(polygon.begin(), polygon.end());
    }
    const auto within = [&](const ClipVertex& v) {
        // This is |x × focal / -z| <= guard without the division, which holds only in front of the
        // camera; hence near clipping comes first. With focal 1, guard 4 and z = -2 the reach is
        // 8, so x = 10 is outside.
        const float reach = guard * -v.position.z;
        return std::abs(v.position.x * focalX) <= reach && std::abs(v.position.y * focalY) <= reach;
    };
    if (std::all_of(_clipped.begin(), _clipped.end(), within)) {
        return _clipped;
    }
    // Each pass cuts one side in x and the same side in y. For the point above, side 1 gives 8 -
    // 10 = -2 and cuts it, while side -1 gives 18 and keeps it.
    for (const float side : {1.0F, -1.0F}) {
        Keep(
            _clipped, [&](const ClipVertex& v) { return guard * -v.position.z - side * v.position.x * focalX; }, 0.0F,
            true);
        Keep(
            _clipped, [&](const ClipVertex& v) { return guard * -v.position.z - side * v.position.y * focalY; }, 0.0F,
            true);
    }
    return _clipped;
}

const Polygon& PolygonClipper::ClipNearAndGuardBand(const Polygon& polygon, float nearDistance, float focalX,
    float focalY, float guard)
{
    return ClipToGuardBand(ClipNear(polygon, nearDistance), focalX, focalY, guard);
}

Polygon& PolygonClipper::AddPiece()
{
    // Pieces past the count are spare storage from earlier calls. Growing the vector can move them
    // all, so use a returned reference only until the next AddPiece.
    if (_pieceCount == _pieces.size()) {
        _pieces.emplace_back();
    }
    Polygon& piece = _pieces[_pieceCount++];
    piece.clear();
    return piece;
}

std::span<const Polygon> PolygonClipper::SplitByTextureTiles(const Polygon& polygon, bool repeat, int maxTilesPerAxis)
{
    _pieceCount = 0;
    if (polygon.size() < 3) {
        return {};
    }
    float uMin = polygon.front().uv.x;
    float uMax = uMin;
    float vMin = polygon.front().uv.y;
    float vMax = vMin;
    for (const ClipVertex& vertex : polygon) {
        uMin = std::min(uMin, vertex.uv.x);
        uMax = std::max(uMax, vertex.uv.x);
        vMin = std::min(vMin, vertex.uv.y);
        vMax = std::max(vMax, vertex.uv.y);
    }
    if (!std::isfinite(uMin) || !std::isfinite(uMax) || !std::isfinite(vMin) || !std::isfinite(vMax)) {
        return {};
    }
    // Taking this way out first also keeps a u of exactly 1 at the far edge of the tile, where
    // floor would open a second column.
    if (uMin >= 0.0F && uMax <= 1.0F && vMin >= 0.0F && vMax <= 1.0F) {
        AddPiece().assign(polygon.begin(), polygon.end());
        return {_pieces.data(), _pieceCount};
    }

    // Clamping needs cuts only where the texture ends; repeating at every whole number crossed.
    const float uFirst = repeat ? std::floor(uMin) : std::clamp(std::floor(uMin), -1.0F, 1.0F);
    // Without repeat there are at most three columns: before, on and after the texture. For u from
    // -3.2 to 0.5 they are -1 and 0, cut once at u = 0; with repeat they run from -4 to 0.
    const float uLast = repeat ? std::floor(uMax) : std::clamp(std::floor(uMax), -1.0F, 1.0F);
    const float vFirst = repeat ? std::floor(vMin) : std::clamp(std::floor(vMin), -1.0F, 1.0F);
    const float vLast = repeat ? std::floor(vMax) : std::clamp(std::floor(vMax), -1.0F, 1.0F);
    // The number of tiles is last minus first plus one, so a maximum of 4 allows columns 0 to 3.
    // Beyond that, the polygon stays whole with its coordinates clamped, which bounds the work.
    if (uLast - uFirst >= static_cast<float>(maxTilesPerAxis)
        || vLast - vFirst >= static_cast<float>(maxTilesPerAxis)) {
        Polygon& clamped = AddPiece();
        clamped.assign(polygon.begin(), polygon.end());
        ClampUv(clamped);
        return {_pieces.data(), _pieceCount};
    }

    const auto u = [](const ClipVertex& vertex) { return vertex.uv.x; };
    const auto v = [](const ClipVertex& vertex) { return vertex.uv.y; };
    for (float column = uFirst; column <= uLast; column += 1.0F) {
        // The outermost columns reach to infinity, so that the clamped ones hold everything outside.
        _column.assign(polygon.begin(), polygon.end());
        if (column > uFirst) {
            Keep(_column, u, column, true);
        }
        if (column < uLast) {
            Keep(_column, u, column + 1.0F, false);
        }
        if (_column.empty()) {
            continue;
        }
        for (float row = vFirst; row <= vLast; row += 1.0F) {
            Polygon& piece = AddPiece();
            piece.assign(_column.begin(), _column.end());
            if (row > vFirst) {
                Keep(piece, v, row, true);
            }
            if (row < vLast) {
                Keep(piece, v, row + 1.0F, false);
            }
            if (piece.empty() || Flattened(piece, uMax - uMin, vMax - vMin)) {
                // Gives the slot back, so the next piece overwrites it and the returned span has
                // no gaps.
                --_pieceCount;
                continue;
            }
            if (repeat) {
                for (ClipVertex& vertex : piece) {
                    // Moves the tile to 0 to 1: u = -0.25 in column -1 becomes 0.75. A right edge
                    // at 3 in column 2 becomes 1, not 0, so the texture does not jump back within
                    // a piece.
                    vertex.uv.x -= column;
                    vertex.uv.y -= row;
                }
            }
            // With repeat this trims only rounding. Without it, pieces outside the texture
            // collapse onto its edge, and because the cut came first, the part inside is not
            // stretched.
            ClampUv(piece);
        }
    }
    return {_pieces.data(), _pieceCount};
}

Polygon ClipNear(const Polygon& polygon, float nearDistance)
{
    PolygonClipper clipper;
    // Returning by value copies the polygon before the local clipper that owns it is destroyed.
    return clipper.ClipNear(polygon, nearDistance);
}

Polygon ClipToGuardBand(const Polygon& polygon, float focalX, float focalY, float guard)
{
    PolygonClipper clipper;
    return clipper.ClipToGuardBand(polygon, focalX, focalY, guard);
}

void SplitByTextureTiles(const Polygon& polygon, bool repeat, std::vector<Polygon>& pieces, int maxTilesPerAxis)
{
    PolygonClipper clipper;
    for (const Polygon& piece : clipper.SplitByTextureTiles(polygon, repeat, maxTilesPerAxis)) {
        // Pieces are appended, so what the caller's vector already held stays in front.
        pieces.push_back(piece);
    }
}

} // namespace Engine::Detail
