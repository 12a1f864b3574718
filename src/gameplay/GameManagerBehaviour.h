#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string_view>

class IStage;
class Player;
class Runway;
class TopMenu;

namespace Engine {
class Button;
class GameObject;
} // namespace Engine
namespace Game::Model::Player {
class PlayerModel;
}

// The game scene's side of the game manager: it registers the runway's runner and the in-game top menu
// with the manager and opens the main screen before its first frame.
//
// It also pauses a run: Esc (or the Back button) with no popup open pauses and resumes it, a click on the
// pause panel resumes it, a screen opened over the run (the header's shop) holds it until the screen
// closes, and losing the window's focus (or the application's pause) pauses it until the focus comes back.
// A paused run stands still: the game clock stops, so nothing moves and no contact happens.
class GameManagerBehaviour final : public Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {
public:
    // Esc, a phone's Back and a controller's B or Back.
    static constexpr std::string_view CancelButton = "Cancel";

    // Scene set-up.
    Engine::Ref<::Runway> Runway;
    Engine::Ref<::Player> Player;
    Engine::Ref<::TopMenu> TopMenu;
    // Shown while a run is paused; a click on its button resumes.
    Engine::Ref<Engine::GameObject> PausePanel;
    Engine::Ref<Engine::Button> ResumeButton;

    GameManagerBehaviour() = default;
    // Out of line: the handles' types are complete only there.
    GameManagerBehaviour(const GameManagerBehaviour& other);

    void StartGame(std::shared_ptr<const IStage> stage, std::int32_t skinIndex);
    void EndGame();
    void OnHurt();
    void UpdateTopMenu(Game::Model::Player::PlayerModel& model);

    [[nodiscard]] bool IsPaused() const noexcept { return _paused; }
    void Pause();
    void Resume();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    // What brought the pause, and so what ends it: the player's own pause waits for the player, the others
    // end with what brought them.
    enum class PauseCause { Player, Focus, Screen };

    // A screen is open (not closing) over whatever runs.
    [[nodiscard]] bool ScreenOpen();
    void PauseFor(PauseCause cause);
    void ResumeAfter(PauseCause cause);
    void ShowPausePanel(bool shown);

    Engine::Connection _resumeClicked;
    bool _paused = false;
    PauseCause _cause = PauseCause::Player;
};
