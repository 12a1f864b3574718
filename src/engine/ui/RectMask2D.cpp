/*
 * Finds a mask's clip rectangle as the smallest upright box around its four world corners,
 * ignoring their z.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

Rect RectMask2D::WorldClipRect() const
{
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        throw std::logic_error("A RectMask2D needs a RectTransform on its object");
    }
    const auto corners = rect->GetWorldCorners();
    // Seeded from a real corner, since starting at zero would stretch the box to the world origin.
    float xMin = corners[0].x;
    float xMax = corners[0].x;
    float yMin = corners[0].y;
    float yMax = corners[0].y;
    for (const Vector3& corner : corners) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

} // namespace Engine
