#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/StatisticsOverlay.h"
#include "gameplay/MoveBehaviour.h"
#include "gestures/InputGestures.h"
#include "scenes/BackdropTemplates.h"
#include "scenes/LaneItemTemplates.h"
#include "scenes/LevelAutoStart.h"
#include "scenes/RunnerTemplates.h"
#include "scenes/RunwayTemplates.h"
#include "scenes/SceneBuilders.h"
#include "scenes/TemplateStore.h"

namespace Scenes {

namespace {

void AddLevelAutoStart(Engine::Scene& scene, Runway& runway, MoveBehaviour& runner)
{
    auto& start = scene.CreateGameObject("LevelAutoStart").AddComponent<LevelAutoStart>();
    start.Runway = runway;
    start.Runner = runner;
    start.StartVelocity = RunnerTemplates::StartVelocity;
    start.VelocityStep = RunnerTemplates::VelocityStep;
    start.MaxVelocity = RunnerTemplates::MaxVelocity;
    start.ColumnDistance = RunnerTemplates::ColumnDistance;
}

} // namespace

void BuildGameScene(Engine::Scene& scene)
{
    TemplateStore::Begin(scene.GetWorld());
    // The touch-gesture driver; the runner's controls register their swipes with it.
    auto& gestures = scene.CreateGameObject("InputGestures").AddComponent<Corvane::InputGestures::InputGestures>();
    LaneItemPlacer& placer = LaneItemTemplates::CreateLaneItems(scene);
    Runway& runway = RunwayTemplates::CreateRunway(scene, placer);
    MoveBehaviour& runner = RunnerTemplates::CreateRunner(scene, gestures);
    BackdropTemplates::CreateCamera(scene, runner.GetTransform());
    BackdropTemplates::CreateBackdrop(scene);
    // Hidden until F3 (or the game's toggle) shows it.
    scene.CreateGameObject("Statistics").AddComponent<Engine::StatisticsOverlay>();
    AddLevelAutoStart(scene, runway, runner);
}

} // namespace Scenes
