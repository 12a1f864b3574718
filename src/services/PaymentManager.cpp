/*
 * Turns the store's answers into credits on the player and into popups. The constructor builds the
 * payments wrapper with four callbacks bound to this object, and later answers come back through
 * them. A success is credited by product id, then saved, then shown; a failure is logged and
 * shown. Both popups pass through one helper, which copes with a hook that is not set.
 */
#include "services/PaymentManager.h"

#include "app/presentation/PresentationContext.h"
#include "engine/core/Debug.h"
#include "logging/Log.h"
#include "player/Consumable.h"
#include "player/PlayerModel.h"

namespace Game::Presentation::Managers {

using Corvane::Libraries::Logging::Log;
using Game::Model::Player::Consumable;

PaymentManager::PaymentManager(PresentationContext& context, Engine::LocalStore& store)
    : _context(context), _store(store)
{
    // Runs after all members are built, so a callback that fires while the store starts finds the
    // popup hooks empty but usable.
    Init();
}

const std::vector<std::string>& PaymentManager::ProductIds()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. Each
    // id needs its own branch in OnPaymentSucceeded, or buying it credits nothing.
    static const std::vector<std::string> ids = {"pack_01", "pack_02", "pack_03", "coin_01", "coin_02", "coin_03"};
    return ids;
}

void PaymentManager::Init()
{
    Corvane::SimplePayments::SimplePayments::Callbacks callbacks;
    // The callbacks capture this object by address, which works because the manager can be neither
    // copied nor moved.
    callbacks.OnInitializationSucceededCallback = [this] { OnInitializationSucceeded(); };
    callbacks.OnInitializationFailedCallback = [this](Engine::InitializationFailureReason reason) {
        OnInitializationFailed(reason);
    };
    callbacks.OnPaymentSucceededCallback = [this](const std::string& productId) { OnPaymentSucceeded(productId); };
    callbacks.OnPaymentFailedCallback = [this](const std::string& productId, Engine::PurchaseFailureReason reason) {
        OnPaymentFailed(productId, reason);
    };
    // Building the wrapper already starts the store. On the first run _payments is still null
    // until that is done, so the callbacks must not reach for it.
    _payments = std::make_unique<Corvane::SimplePayments::SimplePayments>(_store, ProductIds(), std::move(callbacks));
}

void PaymentManager::OnInitializationSucceeded() { Log::Debug("Payments initialization successful.", LogTag); }

void PaymentManager::OnInitializationFailed(Engine::InitializationFailureReason reason)
{
    Log::Error("Payments initialization failed: " + std::string(Engine::ToString(reason)), LogTag);
}

void PaymentManager::OnPaymentSucceeded(const std::string& productId)
{
    Log::Debug("Payment successful. Product id: " + productId, LogTag);
    Game::Model::Player::PlayerModel& player = _context.PlayerModel();
    const auto addRevenue = [&player](float price) { player.GetPlayer().AddRevenue(price); };
    // The id alone decides the credit: "coin_02", for example, adds 3.49 to the revenue and 15000
    // coins.
    if (productId == "pack_01") {
        addRevenue(Pack01Revenue);
        player.AddConsumable(Consumable::PlusHp);
    } else if (productId == "pack_02") {
        addRevenue(Pack02Revenue);
        player.AddConsumable(Consumable::AutoVideoAds);
    } else if (productId == "pack_03") {
        // This pack joins the consumables of the two smaller packs and adds 500 coins on top.
        player.AddConsumable(Consumable::PlusHp);
        player.AddConsumable(Consumable::AutoVideoAds);
        addRevenue(Pack03Revenue);
        player.AddCoins(500);
    } else if (productId == "coin_01") {
        addRevenue(Coin01Revenue);
        player.AddCoins(500);
    } else if (productId == "coin_02") {
        addRevenue(Coin02Revenue);
        player.AddCoins(15000);
    } else if (productId == "coin_03") {
        addRevenue(Coin03Revenue);
        player.AddCoins(50000);
    } else {
        Engine::Debug::Log("Unknown pack " + productId);
    }
    // Comes after the credit, so that the save includes it, and before the popup, so that code run
    // by the hook cannot get in between.
    player.SaveAt("the store purchase of " + productId);
    OpenPopup(_openPurchaseCompletePopup, "purchase-complete", productId);
}

void PaymentManager::OnPaymentFailed(const std::string& productId, Engine::PurchaseFailureReason reason)
{
    Log::Error("Payment failed, product id: " + productId + "  reason: " + std::string(Engine::ToString(reason)),
        LogTag);
    OpenPopup(_openPurchaseFailedPopup, "purchase-failed", productId);
}

void PaymentManager::OpenPopup(const PopupOpener& opener, const char* popup, const std::string& productId)
{
    // Calling an empty std::function throws std::bad_function_call, so a hook that is not set ends
    // in a warning instead.
    if (opener) {
        // A copy: opening a popup may set the hooks again.
        const PopupOpener open = opener;
        open(productId);
    } else {
        Log::Warning(std::string("No ") + popup + " popup is set up to show " + productId, LogTag);
    }
}

} // namespace Game::Presentation::Managers
