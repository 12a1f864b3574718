#pragma once

#include "definitions/IGridObject.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/Ref.h"
#include "gameplay/LaneItemGeneratorType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Lane;

// Turns the grid objects of a stage column into lane items on a lane, each made by the generator of
// its kind at the centre of its cell.
class LaneItemPlacer final : public Engine::Behaviour {
public:
    using GridObjectList = std::vector<std::shared_ptr<const Corvane::Definitions::IGridObject>>;

    // Scene set-up: one entry per kind.
    std::vector<LaneItemGeneratorType> Generators;

    // Places every object of the list on `lane`. Throws std::invalid_argument for a kind listed twice in
    // Generators and std::out_of_range for a kind without a generator or an unknown code.
    // Any range of grid objects: a list, or a stage's view of one column.
    template <typename Objects = GridObjectList>
    void GenerateItems(Lane& lane, const Objects& objects, float columnDistance, std::int32_t rowCount)
    {
        BuildMap();
        for (const auto& object : objects) {
            Place(lane, *object, columnDistance, rowCount);
        }
    }

    // What each kind's items take from the object storage, worked out once per kind and reused.
    using KindDemands = std::map<LaneItemType, Engine::ObjectStorage::Demand>;
    // Adds to `into` what the items GenerateItems would make of `objects` take from the object
    // storage; returns how many items that is. Throws as GenerateItems does.
    template <typename Objects = GridObjectList>
    std::size_t AddDemand(const Objects& objects, Engine::ObjectStorage::Demand& into, KindDemands& known)
    {
        BuildMap();
        std::size_t items = 0;
        for (const auto& object : objects) {
            into += DemandOf(*object, known);
            ++items;
        }
        return items;
    }

private:
    void BuildMap();
    void Place(Lane& lane, const Corvane::Definitions::IGridObject& object, float columnDistance,
        std::int32_t rowCount);
    [[nodiscard]] LaneItemGenerator& GeneratorOf(const Corvane::Definitions::IGridObject& object) const;
    [[nodiscard]] const Engine::ObjectStorage::Demand& DemandOf(const Corvane::Definitions::IGridObject& object,
        KindDemands& known) const;

    std::optional<std::map<LaneItemType, Engine::Ref<LaneItemGenerator>>> _map;
};
