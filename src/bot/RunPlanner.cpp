#include "bot/RunPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Bot {

namespace {

constexpr float Pi = 3.1415927F;

[[nodiscard]] bool Overlap(float minA, float maxA, float minB, float maxB) noexcept
{
    return minA < maxB && maxA > minB;
}

// Room for a long horizon at the game's physics step, and for every touch of a crowded one.
constexpr std::size_t ReservedSteps = 128;
constexpr std::size_t ReservedTouches = 1024;

} // namespace

RunPlanner::RunPlanner()
{
    _z.reserve(ReservedSteps);
    _touches.reserve(ReservedTouches);
    _jumpScores.reserve(ReservedSteps);
}

int RunPlanner::Steps(const RunnerState& runner) const
{
    const float ahead = std::max(Horizon, runner.jumpTime + 0.5F);
    return std::max(1, static_cast<int>(std::ceil(ahead / runner.physicsStep)));
}

void RunPlanner::TraceRow(const RunnerState& runner, std::int32_t targetRow, int steps)
{
    _z.resize(static_cast<std::size_t>(steps));
    const std::int32_t rows = std::abs(targetRow - runner.row);
    const std::int32_t direction = targetRow > runner.row ? 1 : -1;
    float z = (runner.box.minZ + runner.box.maxZ) * 0.5F;
    for (int k = 0; k < steps; ++k) {
        // One key goes down every second frame, and each takes effect from the frame after its own,
        // when the runner's controls have read it.
        const float frames = static_cast<float>(k) * runner.physicsStep / runner.frameTime;
        const auto pressed = frames < 1.0F
            ? 0
            : std::min(rows, static_cast<std::int32_t>(std::floor((frames - 1.0F) * 0.5F)) + 1);
        const float target = runner.rowZero + runner.rowStep * static_cast<float>(runner.row + direction * pressed);
        z += runner.rowApproach * (target - z);
        _z[static_cast<std::size_t>(k)] = z;
    }
}

void RunPlanner::FindTouches(const RunnerState& runner, std::span<const SeenItem> items, int steps)
{
    _touches.clear();
    const float halfDepth = (runner.box.maxZ - runner.box.minZ) * 0.5F;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SeenItem& item = items[i];
        if (item.worth == 0.0F) {
            continue;
        }
        // Harm is given room along x for the frames between two physics steps.
        const float slack = item.Harmful() ? runner.velocity * runner.physicsStep * 0.5F : 0.0F;
        const float marginZ = item.Harmful() ? HarmMarginZ : 0.0F;
        const float from = (item.box.minX - slack - runner.box.maxX) / runner.velocity;
        const float to = (item.box.maxX + slack - runner.box.minX) / runner.velocity;
        const int first = std::max(0, static_cast<int>(std::ceil(from / runner.physicsStep)));
        const int last = std::min(steps - 1, static_cast<int>(std::floor(to / runner.physicsStep)));
        for (int k = first; k <= last; ++k) {
            const float z = _z[static_cast<std::size_t>(k)];
            if (Overlap(z - halfDepth, z + halfDepth, item.box.minZ - marginZ, item.box.maxZ + marginZ)) {
                _touches.push_back({static_cast<std::int32_t>(i), k});
            }
        }
    }
}

float RunPlanner::LiftAt(const RunnerState& runner, int step, int jumpFrame) const
{
    const float t = static_cast<float>(step) * runner.physicsStep;
    if (runner.jumpElapsed >= 0.0F) {
        const float into = runner.jumpElapsed + t;
        if (into <= runner.jumpTime) {
            return runner.jumpHeight * std::sin(into / runner.jumpTime * Pi);
        }
    }
    if (jumpFrame == NoJump) {
        return 0.0F;
    }
    // The arc starts at the first physics step after the frame that pressed the key.
    const float start = static_cast<float>(jumpFrame + 1) * runner.frameTime;
    const float into = t - start;
    if (into < 0.0F || into > runner.jumpTime) {
        return 0.0F;
    }
    return runner.jumpHeight * std::sin(into / runner.jumpTime * Pi);
}

float RunPlanner::HarmMarginAt(const RunnerState& runner, int step, int jumpFrame) const
{
    // The margin is for a jump's arc, which can run a physics step early or late. A runner on the
    // ground at and around the step stands at a height known exactly, and under a floating obstacle
    // the margin would close a gap that is really there.
    const bool airborne = LiftAt(runner, step - 1, jumpFrame) > 0.0F || LiftAt(runner, step, jumpFrame) > 0.0F
        || LiftAt(runner, step + 1, jumpFrame) > 0.0F;
    return airborne ? HarmMarginY : 0.0F;
}

