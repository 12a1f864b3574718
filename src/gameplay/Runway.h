#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/Lane.h"

#include <cstdint>
#include <vector>

class IStage;

// The floor of the run: LaneCount copies of one lane laid end to end along the running direction. The
// runner moves the runway backwards; each time it has run one lane length, the rear lane goes to the
// front with the items of the next columns and the runway is put back at the origin, so coordinates
// stay small however long the level is.
class Runway final : public Engine::Behaviour {
public:
    // Scene set-up.
    Engine::Ref<Lane> LaneTemplate;
    std::int32_t LaneCount = 2;

    // Lays out every lane from order 0 for the start of a level; returns the lane at the origin.
    Lane& SetupFirstLane(const IStage& stage, float columnDistance);
    // Recycles the rear lane to the front; returns the new lane at the origin.
    Lane& SetupNextLane(const IStage& stage, float columnDistance);

    // In running order: index 0 lies behind the runner, index 1 starts at the origin.
    [[nodiscard]] const std::vector<Engine::Ref<Lane>>& Lanes() const noexcept { return _lanes; }
    // The order number the next recycled lane will get.
    [[nodiscard]] std::int32_t NextOrderId() const noexcept { return _orderId; }

    void Awake() override;

private:
    [[nodiscard]] Lane& LaneAt(std::size_t index) const;
    void CheckLanes() const;
    // Moves the whole chain of lanes rigidly so that lane 1 starts at the runway's origin.
    void BringSecondLaneToOrigin();
    // Gives the object storage and the lanes room for the most items of `stage` alive at once.
    void ReserveRoomFor(const IStage& stage, float columnDistance);

    std::vector<Engine::Ref<Lane>> _lanes;
    std::int32_t _orderId = 0;
};
