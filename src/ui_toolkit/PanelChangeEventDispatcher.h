#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

#include <cstdint>

namespace Utils {

// Tells which of a row of equal panels a horizontally dragged scroll view shows, whenever a drag
// changes it.
class PanelChangeEventDispatcher final : public Engine::Behaviour,
                                         public Engine::IBeginDragHandler,
                                         public Engine::IDragHandler,
                                         public Engine::IEndDragHandler {
public:
    PanelChangeEventDispatcher() = default;
    PanelChangeEventDispatcher(const PanelChangeEventDispatcher&) = default;

    Engine::Delegate<void(std::int32_t)> OnPanelChanged;
    // The scroll view on the same object when none is set.
    Engine::Ref<Engine::ScrollRect> MainScrollRect;
    std::int32_t NumberOfPanels = 5;
    // The panel reported last.
    std::int32_t deltaActivePanel = 0;

    void Init(Engine::Delegate<void(std::int32_t)> onPanelChanged) { OnPanelChanged = std::move(onPanelChanged); }
    // The panel nearest to the content's position; 0 without a scroll view or content.
    [[nodiscard]] std::int32_t ActivePanel() const;

    void Awake() override;
    void OnBeginDrag(Engine::PointerEventData& /*eventData*/) override { Dispatch(); }
    void OnDrag(Engine::PointerEventData& /*eventData*/) override { Dispatch(); }
    void OnEndDrag(Engine::PointerEventData& /*eventData*/) override { Dispatch(); }

private:
    void Dispatch();
};

} // namespace Utils
