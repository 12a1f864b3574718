/*
 * Opens the way into a game and keeps the player's figures current while it shows. Init binds the
 * buttons, draws what is already loaded and connects to three events for what comes later. A
 * change of the player's data redraws the labels and the level list; definitions arriving or
 * failing set the buttons and the problem text. The play button and the list rows both end in a
 * GameManager call followed by closing the screen.
 */
#include "screens/MainScreen.h"

#include "screens/ButtonBinding.h"
#include "screens/LevelFailedScreen.h"
#include "screens/LevelList.h"
#include "screens/LevelListItem.h"
#include "screens/LevelSuccessScreen.h"
#include "screens/ScreenLinks.h"

#include "definitions/DefinitionsLoadedEvent.h"
#include "definitions/DefinitionsModel.h"
#include "definitions/DefinitionsProblemEvent.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "player/PlayerDataChanged.h"
#include "player/PlayerModel.h"
#include "popups/PopupManager.h"

#include <fmt/format.h>

#include <limits>

MainScreen::MainScreen(const MainScreen& other) = default;

namespace {

using Corvane::Common::EventHandler;
using Corvane::Common::HandlerPriority;
using Game::Model::Definitions::DefinitionsLoadedEvent;
using Game::Model::Definitions::DefinitionsProblemEvent;
using Game::Model::Player::PlayerDataChanged;
using Screens::ScreenLinks;

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text)
{
    // A label left unset in the scene is skipped, so a layout may leave some of them out.
    if (Engine::Text* target = label.Get()) {
        target->SetText(text);
    }
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool value)
{
    if (Engine::Button* target = button.Get()) {
        target->SetInteractable(value);
    }
}

} // namespace

void MainScreen::Init()
{
    auto& context = Context();
    UpdateInteractable();
    Screens::BindClick(PlayButton.Get(), *this, &MainScreen::OnPlayButtonClicked);
    Screens::BindClick(ShopButton.Get(), *this, &MainScreen::OnShopButtonClicked);
    Screens::BindClick(LeaderboardButton.Get(), *this, &MainScreen::OnLeaderboardButtonClicked);
    Screens::BindClick(SettingButton.Get(), *this, &MainScreen::OnSettingButtonClicked);
    Screens::BindClick(LevelSuccessButton.Get(), *this, &MainScreen::OnLevelSuccessButtonClicked);
    Screens::BindClick(LevelFailedButton.Get(), *this, &MainScreen::OnLevelFailedButtonClicked);
    if (Engine::GameObject* developer = DeveloperButtons.Get()) {
        // A missing settings service counts as not being in development, so the developers'
        // buttons stay hidden.
        const auto* settings = GetWorld().FindService<Engine::Settings>();
        developer->SetActive(settings != nullptr && settings->Development);
    }

    Engine::Debug::Log("MainScreen Register OnDefinitionsLoaded");
    auto& aggregator = context.GetEventAggregator();
    // The player may have been loaded before this opening. No event need follow then, so the
    // handler is called directly to fill the labels and the list.
    if (context.PlayerModel().Initialized()) {
        OnPlayerDataChanged({});
    }
    _playerDataChanged = aggregator.Connect<PlayerDataChanged>(
        EventHandler<PlayerDataChanged>::Bind<&MainScreen::OnPlayerDataChanged>(this), HandlerPriority::Normal);
    // Definitions already in are handled at once in the same way; the event is waited for only
    // while they are still to come.
    if (context.DefinitionsModel().Initialized()) {
        OnDefinitionsLoaded({});
    } else {
        _definitionsLoaded = aggregator.Connect<DefinitionsLoadedEvent>(
            EventHandler<DefinitionsLoadedEvent>::Bind<&MainScreen::OnDefinitionsLoaded>(this), HandlerPriority::Normal,
            true);
    }
    _definitionsProblem = aggregator.Connect<DefinitionsProblemEvent>(
        EventHandler<DefinitionsProblemEvent>::Bind<&MainScreen::OnDefinitionsProblem>(this), HandlerPriority::Normal);
    // A loading problem raised before the connection above was made would otherwise go unseen, so
    // the model is asked for it here.
    ShowProblem();
}

// Called at the start of Init and again when the definitions arrive. The leaderboard button is not
// touched here, as it does not depend on them.
void MainScreen::UpdateInteractable()
{
    auto& context = Context();
    const bool definitionsIn = context.DefinitionsModel().Initialized();
    SetInteractable(PlayButton, definitionsIn);
    // The shop and the settings also need their screens in the game.
    SetInteractable(ShopButton, definitionsIn && ScreenLinks::IsAvailable(context, ScreenLinks::ShopScreenName));
    SetInteractable(SettingButton, definitionsIn && ScreenLinks::IsAvailable(context, ScreenLinks::SettingScreenName));
}

// The level label adds its 1 in 64 bits, so even the highest level the record can hold does not
// overflow.
void MainScreen::OnPlayerDataChanged(PlayerDataChanged /*evt*/)
{
    const auto& model = Context().PlayerModel();
    SetText(HighScore, std::to_string(model.HighScore()));
    SetText(CoinsCount, std::to_string(model.Coins()));
    // Levels count from 0 in the player's record and from 1 for the player.
    SetText(LevelText, fmt::format("Level {0}", static_cast<std::int64_t>(model.CurrentLevel()) + 1));
    ShowLevels();
}

