#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SortingGroup.h"
#include "gameplay/Moveable.h"

#include <cstdint>
#include <string_view>

// The runner's moves. It never runs forwards (the runway moves); it changes rows across the runway,
// approaching the new row's centre a fraction of the way each physics step, jumps on a half-sine arc
// and drives the animator. Row 0 lies at MinBounds.z, the side nearest the camera.
class MoveBehaviour final : public Moveable {
public:
    static constexpr std::string_view RunTrigger = "Run";
    static constexpr std::string_view IdleTrigger = "Idle";
    static constexpr std::string_view JumpTrigger = "Jump";
    static constexpr std::string_view DiedBool = "Died";
    // A row step smaller than this is not taken, so the runner comes to rest on the row's centre.
    static constexpr double MinRowStep = 0.00009;

    // Scene set-up.
    float JumpHeight = 1.0F;
    float MinJumpTime = 0.4F;
    float MaxJumpTime = 0.8F;
    std::int32_t StartingRow = 0;
    float VerticalVelocity = 10.0F;
    Engine::Vector3 MinBounds{0.0F, 0.0F, 0.0F};
    Engine::Vector3 MaxBounds{0.0F, 0.0F, 5.0F};
    // Set by the game session at each level start, between MinJumpTime and MaxJumpTime.
    float JumpTime = 0.8F;

    void SetRowCount(std::int32_t rowCount) noexcept { _rowCount = rowCount; }
    [[nodiscard]] bool IsDashing() const noexcept { return _isDashing; }
    [[nodiscard]] std::int32_t CurrentRow() const noexcept { return _currentRow; }
    [[nodiscard]] bool IsJumping() const noexcept { return _jumpTimeRest > 0.0F; }
    // The ground height: the runner's world y before its first frame.
    [[nodiscard]] float GroundHeight() const noexcept { return _startPosition.y; }
    [[nodiscard]] float GetRowCenterPositionZ(std::int32_t row) const noexcept;

    void OnRun() override;
    void OnIdle() override;
    void OnJump() override;
    void OnDash() override {}
    void OnDown() override;
    void OnUp() override;
    // Starts the death animation, whose last frame tells the game session.
    void OnDie();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void MoveToRow(std::int32_t row);

    std::int32_t _rowCount = 5;
    float _jumpTimeRest = 0.0F;
    bool _isDashing = false;
    std::int32_t _currentRow = 0;
    Engine::Vector3 _startPosition;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::SortingGroup> _sortingGroup;
};
