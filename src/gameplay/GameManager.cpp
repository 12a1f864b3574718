/*
 * Carries a level from start to end. StartRun settles the stage, marks the level as running, hands
 * the stage to the scene component and resets coins and score; ColissionEnter then turns contacts
 * into changes of the player model or into a successful end, while a failure comes in through
 * EndGameFailed. Both endings clear the running flag, end the scene's run and open a result
 * screen. The last stage and the replay flag outlive the ending, so that RestartGame can repeat
 * the level.
 */
#include "gameplay/GameManager.h"

#include "gameplay/Finisher.h"
#include "gameplay/GameManagerBehaviour.h"
#include "gameplay/Hurtable.h"
#include "gameplay/LaneItemTypeExtensions.h"
#include "gameplay/Pickable.h"

#include "app/presentation/PresentationContext.h"
#include "definitions/DefinitionsModel.h"
#include "definitions/Stage.h"
#include "engine/core/Debug.h"
#include "engine/core/LogFormat.h"
#include "engine/core/Random.h"
#include "player/PlayerDataChanged.h"
#include "player/PlayerModel.h"
#include "player/Saturating.h"
#include "popups/PopupManager.h"
#include "screens/LevelFailedScreen.h"
#include "screens/LevelSuccessScreen.h"
#include "services/IAdManager.h"

#include <fmt/format.h>

#include <string_view>

