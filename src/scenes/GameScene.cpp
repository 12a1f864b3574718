#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/StatisticsOverlay.h"
#include "engine/ui/Button.h"
#include "gameplay/GameManagerBehaviour.h"
#include "gameplay/Lane.h"
#include "gameplay/MoveBehaviour.h"
#include "gameplay/Player.h"
#include "gameplay/Runway.h"
#include "gestures/InputGestures.h"
#include "scenes/BackdropTemplates.h"
#include "scenes/LaneItemTemplates.h"
#include "scenes/RunnerTemplates.h"
#include "scenes/RunwayTemplates.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ScreenTemplates.h"
#include "scenes/TemplateStore.h"
#include "screens/TopMenu.h"

namespace Scenes {

namespace {

// The game manager's side of the scene: the runway, its runner, the header bar and the pause panel.
void AddGameManager(Engine::Scene& scene, Runway& runway, Player& player,
    const ScreenTemplates::GameInterface& interface)
{
    auto& manager = scene.CreateGameObject("GameManager").AddComponent<GameManagerBehaviour>();
    manager.Runway = runway;
    manager.Player = player;
    manager.TopMenu = interface.topMenu;
    manager.PausePanel = interface.pausePanel;
    manager.ResumeButton = interface.resumeButton;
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
    auto& player = runner.GetGameObject().RequireComponent<Player>();
    player.Runway = runway;
    AddGameManager(scene, runway, player, ScreenTemplates::CreateInterface(scene));
}

} // namespace Scenes
