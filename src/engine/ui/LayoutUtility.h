#pragma once

namespace Engine {

class RectTransform;

// Reads the layout sizes of an element from the components on its object: for each value the answer
// of the highest-priority component that has one (the largest among equals).
namespace LayoutUtility {

[[nodiscard]] float GetMinSize(const RectTransform& rect, int axis);
// Never below the minimum.
[[nodiscard]] float GetPreferredSize(const RectTransform& rect, int axis);
[[nodiscard]] float GetFlexibleSize(const RectTransform& rect, int axis);
[[nodiscard]] float GetMinWidth(const RectTransform& rect);
[[nodiscard]] float GetPreferredWidth(const RectTransform& rect);
[[nodiscard]] float GetMinHeight(const RectTransform& rect);
[[nodiscard]] float GetPreferredHeight(const RectTransform& rect);

} // namespace LayoutUtility

} // namespace Engine
