#pragma once

#include "engine/core/Ref.h"
#include "gameplay/LaneItem.h"
#include "gameplay/LaneItemGenerator.h"

#include <vector>

// Copies one of several looks of a kind, drawn anew for every item.
class RandomOneGenerator final : public LaneItemGenerator {
public:
    // Scene set-up: at least one.
    std::vector<Engine::Ref<LaneItem>> Templates;

    void GenerateItems(Lane& lane, const Engine::Vector3& position, std::int32_t row) override;
    void ReturnToPool(LaneItem& item) override;
    [[nodiscard]] Engine::ObjectStorage::Demand ItemDemand() override;
};
