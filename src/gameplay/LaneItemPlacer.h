#pragma once

#include "definitions/IGridObject.h"
#include "engine/core/Component.h"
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

private:
    void BuildMap();
    void Place(Lane& lane, const Corvane::Definitions::IGridObject& object, float columnDistance,
        std::int32_t rowCount);

    std::optional<std::map<LaneItemType, Engine::Ref<LaneItemGenerator>>> _map;
};
