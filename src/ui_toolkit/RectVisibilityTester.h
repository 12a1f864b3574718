#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace Utils::LayoutAnimator::Utils {

// Tells which placeholders of a list lie in its viewport (widened by a tolerance), in the coordinates
// of the placeholders' parent. Made once per frame; testing a placeholder is a corner-in-rectangle
// test and allocates nothing.
class RectVisibilityTester final {
public:
    RectVisibilityTester(const Engine::RectTransform& viewport, const Engine::Transform& relativeTo, float tolerance);

    // At least one corner inside, the upper sides excluded: a placeholder that covers the whole viewport
    // with all four corners outside it counts as not visible. `rect` is a child of the tester's
    // `relativeTo`, lined up with its rectangle as the canvas leaves every element after its layout pass.
    [[nodiscard]] bool IsVisible(const Engine::RectTransform& rect);

    // x minimum, y minimum, x maximum, y maximum.
    [[nodiscard]] const std::array<float, 4>& Bounds() const noexcept { return _bounds; }

private:
    std::array<Engine::Vector3, 4> _rectCorners{};
    std::array<Engine::Vector3, 4> _viewportCorners{};
    std::array<float, 4> _bounds{};
    float _tolerance = 0.0F;
    // The placeholders' parent's rectangle, read once: every placeholder is sized against it.
    Engine::Rect _parentRect;
};

} // namespace Utils::LayoutAnimator::Utils