namespace Game::Presentation::Managers {

namespace {

using Game::Model::Player::PlayerDataChanged;

// The consumable codes that collected power-ups add to the player's stock.
constexpr std::string_view CoinMagnetCode = "CM";
constexpr std::string_view ShieldCode = "S";

} // namespace

GameManager::GameManager(PresentationContext& context, Engine::Random& random) : _context(context), _random(random) {}

// Defined here, where GameManagerBehaviour, only forward-declared in the header, is a complete
// type.
GameManager::~GameManager() = default;

void GameManager::RegisterBehaviour(GameManagerBehaviour& behaviour)
{
    _activeBehaviour = behaviour;
    auto& model = _context.PlayerModel();
    if (model.Initialized()) {
        behaviour.UpdateTopMenu(model);
    }
    // Assigning replaces the connection of an earlier registration. The handler looks the
    // component up on each event instead of capturing it, so one that has been destroyed is
    // skipped.
    _playerDataChanged = _context.GetEventAggregator().Connect<PlayerDataChanged>(
        [this](PlayerDataChanged /*evt*/) {
            if (GameManagerBehaviour* active = _activeBehaviour.Get()) {
                active->UpdateTopMenu(_context.PlayerModel());
            }
        },
        Corvane::Common::HandlerPriority::Normal);
}

std::shared_ptr<const Corvane::Definitions::Stage> GameManager::RandomStageForLevel(std::int32_t level) const
{
    const auto stages = _context.DefinitionsModel().GetAvailableStagesForLevel(level);
    if (!stages || stages->empty()) {
        return nullptr;
    }
    // The index is used unchecked, so this relies on Range leaving out its upper bound: three
    // stages must give 0, 1 or 2.
    const int index = _random.Range(0, static_cast<int>(stages->size()));
    return (*stages)[static_cast<std::size_t>(index)];
}

void GameManager::StartGame(std::shared_ptr<const Corvane::Definitions::Stage> stage)
{
    StartRun(std::move(stage), false);
}

void GameManager::ReplayGame(std::shared_ptr<const Corvane::Definitions::Stage> stage)
{
    StartRun(std::move(stage), true);
}

void GameManager::StartRun(std::shared_ptr<const Corvane::Definitions::Stage> stage, bool replay)
{
    GameManagerBehaviour* behaviour = _activeBehaviour.Get();
    if (behaviour == nullptr) {
        return;
    }
    auto& model = _context.PlayerModel();
    // Without a stage of its own the level is the player's own, drawn for their level.
    _replay = replay && stage != nullptr;
    if (!stage) {
        stage = RandomStageForLevel(model.CurrentLevel());
        if (!stage) {
            // An index into an empty list would be no stage at all; the tables must cover every level.
            Engine::Debug::LogError(fmt::format(
                "No stage for level {0}: the level cannot start; give the stage table a stage with maxLevel 999999",
                model.CurrentLevel()));
            return;
        }
    }
    // The parameter is its own copy of the pointer, so RestartGame can pass _lastStage itself.
    _lastStage = std::move(stage);
    Engine::Debug::Log("Starting state: " + _lastStage->ToString());
    IAdManager& ads = _context.AdManager();
    if (!ads.IsInterstitialReady()) {
        ads.PrepareInterstitial();
    }
    // Set before the scene starts its run, since GameManagerBehaviour::PauseFor refuses to pause
    // while this is false.
    _running = true;
    behaviour->StartGame(_lastStage, model.GetCurrentSkinIndex());
    _currentStageCoins = 0;
    model.SetCurrentStageCoins(0);
    const auto& definitions = _context.DefinitionsModel().Definitions();
    // Without definitions the level is worth 0. With 10 per column and 50 columns it is worth 500;
    // the product is taken in 64 bits so that it does not wrap before it is limited.
    const std::int32_t scorePerColumn = definitions ? definitions->GameDefinition().ScorePerColumn() : 0;
    // The table may give any score per column; the stage's worth stops at the end of its range.
    _currentStageScore = Game::Model::Player::SaturatingAdd(0,
        std::int64_t{scorePerColumn} * _lastStage->ColumnCount());
}

// Passing the kept flag on means that a restarted replay still does not raise the player's level.
// Before any level there is no last stage, and StartRun draws one.
void GameManager::RestartGame() { StartRun(_lastStage, _replay); }

void GameManager::ColissionEnter(LaneItem* laneItem, bool hasReviveCooldown)
{
    if (laneItem == nullptr) {
        return;
    }
    auto& model = _context.PlayerModel();
    if (auto* finisher = dynamic_cast<Finisher*>(laneItem)) {
        Engine::Debug::Log("Finisher. End game");
        finisher->OnFinish();
        EndGameSuccess();
        return;
    }
    if (auto* hurtable = dynamic_cast<Hurtable*>(laneItem)) {
        // The cooldown covers holes as well as obstacles, and skips the runner's hurt reaction
        // too.
        if (hasReviveCooldown) {
            return;
        }
        Engine::Debug::LogFormat("Hurtable with damage {0} and type {1}", hurtable->Damage,
            LaneItemTypeExtensions::Name(hurtable->Type));
        switch (hurtable->Type) {
        // A hole takes all the points left, whatever its Damage: with 3 left it removes 3.
        case LaneItemType::Hole: model.RemoveHealthPoints(model.CurrentHealthPoints()); break;
        case LaneItemType::ObstacleOne:
        case LaneItemType::FloatingObstacle:
            // The cast drops the fraction, so a Damage of 1.9 removes 1 point.
            model.RemoveHealthPoints(static_cast<std::int32_t>(hurtable->Damage));
            if (GameManagerBehaviour* behaviour = _activeBehaviour.Get()) {
                behaviour->OnHurt();
            }
            break;
        default: break;
        }
        return;
    }
    if (auto* pickable = dynamic_cast<Pickable*>(laneItem)) {
        Engine::Debug::LogFormat("Pickable with value {0} and type {1}", pickable->Amount,
            LaneItemTypeExtensions::Name(pickable->Type));
        const auto amount = static_cast<std::int32_t>(pickable->Amount);
        switch (pickable->Type) {
        case LaneItemType::Coin:
        case LaneItemType::FloatingCoin:
            _currentStageCoins += amount;
            // The model is given the running total, not the step: after 2 coins and then 3 it is
            // set to 5.
            model.SetCurrentStageCoins(_currentStageCoins);
            break;
        case LaneItemType::HP: model.AddHealthPoints(amount); break;
        // A power-up is added by its code alone; its Amount plays no part.
        case LaneItemType::CoinMagnet: model.AddConsumable(CoinMagnetCode); break;
        case LaneItemType::Wasabi: model.AddGems(amount); break;
        case LaneItemType::Shield: model.AddConsumable(ShieldCode); break;
        default:
            Engine::Debug::LogFormat("Unknown pickable type {0}", LaneItemTypeExtensions::Name(pickable->Type));
            break;
        }
        // Reached for unknown types too, which are picked up without crediting anything.
        pickable->OnPickup();
    }
}

void GameManager::EndGameSuccess()
{
    GameManagerBehaviour* behaviour = _activeBehaviour.Get();
    if (behaviour == nullptr) {
        return;
    }
    if (!_replay) {
        _context.PlayerModel().IncLevel();
    }
    // With no level running, PauseFor does nothing, so the result screen opened below does not
    // stop the clock.
    _running = false;
    behaviour->EndGame();
    Engine::Debug::LogFormat("game finish score: {0}", _currentStageScore);
    Engine::Debug::LogFormat("game finish coins: {0}", _currentStageCoins);
    // Score and coins are not reset on success; they stay readable until the next level starts.
    _context.PopupManager().Open<LevelSuccessScreen>().Init(_currentStageScore, _currentStageCoins);
}

void GameManager::EndGameFailed()
{
    GameManagerBehaviour* behaviour = _activeBehaviour.Get();
    if (behaviour == nullptr) {
        return;
    }
    auto& model = _context.PlayerModel();
    // Must come before the reset below, which would leave 0 coins to credit.
    model.AddCoins(_currentStageCoins);
    _currentStageScore = 0;
    _currentStageCoins = 0;
    model.SetCurrentStageCoins(0);
    _running = false;
    // This also lifts a pause still in force, setting the time scale back to 1.
    behaviour->EndGame();
    _context.PopupManager().Open<LevelFailedScreen>().Init();
}

} // namespace Game::Presentation::Managers
