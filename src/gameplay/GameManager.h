#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>

class GameManagerBehaviour;
class LaneItem;

namespace Corvane::Definitions {
class Stage;
}
namespace Engine {
class Random;
}
namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Presentation::Managers {

// The rules of a level: which stage is played, what each contact with a lane item does, the level's score
// and coins, and how a level ends. It works on the game scene through the registered GameManagerBehaviour;
// without a live one no level starts or ends.
//
// The level's score is fixed when it starts (scorePerColumn × the stage's columns); the coins count up as
// they are collected and show in the top menu as the running level's coins. Neither is credited here: the
// success screen credits both, a failure keeps the coins only.
class GameManager final {
public:
    // `random` draws the stages; both must outlive the manager.
    GameManager(PresentationContext& context, Engine::Random& random);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    void Init() {}

    // The scene component, before its first frame: shows the player at once when there is one, and
    // refreshes the top menu on every change of the player from then on.
    void RegisterBehaviour(GameManagerBehaviour& behaviour);
    [[nodiscard]] GameManagerBehaviour* ActiveBehaviour() const noexcept { return _activeBehaviour.Get(); }

    // Starts a level on `stage`, or on a random stage for the player's level without one.
    void StartGame(std::shared_ptr<const Corvane::Definitions::Stage> stage = nullptr);
    // Plays a level the player has cleared once more: it credits what it gives, but reaching its finish
    // does not raise the player's level, which could otherwise be farmed on the easiest stage.
    void ReplayGame(std::shared_ptr<const Corvane::Definitions::Stage> stage);
    // The last stage again from its first column.
    void RestartGame();
    // The runner's death animation has ended.
    void EndGameFailed();
    // What the runner met; hasReviveCooldown spares it from harm.
    void ColissionEnter(LaneItem* laneItem, bool hasReviveCooldown);

    // From a level's start until it ends.
    [[nodiscard]] bool IsRunning() const noexcept { return _running; }
    [[nodiscard]] std::int32_t CurrentStageScore() const noexcept { return _currentStageScore; }
    [[nodiscard]] std::int32_t CurrentStageCoins() const noexcept { return _currentStageCoins; }
    [[nodiscard]] const std::shared_ptr<const Corvane::Definitions::Stage>& LastStage() const noexcept
    {
        return _lastStage;
    }

private:
    void EndGameSuccess();
    void StartRun(std::shared_ptr<const Corvane::Definitions::Stage> stage, bool replay);
    [[nodiscard]] std::shared_ptr<const Corvane::Definitions::Stage> RandomStageForLevel(std::int32_t level) const;

    PresentationContext& _context;
    Engine::Random& _random;
    Engine::Ref<GameManagerBehaviour> _activeBehaviour;
    // One refresh of the top menu, for whichever component registered last.
    Engine::Connection _playerDataChanged;
    std::int32_t _currentStageScore = 0;
    std::int32_t _currentStageCoins = 0;
    std::shared_ptr<const Corvane::Definitions::Stage> _lastStage;
    bool _running = false;
    // The running level was cleared before; a revive keeps it so.
    bool _replay = false;
};

} // namespace Game::Presentation::Managers
