#include "ui_toolkit/RectVisibilityTester.h"

namespace Utils::LayoutAnimator::Utils {

RectVisibilityTester::RectVisibilityTester(const Engine::RectTransform& viewport, const Engine::Transform& relativeTo,
    float tolerance)
    : _tolerance(tolerance)
{
    _viewportCorners = viewport.GetWorldCorners();
    for (Engine::Vector3& corner : _viewportCorners) {
        corner = relativeTo.InverseTransformPoint(corner);
    }
    // Corners run lower-left, upper-left, upper-right, lower-right.
    _bounds = {_viewportCorners[0].x - _tolerance, _viewportCorners[0].y - _tolerance,
        _viewportCorners[2].x + _tolerance, _viewportCorners[2].y + _tolerance};
    if (const auto* parent = dynamic_cast<const Engine::RectTransform*>(&relativeTo)) {
        _parentRect = parent->GetRect();
    }
}

bool RectVisibilityTester::IsVisible(const Engine::RectTransform& rect)
{
    // The rectangle from its own values and the parent's rectangle read once, rather than through
    // GetRect, which would look up the whole parent chain again for each of thousands of placeholders.
    const Engine::Vector2 size = Engine::Vector2::Scale(rect.AnchorMax() - rect.AnchorMin(), _parentRect.Size())
        + rect.SizeDelta();
    const Engine::Vector2 lowerLeft = -Engine::Vector2::Scale(rect.Pivot(), size);
    // The pivot is the placeholder's local position in the parent, whatever anchors the layout group gave
    // it, so its rectangle moved by that position is where it lies in the parent's coordinates.
    const Engine::Vector3 position = rect.LocalPosition();
    const float xMin = lowerLeft.x + position.x;
    const float yMin = lowerLeft.y + position.y;
    const float xMax = xMin + size.x;
    const float yMax = yMin + size.y;
    _rectCorners = {Engine::Vector3(xMin, yMin, 0.0F), Engine::Vector3(xMin, yMax, 0.0F),
        Engine::Vector3(xMax, yMax, 0.0F), Engine::Vector3(xMax, yMin, 0.0F)};
    for (const Engine::Vector3& corner : _rectCorners) {
        if (corner.x >= _bounds[0] && corner.x < _bounds[2] && corner.y >= _bounds[1] && corner.y < _bounds[3]) {
            return true;
        }
    }
    return false;
}

} // namespace Utils::LayoutAnimator::Utils
