/*
 * Maps the screen's safe area to anchors, so that the element covers the same share of its parent.
 * Apply runs on enabling and again in each LateUpdate, which picks up a changed area or screen
 * size.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

void SafeAreaFitter::Apply()
{
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    const Screen* screen = GetWorld().FindService<Screen>();
    if (rect == nullptr || screen == nullptr) {
        return;
    }
    const Rect area = screen->SafeArea();
    const float width = static_cast<float>(screen->Width());
    const float height = static_cast<float>(screen->Height());
    // On a screen 1000 wide, an area from 50 to 950 gives anchors 0.05 and 0.95.
    const Vector2 min{std::clamp(area.XMin() / width, 0.0F, 1.0F), std::clamp(area.YMin() / height, 0.0F, 1.0F)};
    // The lower bound is min, so the anchors cannot cross.
    const Vector2 max{std::clamp(area.XMax() / width, min.x, 1.0F), std::clamp(area.YMax() / height, min.y, 1.0F)};
    rect->SetAnchors(min, max);
    rect->SetSizeDelta(Vector2::zero);
    rect->SetAnchoredPosition(Vector2::zero);
}

void SafeAreaFitter::OnDisable()
{
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) {
        rect->SetAnchors(Vector2::zero, Vector2::one);
        rect->SetSizeDelta(Vector2::zero);
        rect->SetAnchoredPosition(Vector2::zero);
    }
}

} // namespace Engine
