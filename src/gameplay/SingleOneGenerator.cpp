/*
 * Spawns one copy of a fixed template per request and throws when an item is handed back, since it
 * keeps no pool.
 */
#include "gameplay/SingleOneGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/LaneItem.h"

#include <stdexcept>

void SingleOneGenerator::GenerateItems(Lane& lane, const Engine::Vector3& position, std::int32_t row)
{
    if (!Template) {
        throw std::logic_error(
            "SingleOneGenerator \"" + GetGameObject().Path() + "\" has no Template; give it one in the scene set-up");
    }
    Spawn(*Template, lane, position, row);
}

void SingleOneGenerator::ReturnToPool(LaneItem& /*item*/) { ThrowNotPooled(); }

Engine::ObjectStorage::Demand SingleOneGenerator::ItemDemand()
{
    // An unset template gives an empty demand here, and only GenerateItems reports it as an error.
    return Template ? GetWorld().CopyDemand(Template->GetGameObject()) : Engine::ObjectStorage::Demand{};
}
