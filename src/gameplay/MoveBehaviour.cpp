/*
 * Moves the runner between rows and through its jumps. The commands set the target row, the jump
 * timer and the animator's parameters; FixedUpdate turns the row and the timer into motion. Start
 * must record the ground height before the first physics step, which measures the runner's height
 * from it.
 */
#include "gameplay/MoveBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SortingGroup.h"

#include <cmath>

namespace {

constexpr float Pi = 3.1415927F;

}

void MoveBehaviour::Awake()
{
    _animator = GetGameObject().GetComponent<Engine::Animator>();
    _sortingGroup = GetGameObject().GetComponent<Engine::SortingGroup>();
}

void MoveBehaviour::Start() { _startPosition = GetTransform().Position(); }

float MoveBehaviour::GetRowCenterPositionZ(std::int32_t row) const noexcept
{
    // With bounds from 0 to 5 and 5 rows, a band is 1 deep and row 2 is centred at 2.5.
    const float band = (MaxBounds.z - MinBounds.z) / static_cast<float>(_rowCount);
    return band * 0.5F + (MinBounds.z + band * static_cast<float>(row));
}

void MoveBehaviour::MoveToRow(std::int32_t row)
{
    // OnUp and OnDown rely on this check to stop at the outermost rows.
    if (row < 0 || row >= _rowCount) {
        return;
    }
    _currentRow = row;
    // Nearer rows draw over farther ones, and an item in the same row draws over the runner.
    if (_sortingGroup) {
        _sortingGroup->SetSortingOrder(8 - 2 * row);
    }
}

void MoveBehaviour::OnRun()
{
    if (_animator) {
        _animator->SetBool(DiedBool, false);
    }
    MoveToRow(StartingRow);
    if (_animator) {
        _animator->SetTrigger(RunTrigger);
    }
}

void MoveBehaviour::OnIdle()
{
    if (_animator) {
        _animator->SetTrigger(IdleTrigger);
    }
}

void MoveBehaviour::OnJump()
{
    // A jump cannot be restarted in mid-air.
    if (_jumpTimeRest > 0.0F) {
        return;
    }
    _jumpTimeRest = JumpTime;
    if (_animator) {
        _animator->SetTrigger(JumpTrigger);
    }
    Engine::Debug::Log("onDashExit");
    _isDashing = false;
}

void MoveBehaviour::OnDown() { MoveToRow(_currentRow - 1); }

void MoveBehaviour::OnUp() { MoveToRow(_currentRow + 1); }

void MoveBehaviour::OnDie()
{
    Engine::Debug::Log("ANIMATOR SET DIED TRUE");
    if (_animator) {
        _animator->SetBool(DiedBool, true);
    }
}

void MoveBehaviour::FixedUpdate()
{
    const float dt = GetWorld().GetTime().DeltaTime();
    Engine::Transform& transform = GetTransform();

    const float target = GetRowCenterPositionZ(_currentRow);
    const float z = transform.LocalPosition().z;
    // At 0.02 s and a velocity of 10 a step covers a fifth of what is left: from 1 away it moves
    // 0.2, then 0.16.
    const float dz = dt * (VerticalVelocity * (target - z));
    if (std::abs(static_cast<double>(dz)) > MinRowStep) {
        transform.Translate({0.0F, 0.0F, dz});
    }

    if (_jumpTimeRest >= 0.0F) {
        const Engine::Vector3 p = transform.Position();
        // A jump time of zero would make the arc 0/0 and leave the runner at a height of NaN for good.
        const float s = JumpTime > 0.0F ? std::sin((1.0F - _jumpTimeRest / JumpTime) * Pi) : 0.0F;
        // Reduced after the height is worked out, so a jump starts at sin(0) on the ground; with
        // JumpTime 0.8 it peaks when 0.4 is left.
        _jumpTimeRest -= dt;
        transform.SetPosition({p.x, _startPosition.y + s * JumpHeight, p.z});
    } else {
        // The last arc step may end slightly above the ground, and this takes away the remainder.
        transform.Translate({0.0F, _startPosition.y - transform.Position().y, 0.0F});
    }
}
