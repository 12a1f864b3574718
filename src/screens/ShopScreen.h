#pragma once

#include "screens/GamePopupBehaviour.h"

#include "app/presentation/PresentationContext.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

class TopMenu;

namespace Engine {
class Button;
class Text;
} // namespace Engine
namespace Game::Model::Player {
struct PlayerDataChanged;
}

// Where the player buys the four skins for coins and puts on or takes off the skins they own, and buys
// the store's packs. Every refresh reads the player, so the shop keeps nothing of its own; while it is
// open, a change of the player (the coins of a pack) refreshes it. A skin bought or put on here is worn
// from the next level on.
class ShopScreen final : public Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    // A store product's button and the label that shows its price in the player's currency.
    struct PackOffer {
        std::string ProductId;
        Engine::Ref<Engine::Button> Button;
        Engine::Ref<Engine::Text> PriceText;
    };

    // The skins' codes in the order of the buttons.
    static constexpr std::string_view SashimiCode = "sashimi";
    static constexpr std::string_view UramakiCode = "uramaki";
    static constexpr std::string_view CaliforniaCode = "california";
    static constexpr std::string_view ShrimpCode = "shrimp";
    // What a pack shows for a price until the store has started.
    static constexpr std::string_view PricePending = "...";

    // Scene set-up.
    Engine::Ref<::TopMenu> TopMenu;
    Engine::Ref<Engine::Button> SashimiButton;
    Engine::Ref<Engine::Button> UramakiButton;
    Engine::Ref<Engine::Button> CaliforniaButton;
    Engine::Ref<Engine::Button> ShrimpButton;
    std::vector<PackOffer> Packs;
    Engine::Ref<Engine::Button> CloseButton;

    ShopScreen() = default;
    // Out of line: the handles' types are complete only there.
    ShopScreen(const ShopScreen& other);

    void Init();
    void UpdateTopMenu();
    // Shows the four skin buttons as the player's coins and skins are now, and the packs' prices.
    void UpdateSkinTab();
    void BuyOrSelectSkin(const std::string& code);
    void BuyPack(const std::string& id);
    void OnCloseButtonClicked();

    void OnOpenPopup(const Corvane::PopupController::PopupArgs& args) override;
    void OnClose() override;
    // A store that starts while the shop is open shows its prices at once.
    void Update() override;

private:
    void ShowButton(std::string_view code, const Engine::Ref<Engine::Button>& button);
    void ShowPrices();
    void BindButtons();
    void OnPlayerDataChanged(Game::Model::Player::PlayerDataChanged evt);

    bool _pricesShown = false;
    Engine::Connection _playerDataChanged;
};
