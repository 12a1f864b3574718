/*
 * Shows the skins and store packs and carries out purchases and skin changes. Opening binds the
 * buttons and subscribes to player changes; ScreenLinks then refreshes the top menu and the skin
 * tab. A skin button leads to BuyOrSelectSkin, which changes the player and redraws from it, while
 * a pack button just hands its product id to the payments. Pack prices depend on the store having
 * started, so Update keeps checking until they can be shown. The definitions must be loaded before
 * the skins are drawn or pressed.
 */
#include "screens/ShopScreen.h"

#include "screens/ButtonBinding.h"
#include "screens/SkinButtonToggle.h"
#include "screens/TopMenu.h"

#include "definitions/Definitions.h"
#include "definitions/DefinitionsModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/PlayerDataChanged.h"
#include "player/PlayerModel.h"
#include "services/PaymentManager.h"
#include "services/SimplePayments.h"
#include "utils/SceneObjectUtils.h"

#include <array>
#include <stdexcept>
#include <utility>

ShopScreen::ShopScreen(const ShopScreen& other) = default;

namespace {

const Corvane::Definitions::Definitions& DefinitionsOf(Game::Presentation::PresentationContext& context)
{
    const auto& definitions = context.DefinitionsModel().Definitions();
    // Loading the definitions is a precondition of the shop, so their absence throws instead of
    // showing skins without prices.
    if (!definitions) {
        throw std::logic_error("The shop needs the definitions, which are not loaded yet");
    }
    return *definitions;
}

// Runs `action` with `argument` on the shop the button belongs to, while that shop lives.
void BindClickWith(const Engine::Ref<Engine::Button>& button, ShopScreen& shop,
    void (ShopScreen::*action)(const std::string&), std::string argument)
{
    if (Engine::Button* target = button.Get()) {
        Utils::SceneObjectUtils::SetOnClickListener(*target,
            [self = Engine::Ref<ShopScreen>(shop), action, argument = std::move(argument)] {
                if (ShopScreen* screen = self.Get()) {
                    (screen->*action)(argument);
                }
            });
    }
}

} // namespace

void ShopScreen::OnOpenPopup(const Corvane::PopupController::PopupArgs& args)
{
    GamePopupBehaviour::OnOpenPopup(args);
    BindButtons();
    // Kept in a member because the subscription has to last beyond this call, until OnClose.
    _playerDataChanged = Context().GetEventAggregator().Connect<Game::Model::Player::PlayerDataChanged>(
        Corvane::Common::EventHandler<Game::Model::Player::PlayerDataChanged>::Bind(this,
            &ShopScreen::OnPlayerDataChanged),
        Corvane::Common::HandlerPriority::Normal);
}

// Replacing the connection with an empty one ends the subscription, so a closed shop no longer
// redraws when the player changes.
void ShopScreen::OnClose() { _playerDataChanged = {}; }

void ShopScreen::OnPlayerDataChanged(Game::Model::Player::PlayerDataChanged /*evt*/)
{
    UpdateTopMenu();
    UpdateSkinTab();
}

void ShopScreen::BindButtons()
{
    // Holds pointers to the members, so the handles are not copied. Each code becomes a
    // std::string when bound, since the handler keeps its own argument.
    const std::array<std::pair<const Engine::Ref<Engine::Button>*, std::string_view>, 4> skins{
        {{&SashimiButton, SashimiCode}, {&UramakiButton, UramakiCode}, {&CaliforniaButton, CaliforniaCode},
            {&ShrimpButton, ShrimpCode}}};
    for (const auto& [button, code] : skins) {
        BindClickWith(*button, *this, &ShopScreen::BuyOrSelectSkin, std::string(code));
    }
    for (const PackOffer& pack : Packs) {
        BindClickWith(pack.Button, *this, &ShopScreen::BuyPack, pack.ProductId);
    }
    Screens::BindClick(CloseButton.Get(), *this, &ShopScreen::OnCloseButtonClicked);
}

void ShopScreen::OnCloseButtonClicked() { OnClosePopup(); }

void ShopScreen::Init()
{
    UpdateTopMenu();
    UpdateSkinTab();
}

void ShopScreen::UpdateTopMenu()
{
    if (::TopMenu* menu = TopMenu.Get()) {
        menu->UpdateTopMenu(Context().PlayerModel());
    }
}

void ShopScreen::UpdateSkinTab()
{
    ShowButton(SashimiCode, SashimiButton);
    ShowButton(UramakiCode, UramakiButton);
    ShowButton(CaliforniaCode, CaliforniaButton);
    ShowButton(ShrimpCode, ShrimpButton);
    ShowPrices();
}

