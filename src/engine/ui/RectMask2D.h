#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace Engine {

// Cuts what its subtree draws, and what the pointer can hit there, to its own rectangle (a scroll
// view's viewport).
class RectMask2D final : public Behaviour {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;

    // The rectangle in world coordinates (screen pixels under an overlay canvas); for a rotated
    // element, the box around it.
    [[nodiscard]] Rect WorldClipRect() const;
};

} // namespace Engine
