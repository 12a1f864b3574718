/*
 * Turns grid objects into items at the centres of their cells and works out what such items take
 * from the object storage. GenerateItems and AddDemand call BuildMap before they visit the
 * objects, because GeneratorOf dereferences the map without checking that it exists.
 */
#include "gameplay/LaneItemPlacer.h"

#include "engine/core/GameObject.h"
#include "gameplay/Lane.h"
#include "gameplay/LaneItemGenerator.h"
#include "gameplay/LaneItemTypeExtensions.h"

#include <stdexcept>
#include <string>

void LaneItemPlacer::BuildMap()
{
    // Built on first use and then kept, so later changes to Generators have no effect.
    if (_map) {
        return;
    }
    std::map<LaneItemType, Engine::Ref<LaneItemGenerator>> map;
    for (const LaneItemGeneratorType& entry : Generators) {
        if (!map.emplace(entry.LaneItemType, entry.LaneItemGenerator).second) {
            throw std::invalid_argument("LaneItemPlacer \"" + GetGameObject().Path() + "\" lists the kind "
                + std::string(LaneItemTypeExtensions::Name(entry.LaneItemType))
                + " twice in Generators; give each kind one generator");
        }
    }
    // Stored only once complete: a duplicate kind leaves _map empty, and the next call throws
    // again.
    _map = std::move(map);
}

void LaneItemPlacer::Place(Lane& lane, const Corvane::Definitions::IGridObject& object, float columnDistance,
    std::int32_t rowCount)
{
    LaneItemGenerator& generator = GeneratorOf(object);
    const float h = lane.SegmentHeight;
    const float band = h / static_cast<float>(rowCount);
    const float laneWidth = lane.SegmentWidth * static_cast<float>(lane.SegmentCount);
    // Subtracting the order number makes x relative to the lane: with width 10, distance 2 and
    // order 3, column 16 lands at 10 * (3.2 - 3) = 2.
    const auto n = static_cast<float>(lane.OrderId());
    const auto c = static_cast<float>(object.SpawnColumn());
    // Spawn rows count down from the high z edge: with 5 rows on a depth of 5, row 1 lies at 4 -
    // 0.5 = 3.5.
    const std::int32_t r = object.SpawnRow();
    // The grouping is kept as the runway's column mapping was worked out with it.
    const Engine::Vector3 position{laneWidth * (c * columnDistance / laneWidth - n), 0.0F,
        band * static_cast<float>(rowCount - r) - band * 0.5F};
    generator.GenerateItems(lane, position, r);
}

LaneItemGenerator& LaneItemPlacer::GeneratorOf(const Corvane::Definitions::IGridObject& object) const
{
    const LaneItemType kind = LaneItemTypeExtensions::FromString(object.TypeConst());
    const auto found = _map->find(kind);
    if (found == _map->end() || !found->second) {
        throw std::out_of_range("LaneItemPlacer \"" + GetGameObject().Path() + "\" has no generator for "
            + std::string(LaneItemTypeExtensions::Name(kind)) + "; add one to Generators");
    }
    return *found->second;
}

const Engine::ObjectStorage::Demand& LaneItemPlacer::DemandOf(const Corvane::Definitions::IGridObject& object,
    KindDemands& known) const
{
    const LaneItemType kind = LaneItemTypeExtensions::FromString(object.TypeConst());
    if (const auto found = known.find(kind); found != known.end()) {
        return found->second;
    }
    // The reference stays valid while `known` grows, as std::map does not move its elements.
    return known.emplace(kind, GeneratorOf(object).ItemDemand()).first->second;
}