void ShopScreen::ShowButton(std::string_view code, const Engine::Ref<Engine::Button>& button)
{
    auto& context = Context();
    const Corvane::Definitions::Skin& skin = DefinitionsOf(context).GetSkin(code);
    Engine::Button* target = button.Get();
    if (target == nullptr) {
        return;
    }
    auto* toggle = target->GetGameObject().GetComponent<SkinButtonToggle>();
    // The toggle component is optional: without it the button still gets its enabled state, but
    // shows neither price nor selection.
    if (toggle != nullptr) {
        toggle->Init();
        // The catalogue's price, so that the button cannot disagree with what buying takes.
        if (Engine::Text* price = toggle->Price.Get()) {
            price->SetText(std::to_string(skin.Conins()));
        }
    }
    const auto& player = context.PlayerModel().GetPlayer();
    const std::string text(code);
    if (player.HasSkin(code)) {
        // An owned skin can always be put on or taken off, whatever the coins; a button left as it was
        // when the skin was still too dear for the player could never be pressed again.
        target->SetInteractable(true);
        if (player.CurrentSkin().Code() == code) {
            Engine::Debug::Log("ShowButton selected: " + text);
            if (toggle != nullptr) {
                toggle->SetSelect();
            }
        } else {
            Engine::Debug::Log("ShowButton deselected: " + text);
            if (toggle != nullptr) {
                toggle->SetDeselected();
            }
        }
        // Leaving here keeps the coin check below away from owned skins; otherwise a player short
        // of coins could not change to a skin already paid for.
        return;
    }
    Engine::Debug::Log("ShowButton not bought: " + text);
    target->SetInteractable(player.HasCoins(skin.Conins()));
}

void ShopScreen::ShowPrices()
{
    auto& payments = Context().PaymentManager().Payments();
    // Asking a store that has not started yet would only fill the log with errors.
    _pricesShown = payments.IsInitialized();
    for (const PackOffer& pack : Packs) {
        if (Engine::Text* label = pack.PriceText.Get()) {
            label->SetText(_pricesShown ? payments.GetPriceText(pack.ProductId) : std::string(PricePending));
        }
    }
}

void ShopScreen::Update()
{
    GamePopupBehaviour::Update();
    // The flag is tested first, so once the prices are shown the store is no longer asked on each
    // update.
    if (!_pricesShown && Context().PaymentManager().Payments().IsInitialized()) {
        ShowPrices();
    }
}

void ShopScreen::BuyOrSelectSkin(const std::string& code)
{
    Engine::Debug::Log("BuyOrSelectSkin: " + code);
    auto& context = Context();
    const Corvane::Definitions::Definitions& definitions = DefinitionsOf(context);
    // Checked before any lookup or change, so an unknown code leaves the coins and skins
    // untouched.
    if (!definitions.IsSkin(code)) {
        Engine::Debug::Log("BuyOrSelectSkin: unknown skin code: " + code);
        return;
    }
    auto& model = context.PlayerModel();
    auto& player = model.GetPlayer();
    if (player.HasSkin(code)) {
        // Pressing the worn skin takes it off, and the default skin goes on.
        const std::string selected = player.CurrentSkin().Code() == code
            ? definitions.GameDefinition().DefaultSkinCode()
            : code;
        Engine::Debug::Log("BuyOrSelectSkin: " + selected + " selected");
        player.SelectSkin(selected);
    } else {
        // The same catalogue value that ShowButton puts on the button, so the price shown and the
        // price charged agree.
        const std::int32_t price = definitions.GetSkin(code).Conins();
        if (!player.HasCoins(price)) {
            // Only a button that was not refreshed since the coins went can get here.
            Engine::Debug::LogWarning("BuyOrSelectSkin: " + code + " costs more coins than the player has");
            UpdateSkinTab();
            return;
        }
        Engine::Debug::Log("BuyOrSelectSkin: " + code + " added");
        // Through the model, so that the screens showing the coins hear of it.
        model.SpendCoins(price);
        player.AddSkin(code);
        // Saved after both the spending and the adding, so the record holds the two together and
        // not coins gone without the skin.
        model.SaveAt("the purchase of the skin " + code);
        UpdateTopMenu();
    }
    // Needed after either branch. A refresh set off by the spending would run before the skin was
    // added, and would still draw it as not bought.
    UpdateSkinTab();
}

void ShopScreen::BuyPack(const std::string& id)
{
    Engine::Debug::Log("Buy pack with " + id);
    // Nothing is credited here; a pack's coins reach the open shop through OnPlayerDataChanged.
    Context().PaymentManager().Payments().Buy(id);
}
