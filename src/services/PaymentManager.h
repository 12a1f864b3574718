#pragma once

#include "services/SimplePayments.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Presentation::Managers {

// The game's six store products: lists them, starts the store when made, credits a bought product to the
// player and saves, and tells the player how a purchase went through the purchase popups.
class PaymentManager final {
public:
    static constexpr std::string_view LogTag = "Game.Presentation.Managers.PaymentManager";

    static constexpr float Pack01Revenue = 1.49F;
    static constexpr float Pack02Revenue = 3.49F;
    static constexpr float Pack03Revenue = 4.99F;
    static constexpr float Coin01Revenue = 1.49F;
    static constexpr float Coin02Revenue = 3.49F;
    static constexpr float Coin03Revenue = 5.49F;

    // Opens a popup about one product.
    using PopupOpener = std::function<void(const std::string& productId)>;

    // Starts the store's initialisation at once.
    PaymentManager(PresentationContext& context, Engine::LocalStore& store);
    PaymentManager(const PaymentManager&) = delete;
    PaymentManager& operator=(const PaymentManager&) = delete;

    void Init();

    [[nodiscard]] static const std::vector<std::string>& ProductIds();

    [[nodiscard]] Corvane::SimplePayments::SimplePayments& Payments() const noexcept { return *_payments; }

    // Hooks for the screens: the purchase-complete popup and the purchase-failed popup, each opened with
    // the product id as its one argument. Until they are set, the outcome is only logged.
    void SetPurchaseCompletePopupOpener(PopupOpener opener) { _openPurchaseCompletePopup = std::move(opener); }
    void SetPurchaseFailedPopupOpener(PopupOpener opener) { _openPurchaseFailedPopup = std::move(opener); }

    // What the store's answers come to, through the wrapper's callbacks.
    void OnInitializationSucceeded();
    void OnInitializationFailed(Engine::InitializationFailureReason reason);
    // Credits the product to the player, saves and opens the purchase-complete popup; an id outside the
    // six is logged and credits nothing, and the rest still happens.
    void OnPaymentSucceeded(const std::string& productId);
    // Logs the reason and opens the purchase-failed popup; the player is left as it was.
    void OnPaymentFailed(const std::string& productId, Engine::PurchaseFailureReason reason);

private:
    void OpenPopup(const PopupOpener& opener, const char* popup, const std::string& productId);

    PresentationContext& _context;
    Engine::LocalStore& _store;
    std::unique_ptr<Corvane::SimplePayments::SimplePayments> _payments;
    PopupOpener _openPurchaseCompletePopup;
    PopupOpener _openPurchaseFailedPopup;
};

} // namespace Game::Presentation::Managers
