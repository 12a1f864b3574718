#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/StatisticsOverlay.h"

// For buttons: shows and hides the frame-rate statistics overlay, and cycles what it shows. Without an
// overlay in the loaded scenes the buttons do nothing.
class ToggleStatsOverlay final : public Engine::Behaviour {
public:
    ToggleStatsOverlay() = default;
    ToggleStatsOverlay(const ToggleStatsOverlay&) = default;

    void ToggleActive();
    void ToggleModes();

private:
    [[nodiscard]] Engine::StatisticsOverlay* Overlay();

    Engine::Ref<Engine::StatisticsOverlay> _overlay;
};
