#include "gameplay/GameManagerBehaviour.h"

#include "gameplay/GameManager.h"
#include "gameplay/Player.h"
#include "gameplay/Runway.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "player/PlayerModel.h"
#include "popups/PopupManager.h"
#include "popups/PopupParentBehaviour.h"
#include "screens/MainScreen.h"
#include "screens/TopMenu.h"

#include <algorithm>

GameManagerBehaviour::GameManagerBehaviour(const GameManagerBehaviour& other) = default;

void GameManagerBehaviour::Start()
{
    auto& context = Context();
    context.GameManager().RegisterBehaviour(*this);
    if (Engine::Button* resume = ResumeButton.Get()) {
        _resumeClicked = resume->OnClick().Connect([this] { Resume(); });
    }
    ShowPausePanel(false);
    context.PopupManager().Open<MainScreen>().Init();
}

void GameManagerBehaviour::StartGame(std::shared_ptr<const IStage> stage, std::int32_t skinIndex)
{
    if (::Player* player = Player.Get()) {
        player->StartGame(1, skinIndex, std::move(stage), Context().PlayerModel().CurrentLevel());
    }
}

void GameManagerBehaviour::EndGame()
{
    Resume();
    if (::Player* player = Player.Get()) {
        player->EndGame();
    }
}

void GameManagerBehaviour::OnHurt()
{
    if (::Player* player = Player.Get()) {
        player->OnHurt();
    }
}

void GameManagerBehaviour::UpdateTopMenu(Game::Model::Player::PlayerModel& model)
{
    if (::TopMenu* menu = TopMenu.Get()) {
        menu->UpdateTopMenu(model);
    }
}

void GameManagerBehaviour::Pause() { PauseFor(PauseCause::Player); }

void GameManagerBehaviour::Resume()
{
    if (!_paused) {
        return;
    }
    _paused = false;
    GetWorld().GetTimeSettings().SetTimeScale(1.0F);
    ShowPausePanel(false);
}

void GameManagerBehaviour::PauseFor(PauseCause cause)
{
    if (_paused || !Context().GameManager().IsRunning()) {
        return;
    }
    _paused = true;
    _cause = cause;
    GetWorld().GetTimeSettings().SetTimeScale(0.0F);
    // The screen that holds the run says so itself; the panel would only wait under it.
    ShowPausePanel(cause != PauseCause::Screen);
}

void GameManagerBehaviour::ResumeAfter(PauseCause cause)
{
    if (_paused && _cause == cause) {
        Resume();
    }
}

void GameManagerBehaviour::Update()
{
    // A screen opening over a running level (the header's shop) holds the run until it closes. The main
    // screen closing as the level starts does not.
    if (ScreenOpen()) {
        PauseFor(PauseCause::Screen);
        return;
    }
    ResumeAfter(PauseCause::Screen);
    const Engine::Input* input = GetWorld().FindService<Engine::Input>();
    if (input == nullptr || !input->GetButtonDown(CancelButton)) {
        return;
    }
    // With a screen in view, closing or not, the key is the screen's.
    if (Context().PopupManager().IsAnyVisibleInstance()) {
        return;
    }
    if (_paused) {
        Resume();
    } else {
        Pause();
    }
}

bool GameManagerBehaviour::ScreenOpen()
{
    const auto* parent = Context().PopupManager().GetPopupParentBehaviour();
    if (parent == nullptr) {
        return false;
    }
    // Asked every frame: the popups are looked at where they are listed, not gathered into a new list.
    return std::any_of(parent->PopupControllers.begin(), parent->PopupControllers.end(),
        [](const Engine::Ref<Corvane::PopupController::PopupBehaviour>& popup) {
            return popup && popup->IsActiveAndEnabled() && !popup->IsClosing();
        });
}

void GameManagerBehaviour::OnDestroy()
{
    // The clock belongs to the world, which outlives this scene.
    if (_paused) {
        GetWorld().GetTimeSettings().SetTimeScale(1.0F);
    }
}

// The ad manager and the music hear the pause on their own components.
void GameManagerBehaviour::OnApplicationFocus(bool focused)
{
    if (focused) {
        ResumeAfter(PauseCause::Focus);
    } else {
        PauseFor(PauseCause::Focus);
    }
}

void GameManagerBehaviour::OnApplicationPause(bool paused)
{
    if (paused) {
        PauseFor(PauseCause::Focus);
    } else {
        ResumeAfter(PauseCause::Focus);
    }
}

void GameManagerBehaviour::ShowPausePanel(bool shown)
{
    if (Engine::GameObject* panel = PausePanel.Get()) {
        panel->SetActive(shown);
    }
}
