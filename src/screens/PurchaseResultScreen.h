#pragma once

#include "screens/GamePopupBehaviour.h"

#include "app/presentation/PresentationContext.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Engine {
class Button;
class Text;
} // namespace Engine

// The small popup that tells how a store purchase went. The payment manager opens it with the product id
// as its one argument; the set-up's text says the rest, and the close button (or Back) closes it.
class PurchaseResultScreen : public Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    // Scene set-up.
    Engine::Ref<Engine::Text> InfoText;
    Engine::Ref<Engine::Button> CloseButton;

    ~PurchaseResultScreen() override;

    // Logs "<screen> OnOpenPopup popup <product id>".
    void OnOpenPopup(const Corvane::PopupController::PopupArgs& args) override;
    void OnCloseButtonClicked();

protected:
    explicit PurchaseResultScreen(std::string_view screenName) : _screenName(screenName) {}
    PurchaseResultScreen(const PurchaseResultScreen& other);

private:
    std::string_view _screenName;
};

// A purchase went through: the product is credited and saved.
class PurchaseCompleteScreen final : public PurchaseResultScreen {
public:
    PurchaseCompleteScreen() : PurchaseResultScreen("PurchaseCompleteScreen") {}
    PurchaseCompleteScreen(const PurchaseCompleteScreen&) = default;
};

// A purchase did not go through (refused, cancelled, or the store could not start); the player is as
// before.
class PurchaseFailedScreen final : public PurchaseResultScreen {
public:
    PurchaseFailedScreen() : PurchaseResultScreen("PurchaseFailedScreen") {}
    PurchaseFailedScreen(const PurchaseFailedScreen&) = default;
};
