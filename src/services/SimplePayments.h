#pragma once

#include "engine/services/LocalStore.h"
#include "engine/services/StoreTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::SimplePayments {

class SimpleStoreListener;

// A thin wrapper over the in-app store: registers the products, starts the store at once, buys by
// product id and tells prices. Every outcome comes back through the callbacks, on the main thread.
class SimplePayments final {
public:
    static constexpr std::string_view LogTag = "Corvane.SimplePayments.SimplePayments";
    static constexpr std::string_view PriceError = "error";

    // Each callback may be left empty.
    class Callbacks {
    public:
        std::function<void()> OnInitializationSucceededCallback;
        std::function<void(Engine::InitializationFailureReason reason)> OnInitializationFailedCallback;
        std::function<void(const std::string& productId)> OnPaymentSucceededCallback;
        std::function<void(const std::string& productId, Engine::PurchaseFailureReason reason)> OnPaymentFailedCallback;
    };

    // Registers every id of the list, in its order, as a consumable and starts the store's initialisation.
    SimplePayments(Engine::LocalStore& store, const std::vector<std::string>& productIdList, Callbacks callbacks);
    ~SimplePayments();
    SimplePayments(const SimplePayments&) = delete;
    SimplePayments& operator=(const SimplePayments&) = delete;

    [[nodiscard]] bool IsInitialized() const;

    // Starts the purchase of the product; false when it cannot start. An id the store does not know is
    // logged. Before the store has started (or when it failed to start) nothing can be bought: that is
    // logged, the payment-failed callback hears of it as PurchasingUnavailable (so the player is told),
    // and nothing is kept for later.
    bool Buy(const std::string& productId);

    // The store's price text of the product, in the player's currency; "error" (and two error lines in
    // the log) when there is none to give.
    [[nodiscard]] std::string GetPriceText(const std::string& productId) const;

private:
    std::shared_ptr<SimpleStoreListener> _storeListener;
};

} // namespace Corvane::SimplePayments
