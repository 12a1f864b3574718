/*
 * Turns drag movement of a scroll view into panel-change notifications: each drag event ends in
 * Dispatch, which compares the panel worked out from the content's position with the one reported
 * last.
 */
#include "ui_toolkit/PanelChangeEventDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace Utils {

void PanelChangeEventDispatcher::Awake()
{
    if (!MainScrollRect) {
        MainScrollRect = GetGameObject().GetComponent<Engine::ScrollRect>();
    }
}

std::int32_t PanelChangeEventDispatcher::ActivePanel() const
{
    const Engine::ScrollRect* scroll = MainScrollRect.Get();
    const Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr || NumberOfPanels <= 0) {
        return 0;
    }
    // With a size of 1500 and five panels a panel is 300 wide, so x = -740 gives 2.47 and panel 2.
    const float panelWidth = content->SizeDelta().x / static_cast<float>(NumberOfPanels);
    if (panelWidth == 0.0F) {
        return 0;
    }
    return std::clamp(Engine::Mathf::RoundToInt(-content->LocalPosition().x / panelWidth), 0, NumberOfPanels - 1);
}

void PanelChangeEventDispatcher::Dispatch()
{
    const std::int32_t panel = ActivePanel();
    if (panel == deltaActivePanel) {
        return;
    }
    // Stored before the call, so a listener that reads it sees the new panel.
    deltaActivePanel = panel;
    if (OnPanelChanged) {
        OnPanelChanged(panel);
    }
}

} // namespace Utils
