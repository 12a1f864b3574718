/*
 * Passes button presses on to the statistics overlay, which is searched for on first use, then
 * kept, and searched for again once the kept reference is empty.
 */
#include "ui_toolkit/ToggleStatsOverlay.h"

#include "engine/core/World.h"

Engine::StatisticsOverlay* ToggleStatsOverlay::Overlay()
{
    if (!_overlay) {
        _overlay = GetWorld().FindObjectOfType<Engine::StatisticsOverlay>(true);
    }
    return _overlay.Get();
}

void ToggleStatsOverlay::ToggleActive()
{
    if (Engine::StatisticsOverlay* overlay = Overlay()) {
        overlay->ToggleActive();
    }
}

void ToggleStatsOverlay::ToggleModes()
{
    if (Engine::StatisticsOverlay* overlay = Overlay()) {
        overlay->ToggleModes();
    }
}
