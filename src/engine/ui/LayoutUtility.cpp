/*
 * Answers size queries by asking the enabled layout elements on a rectangle's object and settling
 * on one value. All the queries go through LayoutProperty, which receives the getter to read, and
 * a size that no component gives counts as 0. Nothing is cached, so each call asks the components
 * again.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::LayoutUtility {

namespace {

template <typename Read>
float LayoutProperty(const RectTransform& rect, Read&& read, float defaultValue)
{
    float value = defaultValue;
    // Starts far below ordinary priorities, so the first component with an answer replaces the
    // default, even one with a negative priority.
    int priority = -2147483647;
    rect.GetGameObject().ForEachComponent<ILayoutElement>(
        [&](const Component& component, const ILayoutElement& element) {
            if (!component.IsActiveAndEnabled()) {
                return;
            }
            const float answer = read(element);
            // A negative answer is dropped before its priority is looked at, so a high-priority
            // component without an opinion does not hide a lower one that has a size. Zero counts
            // as an answer.
            if (answer < 0.0F) {
                return;
            }
            const int answerPriority = element.LayoutPriority();
            // Answers of 120 at priority 0, then 80 and 90 at priority 1, give 90: the higher
            // priority replaces the 120 although it is smaller, and the tie takes the larger.
            if (answerPriority > priority) {
                priority = answerPriority;
                value = answer;
            } else if (answerPriority == priority) {
                value = std::max(value, answer);
            }
        });
    return value;
}

} // namespace

// Any axis other than 0 is read as vertical.
float GetMinSize(const RectTransform& rect, int axis) { return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect); }

float GetPreferredSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float GetFlexibleSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? LayoutProperty(
               rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0F)
                     : LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0F);
}

float GetMinWidth(const RectTransform& rect)
{
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0F);
}

float GetPreferredWidth(const RectTransform& rect)
{
    // The two values are settled separately and may come from different components, so a preferred
    // width of 50 with a minimum of 80 yields 80.
    return std::max(GetMinWidth(rect),
        LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0F));
}

float GetMinHeight(const RectTransform& rect)
{
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0F);
}

float GetPreferredHeight(const RectTransform& rect)
{
    return std::max(GetMinHeight(rect),
        LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0F));
}

} // namespace Engine::LayoutUtility
