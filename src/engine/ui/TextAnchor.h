#pragma once

namespace Engine {

// Where content sits in its rectangle: three rows of three, read like text.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 from the left, and from the top.
[[nodiscard]] constexpr float HorizontalFraction(TextAnchor anchor) noexcept
{
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5F;
}
[[nodiscard]] constexpr float VerticalFractionFromTop(TextAnchor anchor) noexcept
{
    const int row = static_cast<int>(anchor) / 3;
    return static_cast<float>(row) * 0.5F;
}

} // namespace Engine
