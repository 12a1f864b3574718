/*
 * Runs the runner through a level: StartGame takes the stage, works out speed and jump time and
 * lays out the first lanes, then Update slides the runway backwards and leaves the runner's own
 * position alone. Contacts go through OnTriggerEnter to the game manager, and the player model
 * tells whether one was fatal. Death takes two steps: OnDie at the contact, and the failed end of
 * the game once the animation event arrives through ReceiveMessage. The stage also marks that a
 * run was once started, and EndGame does not clear it.
 */
#include "gameplay/Player.h"

#include "gameplay/GameManager.h"
#include "gameplay/Lane.h"
#include "gameplay/LaneItem.h"
#include "gameplay/MoveBehaviour.h"
#include "gameplay/Runway.h"
#include "gameplay/SwapSkin.h"
#include "gameplay/Tintable.h"

#include "definitions/IStage.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "player/PlayerModel.h"

#include <algorithm>
#include <fmt/format.h>

Player::Player(const Player& other) = default;

void Player::Awake()
{
    // Cached when the runner is made, not before its first frame: the first level may start before
    // then, and the runner's object is inactive between runs.
    _moveable = GetGameObject().GetComponent<MoveBehaviour>();
    _tintable = GetGameObject().GetComponent<Tintable>();
    _swapSkin = GetGameObject().GetComponent<SwapSkin>();
}

void Player::Start()
{
    // Hidden until the first level starts; a level that started already keeps it shown.
    if (!_stage) {
        GetGameObject().SetActive(false);
    }
}

void Player::StartGame(std::int32_t /*accelerationMode*/, std::int32_t skinIndex, std::shared_ptr<const IStage> stage,
    std::int32_t currentLevel)
{
    // Checked before anything changes, so a refused start leaves the previous state whole.
    if (!stage) {
        throw std::invalid_argument("Player::StartGame needs a stage to run on");
    }
    if (SwapSkin* swapSkin = _swapSkin.Get()) {
        swapSkin->SwapSkinToIndex(skinIndex);
    }
    // Set before the object is activated below, because Start hides a runner that has no stage.
    _stage = std::move(stage);
    _systemShift = 0.0F;
    // With the default set-up, level 10 gives 8 + 0.25 * 10 = 10.5, and from level 32 on the speed
    // stays at 16.
    _velocity = std::clamp(StartVelocity + VelocityStep * static_cast<float>(currentLevel), StartVelocity, MaxVelocity);
    Engine::Debug::Log(fmt::format("Starting with velocity for level {0} is {1}, {2}, {3}, {4}", currentLevel,
        _velocity, StartVelocity, MaxVelocity, VelocityStep));
    GetGameObject().SetActive(true);
    MoveBehaviour* moveable = _moveable.Get();
    if (moveable != nullptr) {
        // Without a range of speeds (a set-up fault) the share would be 0/0; the slowest jump is kept.
        const float share = MaxVelocity > StartVelocity ? (_velocity - StartVelocity) / (MaxVelocity - StartVelocity)
                                                        : 0.0F;
        // The share runs from 0 at StartVelocity to 1 at MaxVelocity and slides the jump time from
        // MaxJumpTime to MinJumpTime: at 10.5 between 8 and 16 it is 0.3125.
        const float jumpTime = moveable->MaxJumpTime - share * (moveable->MaxJumpTime - moveable->MinJumpTime);
        Engine::Debug::Log(fmt::format("Jump time set to {0}", jumpTime));
        moveable->JumpTime = jumpTime;
        moveable->SetRowCount(_stage->RowCount());
        moveable->OnRun();
    }
    if (::Runway* runway = Runway.Get()) {
        _currentLane = runway->SetupFirstLane(*_stage, ColumnDistance);
    }
}

void Player::EndGame()
{
    if (MoveBehaviour* moveable = _moveable.Get()) {
        moveable->OnIdle();
    }
    GetGameObject().SetActive(false);
    // Set when a run ends but counted down only in Update, so the time is spent during the next
    // run.
    _reviveCooldownRest = ReviveCooldown;
}

void Player::OnHurt()
{
    if (Tintable* tintable = _tintable.Get()) {
        tintable->Play();
    }
}

void Player::Update()
{
    ::Runway* runway = Runway.Get();
    Lane* lane = _currentLane.Get();
    if (runway == nullptr || lane == nullptr || !_stage) {
        return;
    }
    const float dt = GetWorld().GetTime().DeltaTime();
    const MoveBehaviour* moveable = _moveable.Get();
    const float multiplier = moveable != nullptr && moveable->IsDashing() ? DashVelocityMultiplier : 1.0F;
    const float step = multiplier * _velocity * dt;
    _systemShift += step;
    if (_reviveCooldownRest >= 0.0F) {
        _reviveCooldownRest -= dt;
    }
    // Recycling comes before the move: SetupNextLane puts the runway back at the origin, which
    // would wipe out this frame's step if it had already been applied.
    if (_systemShift >= lane->LaneWidth()) {
        _currentLane = runway->SetupNextLane(*_stage, ColumnDistance);
        _systemShift = 0.0F;
    }
    runway->GetTransform().Translate({-step, 0.0F, 0.0F});
}

void Player::OnTriggerEnter(Engine::Collider& other)
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    Game::Presentation::PresentationContext& context = Context();
    const Game::Model::Player::PlayerModel& model = context.PlayerModel();
    if (model.IsDead()) {
        return;
    }
    if (LaneItem* item = other.GetGameObject().GetComponent<LaneItem>()) {
        context.GameManager().ColissionEnter(item, _reviveCooldownRest > 0.0F);
    }
    // Asked again because the contact just handled may have been the fatal one. A runner already
    // dead returned above, so later contacts do not start OnDie again.
    if (model.IsDead()) {
        if (MoveBehaviour* moveable = _moveable.Get()) {
            moveable->OnDie();
        }
    }
}

void Player::OnPlayerDieAnimationEnd()
{
    Engine::Debug::Log("player died");
    Context().GameManager().EndGameFailed();
    if (MoveBehaviour* moveable = _moveable.Get()) {
        moveable->OnIdle();
    }
}

bool Player::ReceiveMessage(const std::string& method)
{
    if (method == DieAnimationEndEvent) {
        OnPlayerDieAnimationEnd();
        return true;
    }
    return false;
}
