/*
 * Prepares the lane items in two steps. First it builds template objects in the template store,
 * each with a trigger, a sprite child and the component that says what meeting it does. Then it
 * creates a scene object whose children are generators, gives them their templates and lists them
 * by item type in a LaneItemPlacer. The placer is returned so that the runway can be built with
 * it; the game scene begins the template store before calling in here.
 */
#include "scenes/LaneItemTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SortingGroup.h"
#include "gameplay/Finisher.h"
#include "gameplay/Floatable.h"
#include "gameplay/Hurtable.h"
#include "gameplay/LaneItemPlacer.h"
#include "gameplay/Pickable.h"
#include "gameplay/RandomOneGenerator.h"
#include "gameplay/SimpleRotator.h"
#include "gameplay/SingleOneGenerator.h"
#include "gameplay/Sortable.h"
#include "scenes/SceneAssets.h"
#include "scenes/TemplateStore.h"

#include <string>
#include <vector>

namespace Scenes::LaneItemTemplates {

namespace {

// How an item looks: its sprite, drawn upright facing the camera, and the trigger the runner meets.
struct Look {
    // The templates below fill this struct by position, so the order of the fields matters: name
    // and sprite, or scale and lift, would still compile when swapped.
    std::string name;
    std::string sprite;
    float scale;
    // Height of the template's root, so it raises the picture and the trigger together.
    float lift;
    // Not affected by `scale`, which goes to the sprite child alone.
    Engine::Vector3 colliderSize;
};

// The template's root carries the item, its sorting group and its trigger; the picture is a child, so
// it can spin or be sized without moving the trigger.
Engine::GameObject& ItemTemplate(Engine::World& world, const Look& look)
{
    Engine::GameObject& item = TemplateStore::Create(world, look.name);
    item.GetTransform().SetLocalPosition({0.0F, look.lift, 0.0F});
    item.AddComponent<Engine::SortingGroup>();
    item.AddComponent<Sortable>();
    auto& trigger = item.AddComponent<Engine::BoxCollider>();
    trigger.IsTrigger = true;
    trigger.Size = look.colliderSize;
    AddSpriteChild(item, "Sprite", LoadSprite(world, look.sprite), {0.0F, 0.0F, 0.0F}, look.scale);
    return item;
}

Pickable& PickableTemplate(Engine::World& world, const Look& look, LaneItemType type, float amount)
{
    Engine::GameObject& item = ItemTemplate(world, look);
    auto& pickable = item.AddComponent<Pickable>();
    pickable.Type = type;
    pickable.Amount = amount;
    return pickable;
}

Hurtable& HurtableTemplate(Engine::World& world, const Look& look, LaneItemType type, float damage)
{
    Engine::GameObject& item = ItemTemplate(world, look);
    auto& hurtable = item.AddComponent<Hurtable>();
    hurtable.Type = type;
    hurtable.Damage = damage;
    return hurtable;
}

// Turns the sprite child and not the root, so the trigger keeps its orientation. The child is
// looked up by name, which must stay the one ItemTemplate gives it.
void Spin(LaneItem& item)
{
    auto& rotator = item.GetGameObject().AddComponent<SimpleRotator>();
    rotator.Target = item.GetGameObject().FindChild("Sprite")->GetTransform();
    rotator.Eulers = {0.0F, CoinSpinDegreesPerSecond, 0.0F};
}

void Float(LaneItem& item, float height)
{
    auto& floatable = item.GetGameObject().AddComponent<Floatable>();
    floatable.Height = height;
    floatable.Amplitude = FloatAmplitude;
    floatable.Frequency = FloatFrequency;
}

} // namespace

LaneItemPlacer& CreateLaneItems(Engine::Scene& scene)
{
    Engine::World& world = scene.GetWorld();
    // Centred on a root raised by PickupLift, a box 0.7 high reaches from 0.5 - 0.35 = 0.15 to
    // 0.85 above the ground.
    const Engine::Vector3 pickupBox{0.7F, 0.7F, 0.6F};

    Pickable& coin = PickableTemplate(world, {"Coin", "coin", PickupScale, PickupLift, pickupBox}, LaneItemType::Coin,
        CoinAmount);
    Spin(coin);
    Pickable& floatingCoin = PickableTemplate(world,
        {"FloatingCoin", "coin_floating", PickupScale, PickupLift, pickupBox}, LaneItemType::FloatingCoin, CoinAmount);
    Float(floatingCoin, FloatingCoinHeight);
    Pickable& health = PickableTemplate(world, {"Health", "heart", PickupScale, PickupLift, pickupBox},
        LaneItemType::HP, HealthAmount);
    Pickable& magnet = PickableTemplate(world, {"CoinMagnet", "magnet", PickupScale, PickupLift, pickupBox},
        LaneItemType::CoinMagnet, PowerUpAmount);
    Pickable& wasabi = PickableTemplate(world, {"Wasabi", "gem", PickupScale, PickupLift, pickupBox},
        LaneItemType::Wasabi, WasabiAmount);
    Pickable& shield = PickableTemplate(world, {"Shield", "shield", PickupScale, PickupLift, pickupBox},
        LaneItemType::Shield, PowerUpAmount);

    // A hole lies in the mat: its trigger is low and short, so a jump clears it.
    Hurtable& hole = HurtableTemplate(world, {"Hole", "hole", HoleScale, 0.05F, {1.0F, 0.3F, 0.6F}}, LaneItemType::Hole,
        HoleDamage);
    // Three looks of one obstacle type, gathered here because they share a generator below.
    std::vector<Engine::Ref<LaneItem>> obstacles;
    for (const char* sprite : {"obstacle", "obstacle_soy", "obstacle_plates"}) {
        // The pictures stand on the mat (their pivot is at their foot); the trigger sits on the ground.
        Engine::GameObject& item = HurtableTemplate(world,
            {std::string("Obstacle_") + sprite, sprite, ObstacleScale, 0.0F, {0.8F, 0.8F, 0.6F}},
            LaneItemType::ObstacleOne, ObstacleDamage)
                                       .GetGameObject();
        // Half the box's height of 0.8, so that it spans 0 to 0.8; centred on the root it would
        // sink 0.4 into the ground.
        item.GetComponent<Engine::BoxCollider>()->Center = {0.0F, 0.4F, 0.0F};
        obstacles.emplace_back(*item.GetComponent<Hurtable>());
    }
    Hurtable& floatingObstacle = HurtableTemplate(world,
        {"FloatingObstacle", "obstacle_floating", ObstacleScale, PickupLift, {0.8F, 0.8F, 0.6F}},
        LaneItemType::FloatingObstacle, ObstacleDamage);
    Float(floatingObstacle, FloatingObstacleHeight);

    // The finish line is given neither an amount nor a damage. Its trigger is centred on a root at
    // ground level, so of its 3 units of height 1.5 stand above the ground.
    Engine::GameObject& finishObject = ItemTemplate(world,
        {"FinishLine", "finish_line", FinishScale, 0.0F, {0.6F, 3.0F, 1.0F}});
    auto& finish = finishObject.AddComponent<Finisher>();

    Engine::GameObject& generators = scene.CreateGameObject("LaneItemGenerators");
    auto& placer = generators.AddComponent<LaneItemPlacer>();
    // Makes a child with a generator for one template and lists it under `type`. For pick-ups and
    // hazards that type must equal the one set on the template, since the two are written
    // separately.
    const auto single = [&](const char* name, LaneItemType type, LaneItem& templ) {
        auto& generator = generators.CreateChild(name).AddComponent<SingleOneGenerator>();
        generator.Template = templ;
        placer.Generators.push_back({type, generator});
    };
    single("Coins", LaneItemType::Coin, coin);
    single("FloatingCoins", LaneItemType::FloatingCoin, floatingCoin);
    single("Holes", LaneItemType::Hole, hole);
    single("Health", LaneItemType::HP, health);
    single("CoinMagnets", LaneItemType::CoinMagnet, magnet);
    single("Wasabi", LaneItemType::Wasabi, wasabi);
    single("Shields", LaneItemType::Shield, shield);
    // Obstacles do not go through the helper because this generator takes a whole list of
    // templates. They still fill a single entry, so the placer ends up with ten entries added here
    // and no type twice.
    auto& obstacleGenerator = generators.CreateChild("Obstacles").AddComponent<RandomOneGenerator>();
    obstacleGenerator.Templates = obstacles;
    placer.Generators.push_back({LaneItemType::ObstacleOne, obstacleGenerator});
    single("FloatingObstacles", LaneItemType::FloatingObstacle, floatingObstacle);
    single("FinishLines", LaneItemType::FinishLine, finish);
    return placer;
}

} // namespace Scenes::LaneItemTemplates
