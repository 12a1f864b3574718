/*
 * Draws one template at random for each item and spawns a copy of it. Nothing is pooled here, so
 * ReturnToPool only reports a misuse.
 */
#include "gameplay/RandomOneGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/LaneItem.h"

#include <stdexcept>
#include <string>

void RandomOneGenerator::GenerateItems(Lane& lane, const Engine::Vector3& position, std::int32_t row)
{
    // The engine's range gives its minimum for an empty range, which would index past an empty array.
    if (Templates.empty()) {
        throw std::logic_error("RandomOneGenerator \"" + GetGameObject().Path()
            + "\" has no Templates; give it at least one in the scene set-up");
    }
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(Templates.size()));
    const Engine::Ref<LaneItem>& templ = Templates[static_cast<std::size_t>(index)];
    // An empty entry is noticed only when it is drawn, so a faulty set-up can run for a while
    // first.
    if (!templ) {
        throw std::logic_error("RandomOneGenerator \"" + GetGameObject().Path() + "\" has an empty template at index "
            + std::to_string(index) + "; fill every entry of Templates in the scene set-up");
    }
    Spawn(*templ, lane, position, row);
}

void RandomOneGenerator::ReturnToPool(LaneItem& /*item*/) { ThrowNotPooled(); }

Engine::ObjectStorage::Demand RandomOneGenerator::ItemDemand()
{
    Engine::ObjectStorage::Demand demand;
    // An item copies just one template, so the demands are joined with Either instead of added up.
    // Empty entries are skipped here and left for GenerateItems to report.
    for (const Engine::Ref<LaneItem>& templ : Templates) {
        if (templ) {
            demand = Engine::ObjectStorage::Demand::Either(demand, GetWorld().CopyDemand(templ->GetGameObject()));
        }
    }
    return demand;
}
