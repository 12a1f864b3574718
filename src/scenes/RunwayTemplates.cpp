/*
 * Builds the lane template and the runway object that refers to it. The template lives in the
 * template store, outside the scene, and gets its material, measures and item placer before the
 * runway is handed the lane and the number of copies.
 */
#include "scenes/RunwayTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/Lane.h"
#include "gameplay/LaneItemPlacer.h"
#include "gameplay/Runway.h"
#include "scenes/SceneAssets.h"
#include "scenes/TemplateStore.h"

namespace Scenes::RunwayTemplates {

Runway& CreateRunway(Engine::Scene& scene, LaneItemPlacer& placer)
{
    Engine::World& world = scene.GetWorld();
    auto material = std::make_shared<Engine::Material>("Lane");
    // When the picture cannot be loaded the material stays untextured, and the runway is built all
    // the same.
    SetMainPicture(*material, world, "lane", true);
    // The second texture axis runs across the rows: 5 repeats over a span of 5 give one tile per
    // row. Repeating has to be on in the call above, as the coordinates go past 1.
    material->SetMainTextureScale({1.0F, MatRepeatAcross});
    material->SetMainTextureOffset({0.0F, MatOffsetAcross});

    Engine::GameObject& laneObject = TemplateStore::Create(world, "Lane");
    laneObject.AddComponent<Engine::MeshFilter>();
    auto& renderer = laneObject.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.SetSortingOrder(LaneSortingOrder);
    auto& lane = laneObject.AddComponent<Lane>();
    // Five segments of width 2 make a lane 10 long, so the six lanes cover 60 together.
    lane.SegmentCount = SegmentCount;
    lane.SegmentWidth = SegmentWidth;
    lane.SegmentHeight = SegmentHeight;
    lane.ItemGenerator = placer;

    Engine::GameObject& runwayObject = scene.CreateGameObject("Runway");
    auto& runway = runwayObject.AddComponent<Runway>();
    runway.LaneTemplate = lane;
    runway.LaneCount = LaneCount;
    return runway;
}

} // namespace Scenes::RunwayTemplates
