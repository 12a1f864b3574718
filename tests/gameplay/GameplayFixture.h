#pragma once

#include "definitions/GridObject.h"
#include "definitions/Stage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SortingGroup.h"
#include "gameplay/Lane.h"
#include "gameplay/LaneItemPlacer.h"
#include "gameplay/Pickable.h"
#include "gameplay/Runway.h"
#include "gameplay/SingleOneGenerator.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GameplayTest {

using Corvane::Definitions::Stage;
using GridObjectList = Stage::GridObjectList;

// A stage whose columns hold the given objects; gridLength columns long.
inline std::shared_ptr<Stage> MakeStage(GridObjectList objects, std::int32_t gridLength)
{
    return std::make_shared<Stage>(1, 0, 999999, std::move(objects), gridLength);
}

// One coin in row `row` of every column from 0 to count - 1.
inline std::shared_ptr<Stage> CoinPerColumn(std::int32_t count, std::int32_t row = 0)
{
    GridObjectList objects;
    for (std::int32_t column = 0; column < count; ++column) {
        objects.push_back(std::make_shared<Corvane::Definitions::Coin>(row, column));
    }
    return MakeStage(std::move(objects), count);
}

// A world with a placer whose one generator copies a coin template, and a lane template using it. The
// coin template stands 0.25 above its lane and has a sorting group.
class RunwayWorld {
public:
    static constexpr float CoinLift = 0.25F;

    RunwayWorld()
    {
        Engine::GameObject& coin = world.CreateTemplate("Coin");
        coin.GetTransform().SetLocalPosition({0.0F, CoinLift, 0.0F});
        coin.AddComponent<Engine::SortingGroup>();
        auto& pickable = coin.AddComponent<Pickable>();
        pickable.Type = LaneItemType::Coin;

        Engine::GameObject& placerObject = world.CreateGameObject("Placer");
        auto& generator = placerObject.AddComponent<SingleOneGenerator>();
        generator.Template = pickable;
        placer = &placerObject.AddComponent<LaneItemPlacer>();
        placer->Generators.push_back({LaneItemType::Coin, generator});

        Engine::GameObject& laneObject = world.CreateTemplate("Lane");
        laneObject.AddComponent<Engine::MeshFilter>();
        laneTemplate = &laneObject.AddComponent<Lane>();
        laneTemplate->ItemGenerator = *placer;
    }

    // A lane of its own, awake, outside any runway.
    Lane& MakeLane(std::int32_t segments, float segmentWidth, float segmentHeight)
    {
        laneTemplate->SegmentCount = segments;
        laneTemplate->SegmentWidth = segmentWidth;
        laneTemplate->SegmentHeight = segmentHeight;
        return world.Instantiate(*laneTemplate);
    }

    Runway& MakeRunway(std::int32_t laneCount, std::int32_t segments, float segmentWidth, float segmentHeight)
    {
        laneTemplate->SegmentCount = segments;
        laneTemplate->SegmentWidth = segmentWidth;
        laneTemplate->SegmentHeight = segmentHeight;
        Engine::GameObject& object = world.CreateGameObject("Runway");
        // Fields first: the runway makes its lanes when it wakes.
        object.SetActive(false);
        auto& runway = object.AddComponent<Runway>();
        runway.LaneTemplate = *laneTemplate;
        runway.LaneCount = laneCount;
        object.SetActive(true);
        return runway;
    }

    // The items a lane carries that are not on their way out.
    static std::vector<Pickable*> LiveItems(const Lane& lane)
    {
        std::vector<Pickable*> items;
        const Engine::GameObject& object = lane.GetGameObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Engine::GameObject& child = object.Child(i);
            if (auto* item = child.GetComponent<Pickable>(); item != nullptr && !child.MarkedForDestroy()) {
                items.push_back(item);
            }
        }
        return items;
    }

    // The stage column an item of `lane` was placed for, from its position in the lane.
    static std::int32_t ColumnOf(const Pickable& item, const Lane& lane, float columnDistance)
    {
        const float x = item.GetTransform().LocalPosition().x;
        return static_cast<std::int32_t>(
            std::lround((x + static_cast<float>(lane.OrderId()) * lane.LaneWidth()) / columnDistance));
    }

    Engine::World world;
    LaneItemPlacer* placer = nullptr;
    Lane* laneTemplate = nullptr;
};

} // namespace GameplayTest
