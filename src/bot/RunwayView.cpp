#include "bot/RunwayView.h"

#include "definitions/IStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/Finisher.h"
#include "gameplay/Floatable.h"
#include "gameplay/Hurtable.h"
#include "gameplay/Lane.h"
#include "gameplay/MoveBehaviour.h"
#include "gameplay/Pickable.h"
#include "gameplay/Player.h"
#include "gameplay/Runway.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Bot {

namespace {

constexpr float Pi = 3.1415927F;
constexpr int SearchInterval = 30;

Box ToBox(const Engine::Bounds& bounds)
{
    const Engine::Vector3 min = bounds.Min();
    const Engine::Vector3 max = bounds.Max();
    return {min.x, max.x, min.y, max.y, min.z, max.z};
}

float Worth(LaneItemType type)
{
    switch (type) {
    case LaneItemType::Coin:
    case LaneItemType::FloatingCoin: return RunwayView::CoinWorth;
    case LaneItemType::Wasabi: return RunwayView::GemWorth;
    case LaneItemType::HP: return RunwayView::HealthWorth;
    case LaneItemType::CoinMagnet:
    case LaneItemType::Shield: return RunwayView::PowerUpWorth;
    case LaneItemType::Hole: return RunwayView::HoleWorth;
    case LaneItemType::ObstacleOne:
    case LaneItemType::FloatingObstacle: return RunwayView::ObstacleWorth;
    case LaneItemType::FinishLine: return 0.0F;
    }
    return 0.0F;
}

// The kind of item the runner would touch, if touching it has an effect.
std::optional<LaneItemType> KindOf(const Engine::GameObject& item)
{
    if (const auto* pickable = item.GetComponent<Pickable>()) {
        return pickable->Type;
    }
    if (const auto* hurtable = item.GetComponent<Hurtable>()) {
        // The session hurts only with these kinds; a hurtable of another kind does nothing.
        if (hurtable->Type == LaneItemType::Hole || hurtable->Type == LaneItemType::ObstacleOne
            || hurtable->Type == LaneItemType::FloatingObstacle) {
            return hurtable->Type;
        }
    }
    return std::nullopt;
}

// A floating item bobs while the runner comes up to it, so where it is now says little about where it
// will be when they meet. Harm is taken to fill every height of its bob; a pickup only the heights it
// keeps all the way through.
void CoverTheBob(Box& box, const Floatable& floatable, double physicsClock, bool harmful)
{
    const float offset = floatable.HeightAt(physicsClock) - floatable.StartY() - floatable.Height;
    const float below = floatable.Amplitude + offset;
    const float above = floatable.Amplitude - offset;
    if (harmful) {
        box.minY -= below;
        box.maxY += above;
    } else {
        box.minY += above;
        box.maxY -= below;
    }
}

} // namespace

RunwayView::RunwayView() = default;
RunwayView::~RunwayView() = default;

bool RunwayView::FindRunner(Engine::World& world)
{
    if (_mover && _player) {
        return true;
    }
    if (_searchWait > 0) {
        --_searchWait;
        return false;
    }
    _searchWait = SearchInterval;
    _mover = world.FindObjectOfType<MoveBehaviour>(true);
    _player = _mover ? _mover->GetGameObject().GetComponent<Player>() : nullptr;
    return _mover && _player;
}

