#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle from its corner (x, y) and its size. With y up, (x, y) is the lower-left
// corner. Setting one edge moves only that edge.
struct Rect final {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    constexpr Rect() noexcept = default;
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue) noexcept
        : x(xValue), y(yValue), width(widthValue), height(heightValue)
    {
    }
    constexpr Rect(const Vector2& position, const Vector2& size) noexcept : Rect(position.x, position.y, size.x, size.y)
    {
    }

    [[nodiscard]] static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) noexcept
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    [[nodiscard]] constexpr float XMin() const noexcept { return x; }
    [[nodiscard]] constexpr float YMin() const noexcept { return y; }
    [[nodiscard]] constexpr float XMax() const noexcept { return x + width; }
    [[nodiscard]] constexpr float YMax() const noexcept { return y + height; }
    constexpr void SetXMin(float value) noexcept
    {
        const float right = XMax();
        x = value;
        width = right - x;
    }
    constexpr void SetYMin(float value) noexcept
    {
        const float top = YMax();
        y = value;
        height = top - y;
    }
    constexpr void SetXMax(float value) noexcept { width = value - x; }
    constexpr void SetYMax(float value) noexcept { height = value - y; }

    [[nodiscard]] constexpr Vector2 Position() const noexcept { return {x, y}; }
    constexpr void SetPosition(const Vector2& value) noexcept
    {
        x = value.x;
        y = value.y;
    }
    [[nodiscard]] constexpr Vector2 Size() const noexcept { return {width, height}; }
    constexpr void SetSize(const Vector2& value) noexcept
    {
        width = value.x;
        height = value.y;
    }
    [[nodiscard]] constexpr Vector2 Center() const noexcept { return {x + width / 2.0F, y + height / 2.0F}; }
    // Moves the rectangle so its centre is at `value`, keeping its size.
    constexpr void SetCenter(const Vector2& value) noexcept
    {
        x = value.x - width / 2.0F;
        y = value.y - height / 2.0F;
    }
    [[nodiscard]] constexpr Vector2 Min() const noexcept { return {XMin(), YMin()}; }
    [[nodiscard]] constexpr Vector2 Max() const noexcept { return {XMax(), YMax()}; }

    // The lower and left edges are inside, the upper and right edges outside, so rectangles that tile
    // an area claim each point once. With allowInverse a negative width or height is read as its mirror.
    [[nodiscard]] constexpr bool Contains(const Vector2& point, bool allowInverse = false) const noexcept
    {
        const Rect r = allowInverse ? Normalized() : *this;
        return point.x >= r.XMin() && point.x < r.XMax() && point.y >= r.YMin() && point.y < r.YMax();
    }
    // True when the interiors share some area; touching edges do not overlap.
    [[nodiscard]] constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const noexcept
    {
        const Rect a = allowInverse ? Normalized() : *this;
        const Rect b = allowInverse ? other.Normalized() : other;
        return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) noexcept = default;

private:
    [[nodiscard]] constexpr Rect Normalized() const noexcept
    {
        return MinMaxRect(Mathf::Min(XMin(), XMax()), Mathf::Min(YMin(), YMax()), Mathf::Max(XMin(), XMax()),
            Mathf::Max(YMin(), YMax()));
    }
};

} // namespace Engine
