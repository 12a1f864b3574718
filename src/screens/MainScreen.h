#pragma once

#include "screens/GamePopupBehaviour.h"

#include "app/presentation/PresentationContext.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "screens/LevelListItem.h"

#include <cstdint>

class LevelListItem;

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace Engine
namespace Game::Model::Definitions {
struct DefinitionsLoadedEvent;
struct DefinitionsProblemEvent;
} // namespace Game::Model::Definitions
namespace Game::Model::Player {
struct PlayerDataChanged;
}

// The first screen: the player's level, high score and coins, the levels cleared so far, and the way into
// a level, the shop, the settings and the portal's leaderboard. Play, shop and settings wait for the definitions; when
// they cannot be loaded the screen says so instead of waiting without a word. The two result-screen buttons are for
// developers and show only in development mode.
class MainScreen final : public Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    // Scene set-up.
    Engine::Ref<Engine::Button> PlayButton;
    Engine::Ref<Engine::Button> ShopButton;
    Engine::Ref<Engine::Button> LeaderboardButton;
    Engine::Ref<Engine::Button> SettingButton;
    Engine::Ref<Engine::Button> LevelSuccessButton;
    Engine::Ref<Engine::Button> LevelFailedButton;
    Engine::Ref<Engine::Transform> ListContentHolder;
    Engine::Ref<LevelListItem> ListItemTemplate;
    Engine::Ref<Engine::Text> HighScore;
    Engine::Ref<Engine::Text> CoinsCount;
    Engine::Ref<Engine::Text> LevelText;
    // Says why the game cannot start; hidden while nothing is wrong.
    Engine::Ref<Engine::Text> ProblemText;
    // The developers' buttons, shown only in development mode.
    Engine::Ref<Engine::GameObject> DeveloperButtons;

    MainScreen() = default;
    // Out of line: the handles' types are complete only there.
    MainScreen(const MainScreen& other);

    // After every opening: binds the buttons and shows the player.
    void Init();
    void OnClose() override {}
    // The game begins here; Back must not leave it for an empty scene with no way on.
    void OnBackButtonPressed() override {}

    void OnPlayButtonClicked();
    void OnShopButtonClicked();
    void OnLeaderboardButtonClicked();
    void OnSettingButtonClicked();
    void OnLevelSuccessButtonClicked();
    void OnLevelFailedButtonClicked();

private:
    void StartLevel(std::int32_t id);
    // A replayed level is one the player has cleared: its finish does not raise their level.
    void PlayStage(std::int32_t id, bool replay);
    // The list holder's rows: the levels cleared and the next one.
    void ShowLevels();
    // A row of the list: its level played again on the level's first stage.
    void OnLevelRowClicked(std::int32_t level);
    void OnPlayerDataChanged(Game::Model::Player::PlayerDataChanged evt);
    void OnDefinitionsLoaded(Game::Model::Definitions::DefinitionsLoadedEvent evt);
    void OnDefinitionsProblem(Game::Model::Definitions::DefinitionsProblemEvent evt);
    void UpdateInteractable();
    void ShowProblem();

    // One registration each for the screen, whichever opening made it: a reused screen does not pile
    // up handlers.
    Engine::Connection _playerDataChanged;
    Engine::Connection _definitionsLoaded;
    Engine::Connection _definitionsProblem;
    // The rows' click callback, made when the list is first shown.
    LevelListItem::Callback _levelRowClicked;
};
