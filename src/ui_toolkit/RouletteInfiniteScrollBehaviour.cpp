/*
 * Runs a wheel as a state machine driven by Update. While dragging it only measures the content's
 * speed; in the spinning states SpinStep changes speed and position and StateStep then chooses the
 * next state; in ScrollToIndex, SnapStep eases onto the target unit. Positive speed moves the
 * content toward negative x. Spinning shifts the content by a whole block at the edges of its
 * range, which shows the same units. _targetIndex is the unit within one copy, _scrollTargetIndex
 * its position among all three copies.
 */
#include "ui_toolkit/RouletteInfiniteScrollBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace Utils {

// Fields left out of this list, such as the state, speeds, indices and delegates, take their
// defaults in the copy, so a new setting has to be added here by hand.
RouletteInfiniteScrollBehaviour::RouletteInfiniteScrollBehaviour(const RouletteInfiniteScrollBehaviour& other)
    : Behaviour(other)
    , UnitWidth(other.UnitWidth)
    , UnitCount(other.UnitCount)
    , Offset(other.Offset)
    , SnapEasingSpeed(other.SnapEasingSpeed)
    , Threshold(other.Threshold)
    , InfiniteScrollSpeed(other.InfiniteScrollSpeed)
    , Acceleration(other.Acceleration)
    , FreeSpinDeceleration(other.FreeSpinDeceleration)
    , BreakingSoftness(other.BreakingSoftness)
    , _targetScrollRect(other._targetScrollRect)
    , _targetContent(other._targetContent)
{
}

void RouletteInfiniteScrollBehaviour::Awake()
{
    _targetScrollRect = GetGameObject().GetComponent<Engine::ScrollRect>();
    _targetContent = _targetScrollRect ? _targetScrollRect->Content() : nullptr;
    if (UnitCount < 3) {
        // Every step needs the three copies; a wheel without them would divide by zero units.
        Corvane::Libraries::Logging::Log::Error("The wheel on \"" + GetGameObject().Path() + "\" has UnitCount "
            + std::to_string(UnitCount) + "; it needs three copies of its units, so at least 3. It stays still.");
        SetEnabled(false);
    }
}

std::int32_t RouletteInfiniteScrollBehaviour::UnitsPerCopy() const
{
    // Awake only disables the component, so a call such as ScrollToTargetIndex on a wheel with too
    // few units still ends here and throws.
    if (UnitCount < 3) {
        throw std::logic_error("The wheel on \"" + GetGameObject().Path() + "\" has UnitCount "
            + std::to_string(UnitCount) + "; give it three copies of its units, so at least 3");
    }
    return UnitCount / 3;
}

float RouletteInfiniteScrollBehaviour::BlockWidth() const { return UnitWidth * static_cast<float>(UnitsPerCopy()); }

float RouletteInfiniteScrollBehaviour::PositionOf(std::int32_t index) const noexcept
{
    return -UnitWidth * static_cast<float>(index) - Offset;
}

float RouletteInfiniteScrollBehaviour::ContentX() const
{
    const Engine::RectTransform* content = _targetContent.Get();
    return content != nullptr ? content->LocalPosition().x : 0.0F;
}

void RouletteInfiniteScrollBehaviour::SetContentX(float x)
{
    if (Engine::RectTransform* content = _targetContent.Get()) {
        const Engine::Vector3 position = content->LocalPosition();
        content->SetLocalPosition({x, position.y, position.z});
    }
}

float RouletteInfiniteScrollBehaviour::DistanceToStop() const
{
    // How far the content still has to go toward negative x to the stop point, within one block: the
    // copies look alike, so once past the point the next one is a block further on.
    const float distance = ContentX() - _stopScrollAt;
    // With a block of 400 and the stop point at -530, x = -500 gives 30 and x = -540 gives -10 +
    // 400 = 390; StateStep takes this jump upward as having passed the point.
    return distance > 0.0F ? distance : distance + BlockWidth();
}

void RouletteInfiniteScrollBehaviour::ScrollToTargetIndex(std::int32_t index)
{
    _state = State::ScrollToIndex;
    SetTargetIndex(index, true);
}

void RouletteInfiniteScrollBehaviour::StartInfiniteScrolling()
{
    _state = State::InfiniteScrolling;
    // Keeps the scroll view from moving the content as well. This class does not switch it on
    // again; that is left to callers of SetScrollRectActive.
    SetScrollRectActive(false);
    _scrollSpeed = 0.0F;
    _stopScrollAt = std::numeric_limits<float>::max();
}