void MainScreen::ShowLevels()
{
    Engine::Transform* holder = ListContentHolder.Get();
    LevelListItem* row = ListItemTemplate.Get();
    if (holder == nullptr || row == nullptr) {
        return;
    }
    // A player's level of 3 means levels 1 to 3 are cleared, so four rows are asked for and the
    // last one is the level to play next. At the top of the 32-bit range the 1 is left off, since
    // adding it would overflow.
    const std::int32_t next = Context().PlayerModel().CurrentLevel();
    const std::int32_t rows = next < std::numeric_limits<std::int32_t>::max() ? next + 1 : next;
    // Made once, so that showing the list again (on every change of the player's data) hands the rows
    // the same callback.
    if (!_levelRowClicked) {
        // The rows keep this callback, so it holds a handle and does nothing once the screen is
        // gone.
        const Engine::Ref<MainScreen> self(*this);
        _levelRowClicked = [self](std::int32_t level) {
            if (MainScreen* screen = self.Get()) {
                screen->OnLevelRowClicked(level);
            }
        };
    }
    // Show leaves the rows alone when the template, callback and last level are unchanged, so a
    // change of coins alone does not rebuild the list.
    holder->GetGameObject().RequireComponent<LevelList>().Show(*row, rows, _levelRowClicked);
}

void MainScreen::OnLevelRowClicked(std::int32_t level)
{
    // The row's number is turned back into the record's count from 0: row 5 asks for the stages of
    // level 4.
    const auto stages = Context().DefinitionsModel().GetAvailableStagesForLevel(level - 1);
    // No stage for the level gives an id that names none, so a stage is drawn for the player's level.
    const std::int32_t id = stages && !stages->empty() ? stages->front()->Id() : -1;
    // Rows count levels from 1, the player's level from 0: every row but the last is a cleared level.
    PlayStage(id, level - 1 < Context().PlayerModel().CurrentLevel());
}

void MainScreen::OnDefinitionsLoaded(DefinitionsLoadedEvent /*evt*/)
{
    // Both are refreshed together: the buttons open up, and a problem shown by an earlier failed
    // attempt goes away.
    UpdateInteractable();
    ShowProblem();
}

void MainScreen::OnDefinitionsProblem(DefinitionsProblemEvent /*evt*/) { ShowProblem(); }

void MainScreen::ShowProblem()
{
    Engine::Text* label = ProblemText.Get();
    if (label == nullptr) {
        return;
    }
    const auto& definitions = Context().DefinitionsModel();
    // Once the definitions are in, an old problem no longer matters and is replaced by empty text,
    // which also deactivates the label's object below.
    const std::string problem = definitions.Initialized() ? std::string() : definitions.Problem();
    label->SetText(problem);
    label->GetGameObject().SetActive(!problem.empty());
}

void MainScreen::OnPlayButtonClicked()
{
    Engine::Debug::Log("OnPlayButtonClicked");
    Context().GameManager().StartGame();
    OnClosePopup();
}

void MainScreen::OnShopButtonClicked()
{
    Engine::Debug::Log("MainScreen OnShopButtonClicked");
    ScreenLinks::OpenShop(Context());
}

void MainScreen::OnLeaderboardButtonClicked()
{
    // The service may be absent, so it is checked before its portal address is read.
    const auto* settings = GetWorld().FindService<Engine::Settings>();
    ScreenLinks::OpenLeaderboard(settings != nullptr ? settings->PortalUrl : std::string(),
        Context().PlayerModel().GetPlayer().DeviceId());
}

void MainScreen::OnSettingButtonClicked()
{
    Engine::Debug::Log("MainScreen OnSettingButtonClicked");
    ScreenLinks::OpenSettings(Context());
}

void MainScreen::OnLevelSuccessButtonClicked()
{
    Engine::Debug::Log("MainScreen OnLevelSuccessButtonClicked");
    // With a score and coins of 0, continue on that screen credits nothing, yet it still saves and
    // starts a game.
    Context().PopupManager().Open<LevelSuccessScreen>().Init(0, 0);
}

// Init has to follow Open, as it starts the countdown afresh and sets up the offers.
void MainScreen::OnLevelFailedButtonClicked() { Context().PopupManager().Open<LevelFailedScreen>().Init(); }

void MainScreen::StartLevel(std::int32_t id) { PlayStage(id, false); }

// The replay flag only picks the GameManager call; finding the stage, logging and closing are the
// same for both, so a new way into a level should come through here.
void MainScreen::PlayStage(std::int32_t id, bool replay)
{
    auto& context = Context();
    // Looked up by id at the moment of the click, then moved into whichever call is made, so the
    // stage must not be used after that.
    auto stage = context.DefinitionsModel().GetStageById(id);
    Engine::Debug::Log(fmt::format("Start level {0}", id));
    if (replay) {
        context.GameManager().ReplayGame(std::move(stage));
    } else {
        context.GameManager().StartGame(std::move(stage));
    }
    OnClosePopup();
}
