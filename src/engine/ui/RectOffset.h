#pragma once

namespace Engine {

// Inner margins of a layout, in the layout's units.
struct RectOffset final {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    [[nodiscard]] constexpr int Horizontal() const noexcept { return left + right; }
    [[nodiscard]] constexpr int Vertical() const noexcept { return top + bottom; }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) noexcept = default;
};

} // namespace Engine
