#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollbarDirection.h"

#include <cstdint>

namespace Utils {

// A pager over a scroll view: whenever the user is not dragging, the content eases to the current
// unit; letting go of a drag picks the unit nearest to where the content is.
class SnapToScroll final : public Engine::Behaviour, public Engine::IBeginDragHandler, public Engine::IEndDragHandler {
public:
    SnapToScroll() = default;
    // A copy starts on unit 0 with no listeners.
    SnapToScroll(const SnapToScroll& other);

    // The unit the content settled on.
    Engine::Event<std::int32_t> OnSnapPositionChanged;

    float UnitSize = 350.0F;
    std::int32_t UnitCount = 5;
    float Offset = 0.0F;
    float EasingSpeed = 10.0F;
    float Threshold = 0.1F;
    Engine::ScrollbarDirection ScrollDirection = Engine::ScrollbarDirection::LeftToRight;

    void SetTargetIndex(std::int32_t id) noexcept;
    [[nodiscard]] std::int32_t TargetIndex() const noexcept { return _targetIndex; }
    void SetScrollRectActive(bool value);
    [[nodiscard]] bool IsScrollRectActive() const;
    void InvalidateCallbackState() noexcept { _prevTargetIndex = -1; }
    // The content's position on the scroll axis at which unit `index` shows.
    [[nodiscard]] float PositionOf(std::int32_t index) const;

    void Awake() override;
    void Update() override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

private:
    [[nodiscard]] bool Vertical() const;

    std::int32_t _targetIndex = 0;
    std::int32_t _prevTargetIndex = 0;
    Engine::Ref<Engine::ScrollRect> _targetScrollRect;
    Engine::Ref<Engine::RectTransform> _targetContent;
    bool _isDragging = false;
};

} // namespace Utils