bool RunwayView::Read(Engine::World& world, RunnerState& runner, std::vector<SeenItem>& items)
{
    items.clear();
    if (!FindRunner(world)) {
        return false;
    }
    const MoveBehaviour& mover = *_mover;
    const Player& player = *_player;
    if (!player.IsActiveAndEnabled() || !player.Runway || player.Velocity() <= 0.0F) {
        return false;
    }
    const auto* trigger = mover.GetGameObject().GetComponent<Engine::Collider>();
    if (trigger == nullptr) {
        return false;
    }
    const Engine::Transform& transform = mover.GetTransform();
    runner.box = ToBox(trigger->WorldBounds());
    runner.lift = std::max(0.0F, transform.Position().y - mover.GroundHeight());
    runner.row = mover.CurrentRow();
    runner.rowCount = player.Stage() ? player.Stage()->RowCount() : 5;
    // Row centres are in the runner's local z; the box is in the world.
    const float worldOffset = transform.Position().z - transform.LocalPosition().z;
    runner.rowZero = mover.GetRowCenterPositionZ(0) + worldOffset;
    runner.rowStep = mover.GetRowCenterPositionZ(1) - mover.GetRowCenterPositionZ(0);
    runner.velocity = player.Velocity() * (mover.IsDashing() ? player.DashVelocityMultiplier : 1.0F);
    runner.jumpTime = mover.JumpTime;
    runner.jumpHeight = mover.JumpHeight;
    runner.physicsStep = world.GetTime().FixedDeltaTime();
    runner.rowApproach = std::clamp(mover.VerticalVelocity * runner.physicsStep, 0.0F, 1.0F);
    const float frameTime = world.GetTime().UnscaledDeltaTime();
    runner.frameTime = frameTime > 0.0F ? frameTime : runner.physicsStep;
    runner.jumpElapsed = -1.0F;
    const double physicsClock = world.GetTime().FixedTime();
    if (mover.IsJumping() && _jumpPressedAt && physicsClock - *_jumpPressedAt <= runner.jumpTime + runner.physicsStep) {
        // The arc's first step is the physics step after the frame that read the press, so the next
        // step is this far into the arc.
        runner.jumpElapsed = static_cast<float>(physicsClock - *_jumpPressedAt);
    } else if (mover.IsJumping() && runner.jumpHeight > 0.0F) {
        // A jump the bot did not press (a touch on the jump area): the arc is a half sine, so its height
        // tells how far into the jump the runner is, and whether it rises or falls which half.
        const float phase = std::asin(std::min(1.0F, runner.lift / runner.jumpHeight)) / Pi * runner.jumpTime;
        runner.jumpElapsed = runner.lift >= _previousLift ? phase : runner.jumpTime - phase;
    }
    if (!mover.IsJumping()) {
        _jumpPressedAt.reset();
    }
    _previousLift = runner.lift;

    const float reach = runner.box.maxX + runner.velocity * LookAhead;
    for (const Engine::Ref<Lane>& laneRef : player.Runway->Lanes()) {
        const Lane* lane = laneRef.Get();
        if (lane == nullptr) {
            continue;
        }
        const Engine::GameObject& laneObject = lane->GetGameObject();
        const float laneStart = lane->GetTransform().Position().x;
        if (laneStart > reach || laneStart + lane->LaneWidth() < runner.box.minX - 2.0F) {
            continue;
        }
        for (std::size_t i = 0; i < laneObject.ChildCount(); ++i) {
            const Engine::GameObject& item = laneObject.Child(i);
            if (!item.ActiveInHierarchy() || item.MarkedForDestroy()) {
                continue;
            }
            const std::optional<LaneItemType> kind = KindOf(item);
            const float worth = kind ? Worth(*kind) : 0.0F;
            const auto* collider = item.GetComponent<Engine::Collider>();
            if (worth == 0.0F || collider == nullptr || !collider->IsActiveAndEnabled()) {
                continue;
            }
            Box box = ToBox(collider->WorldBounds());
            if (box.maxX < runner.box.minX || box.minX > reach) {
                continue;
            }
            // Only the floating kinds bob; asking the others would look through their components for
            // nothing.
            if (*kind == LaneItemType::FloatingCoin || *kind == LaneItemType::FloatingObstacle) {
                if (const auto* floatable = item.GetComponent<Floatable>()) {
                    CoverTheBob(box, *floatable, physicsClock, worth < 0.0F);
                }
            }
            items.push_back({box, worth});
        }
    }
    return true;
}

} // namespace Bot
