/*
 * Fills the header bar and keeps the name fitted to its label. The overload taking the player
 * model gathers the values and hands them to the plain overload, which writes each label and
 * switches the health icons. The last name and the width it was fitted to are remembered, so the
 * costly fitting runs again only when one of them differs. Each scene reference is tested before
 * use, so a bar may leave parts out.
 */
#include "screens/TopMenu.h"

#include "screens/ButtonBinding.h"
#include "screens/HealthImage.h"
#include "screens/OneLineText.h"
#include "screens/ScreenLinks.h"

#include "definitions/DefinitionsModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerModel.h"
#include "player/Saturating.h"

#include <array>
#include <fmt/format.h>

TopMenu::TopMenu(const TopMenu& other) = default;

void TopMenu::Start()
{
    Engine::Debug::Log("TopMenu start");
    Screens::BindClick(Shop.Get(), *this, &TopMenu::OnShopButtonClicked);
    if (Engine::Button* shop = Shop.Get()) {
        shop->SetInteractable(Screens::ScreenLinks::IsAvailable(Context(), Screens::ScreenLinks::ShopScreenName));
    }
    // The count changes with every coin picked up; its picture is kept as wide as six digits from the
    // start, so a new digit in the middle of a run redraws it in place.
    if (Engine::Text* label = coins.Get()) {
        label->ReserveWidthFor("000000");
    }
}

void TopMenu::LateUpdate()
{
    // The stored width starts at -1, which no laid-out label should have, so a name still waiting
    // for its first fitting gets it here. An empty name is left alone.
    if (Engine::Text* label = playerName.Get();
        label != nullptr && !_playerName.empty() && label->GetRectTransform().GetRect().width != _fittedWidth) {
        ShowPlayerName();
    }
}

void TopMenu::ShowPlayerName()
{
    if (Engine::Text* label = playerName.Get()) {
        Screens::ShowOnOneLine(*label, _playerName);
        _fittedWidth = label->GetRectTransform().GetRect().width;
    }
}

void TopMenu::OnShopButtonClicked()
{
    Engine::Debug::Log("TopMenu OnShopButtonClicked");
    Screens::ScreenLinks::OpenShop(Context());
}

void TopMenu::UpdateTopMenu(Game::Model::Player::PlayerModel& model)
{
    Engine::Debug::LogFormat("TopMenu player: {0}", GetGameObject().Name());
    Engine::Debug::LogFormat("TopMenu temp coins: {0}", model.CurrentStageCoins());
    Engine::Debug::LogFormat("TopMenu coins: {0}", model.Coins());
    const auto& definitions = Context().DefinitionsModel().Definitions();
    // Without loaded definitions the total reads 0, so two revivals left would show as "VR: 2/0".
    const std::int32_t total = definitions ? definitions->GameDefinition().VideoAdsRevivalCount() : 0;
    UpdateTopMenu(model.PlayerName(), Game::Model::Player::SaturatingAdd(model.Coins(), model.CurrentStageCoins()),
        model.RemainingVideoAdsRevivals(), total, model.CurrentHealthPoints());
}

void TopMenu::UpdateTopMenu(const std::string& name, std::int32_t coinCount, std::int32_t vrRevivals,
    std::int32_t vrTotal, std::int32_t hp)
{
    // Coins change the bar often; fitting a cut name measures it several times.
    if (name != _playerName) {
        // Stored before the call, because ShowPlayerName reads the member and LateUpdate later
        // fits the same text again.
        _playerName = name;
        ShowPlayerName();
    }
    if (Engine::Text* label = coins.Get()) {
        label->SetText(std::to_string(coinCount));
    }
    if (Engine::Text* label = remainingVideoAds.Get()) {
        label->SetText(fmt::format("VR: {0}/{1}", vrRevivals, vrTotal));
    }
    const std::array<const Engine::Ref<HealthImage>*, 4> icons{&health1, &health2, &health3, &health4};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (HealthImage* image = icons[i]->Get()) {
            // Icon i is lit while hp exceeds i: with hp 2, icons 0 and 1 are on and 2 and 3 off.
            // Zero or less turns all off, and 4 or more lights all.
            image->SetTurnOn(hp > static_cast<std::int32_t>(i));
        }
    }
}
