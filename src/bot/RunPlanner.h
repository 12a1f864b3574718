#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Bot {

// An axis-aligned box in runner-world coordinates (x running direction, y up, z across the rows).
struct Box {
    float minX = 0.0F;
    float maxX = 0.0F;
    float minY = 0.0F;
    float maxY = 0.0F;
    float minZ = 0.0F;
    float maxZ = 0.0F;
};

// Something on the runway ahead as the bot sees it: where its trigger is now and what touching it is
// worth (negative for harm).
struct SeenItem {
    Box box;
    float worth = 0.0F;
    [[nodiscard]] bool Harmful() const noexcept { return worth < 0.0F; }
};

// The runner as the bot sees it at the start of a frame.
struct RunnerState {
    // The trigger box now, and the lift of the runner above the ground now (so the box on the ground is
    // this one lowered by it).
    Box box;
    float lift = 0.0F;
    // The row the runner is heading for, the number of rows, and the centre z of row 0 and the step
    // between rows.
    std::int32_t row = 0;
    std::int32_t rowCount = 5;
    float rowZero = 0.5F;
    float rowStep = 1.0F;
    // The runway's speed towards negative x.
    float velocity = 8.0F;
    // The arc of a jump, and how far into one the runner is (negative when on the ground).
    float jumpTime = 0.75F;
    float jumpHeight = 1.5F;
    float jumpElapsed = -1.0F;
    // The share of the remaining way to the row's centre covered per physics step, and the step.
    float rowApproach = 0.25F;
    float physicsStep = 0.02F;
    // The frame time, which decides how soon a pressed key takes effect.
    float frameTime = 1.0F / 60.0F;
};

// What to press this frame.
struct RunDecision {
    std::int32_t targetRow = 0;
    bool jump = false;
};

// Chooses rows and jumps by playing the next second or so forward: for each row the runner could head
// for, and each moment it could jump (or not at all), it follows the runner's path with the game's own
// row approach and jump arc against the items' triggers, and scores what the runner would touch. Harm
// outweighs everything; among harmless plans it takes the richest, and it would rather change rows
// than jump. A jump goes out at the middle of the span of moments that clear the harm, not at its edge.
//
// It owns its buffers, made large enough for the busiest runway of the game's stages, so deciding
// allocates nothing.
class RunPlanner final {
public:
    // How far ahead the plans look, at least; a slow, long jump looks further.
    static constexpr float Horizon = 1.3F;
    // Room kept between the runner and harm (in height only while it jumps), and the share of a pickup's
    // box it must reach into.
    static constexpr float HarmMarginY = 0.15F;
    static constexpr float HarmMarginZ = 0.05F;
    static constexpr float PickupInsetY = 0.05F;
    // Costs that make the planner prefer a quiet run: per row changed, per row away from the middle,
    // and per jump.
    static constexpr float RowChangeCost = 2.0F;
    static constexpr float OffCentreCost = 0.5F;
    static constexpr float JumpCost = 3.0F;
    // A plan that keeps the row chosen last frame wins ties, so the runner does not waver.
    static constexpr float KeepBonus = 1.0F;

    RunPlanner();

    [[nodiscard]] RunDecision Decide(const RunnerState& runner, std::span<const SeenItem> items);

    // The score of one plan: head for `targetRow`, and start a jump `jumpFrame` frames from now (none
    // when negative). Exposed for tests, which check the planner's model against known layouts.
    [[nodiscard]] float ScorePlan(const RunnerState& runner, std::span<const SeenItem> items, std::int32_t targetRow,
        int jumpFrame);

private:
    static constexpr int NoJump = -1000;

    struct Touch {
        std::int32_t item = 0;
        std::int32_t step = 0;
    };
    // The best score a jump gives the row's path (the ground run's when no jump beats it), and whether
    // the jump is to be pressed now.
    struct JumpChoice {
        float score = 0.0F;
        bool now = false;
    };

    // The runner's z at each physics step when heading for `targetRow`.
    void TraceRow(const RunnerState& runner, std::int32_t targetRow, int steps);
    // Every item and step at which the runner's path meets the item in x and z, whatever its height.
    void FindTouches(const RunnerState& runner, std::span<const SeenItem> items, int steps);
    // The plan's score over the touches found: harm and pickups by the lift at each touching step.
    [[nodiscard]] float ScoreTouches(const RunnerState& runner, std::span<const SeenItem> items, int jumpFrame) const;
    [[nodiscard]] JumpChoice ChooseJump(const RunnerState& runner, std::span<const SeenItem> items, int earliest,
        int lastFrame, float groundScore);
    [[nodiscard]] float LiftAt(const RunnerState& runner, int step, int jumpFrame) const;
    // The room kept between the runner and harm in height at a step of the plan.
    [[nodiscard]] float HarmMarginAt(const RunnerState& runner, int step, int jumpFrame) const;
    [[nodiscard]] int Steps(const RunnerState& runner) const;

    std::vector<float> _z;
    std::vector<Touch> _touches;
    std::vector<float> _jumpScores;
    std::int32_t _lastTarget = -1;
};

} // namespace Bot
