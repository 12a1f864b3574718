/*
 * Declares a lane item generator whose whole set-up is one template reference, which must be
 * filled before GenerateItems runs or that call throws.
 */
#pragma once

#include "engine/core/Ref.h"
#include "gameplay/LaneItem.h"
#include "gameplay/LaneItemGenerator.h"

// Always copies the same template.
class SingleOneGenerator final : public LaneItemGenerator {
public:
    // Scene set-up.
    Engine::Ref<LaneItem> Template;

    void GenerateItems(Lane& lane, const Engine::Vector3& position, std::int32_t row) override;
    void ReturnToPool(LaneItem& item) override;
    [[nodiscard]] Engine::ObjectStorage::Demand ItemDemand() override;
};