void RouletteInfiniteScrollBehaviour::StopInfiniteScrollingAtTargetIndex(std::int32_t index,
    Engine::Delegate<void()> onScrollStopped)
{
    SetTargetIndex(index, false);
    _onScrollStopped = std::move(onScrollStopped);
    // Rest a little before or after the unit and snap onto it from there, as a real wheel would.
    Engine::Random& random = GetWorld().GetRandom();
    // At most 0.4 of a unit, under half, so the target stays the nearest unit: around -500 with
    // UnitWidth 100 the stop point falls in -540 to -530 or -470 to -460.
    const float share = random.Range(0.3F, 0.4F);
    const float side = random.Value() > 0.5F ? -1.0F : 1.0F;
    _stopScrollAt = PositionOf(_scrollTargetIndex) + UnitWidth * share * side;
    _state = State::StopRequested;
    _lastDistanceToStop = DistanceToStop();
}

void RouletteInfiniteScrollBehaviour::SetScrollRectActive(bool value)
{
    if (Engine::ScrollRect* scroll = _targetScrollRect.Get()) {
        scroll->SetEnabled(value);
    }
}

bool RouletteInfiniteScrollBehaviour::IsScrollRectActive() const
{
    const Engine::ScrollRect* scroll = _targetScrollRect.Get();
    return scroll != nullptr && scroll->IsActiveAndEnabled();
}

