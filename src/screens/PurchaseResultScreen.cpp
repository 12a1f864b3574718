/*
 * Logs the product id when a purchase popup opens and binds its close button to the popup's own
 * closing.
 */
#include "screens/PurchaseResultScreen.h"

#include "screens/ButtonBinding.h"

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <any>
#include <string>

PurchaseResultScreen::PurchaseResultScreen(const PurchaseResultScreen& other) = default;
PurchaseResultScreen::~PurchaseResultScreen() = default;

void PurchaseResultScreen::OnOpenPopup(const Corvane::PopupController::PopupArgs& args)
{
    GamePopupBehaviour::OnOpenPopup(args);
    // The pointer form of any_cast returns null rather than throwing, so a first argument that is
    // not a std::string logs an empty id.
    const auto* productId = args.empty() ? nullptr : std::any_cast<std::string>(&args.front());
    Engine::Debug::Log(
        std::string(_screenName) + " OnOpenPopup popup " + (productId != nullptr ? *productId : std::string()));
    Screens::BindClick(CloseButton.Get(), *this, &PurchaseResultScreen::OnCloseButtonClicked);
}

void PurchaseResultScreen::OnCloseButtonClicked() { OnClosePopup(); }
