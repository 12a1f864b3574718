#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectStorage.h"
#include "engine/math/Vector3.h"

#include <cstdint>

class Lane;
class LaneItem;

// Makes the lane items of one kind from its templates.
class LaneItemGenerator : public Engine::Behaviour {
public:
    ~LaneItemGenerator() override = default;

    // Makes one item on `lane` at `position` (lane coordinates) for grid row `row`.
    virtual void GenerateItems(Lane& lane, const Engine::Vector3& position, std::int32_t row) = 0;
    // Items are not pooled: both generators throw std::logic_error.
    virtual void ReturnToPool(LaneItem& item) = 0;
    // What one item made by this generator takes from the object storage, whichever look it gets.
    [[nodiscard]] virtual Engine::ObjectStorage::Demand ItemDemand() = 0;

protected:
    LaneItemGenerator() = default;
    LaneItemGenerator(const LaneItemGenerator&) = default;
    // Copies `templ` onto `lane`, records this generator as its pool and puts it in place.
    void Spawn(const LaneItem& templ, Lane& lane, const Engine::Vector3& position, std::int32_t row);
    [[noreturn]] void ThrowNotPooled() const;
};