void RouletteInfiniteScrollBehaviour::SetTargetIndex(std::int32_t index, bool scrollToClosest)
{
    const std::int32_t units = UnitsPerCopy();
    // Clamped first, then reduced to one copy: with UnitCount 12 and 4 units per copy, 20 becomes
    // 11 and then 3.
    _targetIndex = std::clamp(index, 0, UnitCount - 1) % units;
    if (!scrollToClosest) {
        _scrollTargetIndex = units + _targetIndex;
        return;
    }
    const float x = ContentX();
    std::int32_t best = _targetIndex;
    float bestDistance = std::abs(PositionOf(best) - x);
    // For unit 2 of 4 the candidates are 2, 6 and 10; at x = -650 with UnitWidth 100 and no Offset
    // they are 450, 50 and 350 away, so 6 wins.
    for (std::int32_t copy = 1; copy <= 2; ++copy) {
        const std::int32_t candidate = _targetIndex + (copy * UnitCount) / 3;
        // Strictly nearer only: on a tie the lower copy stays.
        if (const float distance = std::abs(PositionOf(candidate) - x); distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    _scrollTargetIndex = best;
}

void RouletteInfiniteScrollBehaviour::SetNearestTarget()
{
    const float units = (-ContentX() - Offset) / UnitWidth;
    const std::int32_t nearest = std::clamp(std::abs(Engine::Mathf::RoundToInt(units)), 0, UnitCount - 1);
    _scrollTargetIndex = nearest;
    _targetIndex = nearest % UnitsPerCopy();
}

void RouletteInfiniteScrollBehaviour::Update()
{
    if (!_targetContent) {
        return;
    }
    const float frameTime = GetWorld().GetTime().DeltaTime();
    // Limits the step after a long frame. The drag speed below uses the full frame time, because
    // the content moved over all of it.
    const float deltaTime = std::min(frameTime, _safeMaxTimeDelta);
    switch (_state) {
    case State::Dragging: {
        // The scroll view moves the content under the finger; the wheel only measures its speed.
        const float x = ContentX();
        if (frameTime > 0.0F) {
            _lastDragSpeed = (_lastDragPosition - x) / frameTime;
        }
        _lastDragPosition = x;
        break;
    }
    case State::ScrollToIndex:
        SnapStep(deltaTime);
        StateStep();
        break;
    case State::FreeSpin:
    case State::InfiniteScrolling:
    case State::StopRequested:
    case State::Stopping:
        SpinStep(deltaTime);
        StateStep();
        // Stored after both steps, so that they compare with the previous frame's distance.
        _lastDistanceToStop = DistanceToStop();
        break;
    }
}

void RouletteInfiniteScrollBehaviour::SpinStep(float deltaTime)
{
    switch (_state) {
    case State::InfiniteScrolling:
    case State::StopRequested:
        _scrollSpeed = Engine::Mathf::Lerp(_scrollSpeed, std::abs(InfiniteScrollSpeed), Acceleration * deltaTime);
        break;
    case State::FreeSpin:
        _scrollSpeed = Engine::Mathf::Lerp(_scrollSpeed, 0.0F, FreeSpinDeceleration * deltaTime);
        break;
    case State::Stopping: {
        const float distance = DistanceToStop();
        // A distance that grew means the point was passed; one of zero or less must not reach the
        // division below.
        if (distance > _lastDistanceToStop || distance <= 0.0F) {
            _scrollSpeed = 0.0F;
            break;
        }
        // The deceleration that reaches zero speed at the stop point, made harder by the softness.
        const float speed = _scrollSpeed
            + _scrollSpeed * _scrollSpeed / (-2.0F * distance) * (BreakingSoftness + 1.0F) * deltaTime;
        // At speed 100, 400 units from the point and with softness 0.5, the deceleration is 100 *
        // 100 / 800 * 1.5 = 18.75, so a frame of 0.1 seconds leaves 98.125.
        _scrollSpeed = speed <= Threshold ? 0.0F : speed;
        break;
    }
    case State::Dragging:
    case State::ScrollToIndex: break;
    }
    const float block = BlockWidth();
    // The range is checked with the Offset taken out: with a block of 400, -810 becomes -410 and
    // -390 becomes -790.
    float shifted = Offset + ContentX() - _scrollSpeed * deltaTime;
    if (shifted >= -block) {
        shifted -= block;
    }
    if (shifted <= -2.0F * block) {
        shifted += block;
    }
    SetContentX(shifted - Offset);
}

void RouletteInfiniteScrollBehaviour::SnapStep(float deltaTime)
{
    const std::int32_t units = UnitsPerCopy();
    const float block = BlockWidth();
    // The same unit in the middle copy looks the same; moving there keeps the wheel in its range.
    if (_scrollTargetIndex >= (2 * UnitCount) / 3) {
        SetContentX(ContentX() + block);
        _scrollTargetIndex = units + _scrollTargetIndex % units;
    } else if (_scrollTargetIndex < units) {
        SetContentX(ContentX() - block);
        _scrollTargetIndex = units + _scrollTargetIndex % units;
    }
    Engine::RectTransform* content = _targetContent.Get();
    if (content == nullptr) {
        return;
    }
    const float target = PositionOf(_scrollTargetIndex);
    const Engine::Vector3 position = content->LocalPosition();
    // Holds again in later frames once the wheel has settled; Report drops the repeats.
    if (std::abs(position.x - target) <= Threshold) {
        Report();
        return;
    }
    content->SetLocalPosition(
        Engine::Vector3::Lerp(position, {target, position.y, position.z}, SnapEasingSpeed * deltaTime));
}

void RouletteInfiniteScrollBehaviour::StateStep()
{
    switch (_state) {
    case State::StopRequested:
        // Cruise on until the stop point has just been passed, then brake over about one more block.
        if (DistanceToStop() <= _lastDistanceToStop) {
            break;
        }
        _state = State::Stopping;
        [[fallthrough]];
    case State::Stopping:
        if (_scrollSpeed <= 0.0F) {
            // Taken out of the field before it runs, so it runs once and a callback that requests
            // another stop keeps its new delegate.
            Engine::Delegate<void()> stopped = std::move(_onScrollStopped);
            _onScrollStopped = {};
            // The callback runs when braking ends; SnapStep eases the last part onto the unit in
            // later updates.
            _state = State::ScrollToIndex;
            SetTargetIndex(_targetIndex, true);
            // Last, so a callback that spins the wheel again is not undone here.
            if (stopped) {
                stopped();
            }
        }
        break;
    case State::FreeSpin:
        if (std::abs(_scrollSpeed) < _minSpeedToSnap) {
            SetNearestTarget();
            _state = State::ScrollToIndex;
            SetTargetIndex(_scrollTargetIndex, true);
        }
        break;
    case State::Dragging:
    case State::ScrollToIndex:
    case State::InfiniteScrolling: break;
    }
}

void RouletteInfiniteScrollBehaviour::Report()
{
    if (_targetIndex == _prevTargetIndex) {
        return;
    }
    // Set before the listeners run, so one that calls InvalidateCallbackState keeps its effect.
    // The field starts at 0, so settling first on unit 0 is silent unless that was called.
    _prevTargetIndex = _targetIndex;
    OnSnapPositionChanged.Invoke(_targetIndex % UnitsPerCopy());
}

void RouletteInfiniteScrollBehaviour::OnBeginDrag(Engine::PointerEventData& /*eventData*/)
{
    if (OnDragStarted) {
        OnDragStarted();
    }
    _state = State::Dragging;
    _lastDragPosition = ContentX();
    _lastDragSpeed = 0.0F;
}

void RouletteInfiniteScrollBehaviour::OnEndDrag(Engine::PointerEventData& /*eventData*/)
{
    _state = State::FreeSpin;
    SetNearestTarget();
    // The free spin starts from the speed last measured by Update, negative for a flick toward
    // positive x.
    _scrollSpeed = _lastDragSpeed;
}

} // namespace Utils
