#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <cstdint>
#include <limits>

namespace Utils {

// A horizontal wheel over a scroll view whose content repeats a set of n equal units three times
// (UnitCount = 3n, laid out from x = 0 every UnitWidth). It can be flicked, spun at a cruising speed
// and told to stop on a chosen unit; it brakes so that it comes to rest near that unit and always
// settles exactly on a unit. The content always shows the middle copy: a jump by one copy's width is
// invisible, so the wheel turns for ever.
class RouletteInfiniteScrollBehaviour final : public Engine::Behaviour,
                                              public Engine::IBeginDragHandler,
                                              public Engine::IEndDragHandler {
public:
    enum class State : std::int32_t {
        Dragging = 0,
        FreeSpin = 1,
        ScrollToIndex = 2,
        InfiniteScrolling = 3,
        StopRequested = 4,
        Stopping = 5,
    };

    // The largest frame time the animation uses, seconds.
    static constexpr float _safeMaxTimeDelta = 0.1F;
    // A free spin slower than this, in content units per second, snaps.
    static constexpr float _minSpeedToSnap = 20.0F;

    RouletteInfiniteScrollBehaviour() = default;
    // A copy starts at rest with no listeners.
    RouletteInfiniteScrollBehaviour(const RouletteInfiniteScrollBehaviour& other);

    // The unit (0 to n - 1) the wheel settled on.
    Engine::Event<std::int32_t> OnSnapPositionChanged;
    Engine::Delegate<void()> OnDragStarted;

    float UnitWidth = 350.0F;
    // Three copies of n = UnitCount / 3 distinct units; at least 3.
    std::int32_t UnitCount = 5;
    float Offset = 0.0F;
    float SnapEasingSpeed = 5.0F;
    // Snap tolerance in content units, and the speed below which braking ends.
    float Threshold = 0.5F;
    float InfiniteScrollSpeed = 100.0F;
    float Acceleration = 2.0F;
    float FreeSpinDeceleration = 0.1F;
    // 0 brakes with constant deceleration; higher values brake harder early and softer late.
    float BreakingSoftness = 0.5F;

    void ScrollToTargetIndex(std::int32_t index);
    void StartInfiniteScrolling();
    // Spins on until the wheel has passed the unit's stop point once, then brakes over about one more
    // turn and settles on the unit; `onScrollStopped` runs once when it has stopped.
    void StopInfiniteScrollingAtTargetIndex(std::int32_t index, Engine::Delegate<void()> onScrollStopped = {});
    void SetScrollRectActive(bool value);
    [[nodiscard]] bool IsScrollRectActive() const;
    // The next settle reports its unit even when it is the one reported last.
    void InvalidateCallbackState() noexcept { _prevTargetIndex = -1; }

    [[nodiscard]] State CurrentState() const noexcept { return _state; }
    [[nodiscard]] float ScrollSpeed() const noexcept { return _scrollSpeed; }
    [[nodiscard]] std::int32_t TargetIndex() const noexcept { return _targetIndex; }
    [[nodiscard]] std::int32_t ScrollTargetIndex() const noexcept { return _scrollTargetIndex; }
    [[nodiscard]] float StopScrollAt() const noexcept { return _stopScrollAt; }
    // The content x at which unit position `index` (0 to UnitCount - 1) shows.
    [[nodiscard]] float PositionOf(std::int32_t index) const noexcept;

    void Awake() override;
    void Update() override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

private:
    // n; throws for a wheel set up with fewer than three units.
    [[nodiscard]] std::int32_t UnitsPerCopy() const;
    [[nodiscard]] float BlockWidth() const;
    [[nodiscard]] float ContentX() const;
    void SetContentX(float x);
    [[nodiscard]] float DistanceToStop() const;
    void SetTargetIndex(std::int32_t index, bool scrollToClosest);
    void SetNearestTarget();
    void SpinStep(float deltaTime);
    void SnapStep(float deltaTime);
    void StateStep();
    void Report();

    State _state = State::ScrollToIndex;
    float _lastDragPosition = 0.0F;
    float _lastDragSpeed = 0.0F;
    std::int32_t _targetIndex = 0;
    std::int32_t _prevTargetIndex = 0;
    std::int32_t _scrollTargetIndex = 0;
    float _scrollSpeed = 0.0F;
    float _stopScrollAt = std::numeric_limits<float>::max();
    float _lastDistanceToStop = 0.0F;
    Engine::Delegate<void()> _onScrollStopped;
    Engine::Ref<Engine::ScrollRect> _targetScrollRect;
    Engine::Ref<Engine::RectTransform> _targetContent;
};

} // namespace Utils