float RunPlanner::ScoreTouches(const RunnerState& runner, std::span<const SeenItem> items, int jumpFrame) const
{
    const float groundMin = runner.box.minY - runner.lift;
    const float groundMax = runner.box.maxY - runner.lift;
    const int steps = Steps(runner);
    float score = 0.0F;
    std::int32_t counted = -1;
    for (const Touch& touch : _touches) {
        if (touch.item == counted) {
            continue;
        }
        const SeenItem& item = items[static_cast<std::size_t>(touch.item)];
        const float lift = LiftAt(runner, touch.step, jumpFrame);
        const float margin = item.Harmful() ? HarmMarginAt(runner, touch.step, jumpFrame) : -PickupInsetY;
        if (!Overlap(groundMin + lift, groundMax + lift, item.box.minY - margin, item.box.maxY + margin)) {
            continue;
        }
        counted = touch.item;
        if (item.Harmful()) {
            // Harm that cannot be escaped had better come late: more may change before it.
            const float soon = static_cast<float>(steps - touch.step) / static_cast<float>(steps);
            score += item.worth * (1.0F + 0.5F * soon);
        } else {
            score += item.worth;
        }
    }
    return score;
}

float RunPlanner::ScorePlan(const RunnerState& runner, std::span<const SeenItem> items, std::int32_t targetRow,
    int jumpFrame)
{
    const int steps = Steps(runner);
    TraceRow(runner, targetRow, steps);
    FindTouches(runner, items, steps);
    return ScoreTouches(runner, items, jumpFrame < 0 ? NoJump : jumpFrame);
}

RunPlanner::JumpChoice RunPlanner::ChooseJump(const RunnerState& runner, std::span<const SeenItem> items, int earliest,
    int lastFrame, float groundScore)
{
    JumpChoice choice{groundScore, false};
    if (_touches.empty() || earliest > lastFrame) {
        return choice;
    }
    _jumpScores.clear();
    for (int frame = earliest; frame <= lastFrame; ++frame) {
        _jumpScores.push_back(ScoreTouches(runner, items, frame) - JumpCost);
    }
    const auto top = std::max_element(_jumpScores.begin(), _jumpScores.end());
    if (*top <= groundScore) {
        return choice;
    }
    choice.score = *top;
    if (earliest + (top - _jumpScores.begin()) != 0) {
        return choice;
    }
    // Now is among the best moments; go at the middle of their span, which reaches back to the moments
    // already gone.
    int end = 0;
    while (end + 1 < static_cast<int>(_jumpScores.size()) && _jumpScores[static_cast<std::size_t>(end) + 1] == *top) {
        ++end;
    }
    const int jumpFrames = static_cast<int>(std::ceil(runner.jumpTime / runner.frameTime));
    int begin = 0;
    while (begin > -jumpFrames && ScoreTouches(runner, items, begin - 1) - JumpCost == *top) {
        --begin;
    }
    choice.now = begin + end <= 0;
    return choice;
}

RunDecision RunPlanner::Decide(const RunnerState& runner, std::span<const SeenItem> items)
{
    const int steps = Steps(runner);
    const float middle = static_cast<float>(runner.rowCount - 1) * 0.5F;
    const int lastFrame = static_cast<int>(static_cast<float>(steps) * runner.physicsStep / runner.frameTime);
    // A jump under way ignores new presses until it has landed.
    const int earliest = runner.jumpElapsed >= 0.0F
        ? static_cast<int>(std::ceil((runner.jumpTime - runner.jumpElapsed) / runner.frameTime))
        : 0;

    RunDecision decision{runner.row, false};
    float best = -std::numeric_limits<float>::infinity();
    for (std::int32_t target = 0; target < runner.rowCount; ++target) {
        TraceRow(runner, target, steps);
        FindTouches(runner, items, steps);
        const JumpChoice jump = ChooseJump(runner, items, earliest, lastFrame, ScoreTouches(runner, items, NoJump));
        const auto rowsAway = static_cast<float>(std::abs(target - runner.row));
        float plan = jump.score - RowChangeCost * rowsAway
            - OffCentreCost * std::abs(static_cast<float>(target) - middle);
        if (target == _lastTarget) {
            plan += KeepBonus;
        }
        if (plan > best) {
            best = plan;
            decision = {target, jump.now};
        }
    }
    _lastTarget = decision.targetRow;
    return decision;
}

} // namespace Bot
