/*
 * Connects callers that know only product ids with the store's controller, which arrives later
 * through the listener. The constructor hands the listener and the product list to the store. Buy
 * and GetPriceText then first check that the store has started and look the product up by id. The
 * listener holds the state, and the wrapper keeps none of its own.
 */
#include "services/SimplePayments.h"

#include "services/SimpleStoreListener.h"

#include "logging/Log.h"

#include <stdexcept>

namespace Corvane::SimplePayments {

using Corvane::Libraries::Logging::Log;

SimplePayments::SimplePayments(Engine::LocalStore& store, const std::vector<std::string>& productIdList,
    Callbacks callbacks)
{
    Log::Debug("Initializing store listener...", LogTag);
    // Made before Initialize and already holding the callbacks, so that even an answer given
    // during that call is passed on.
    _storeListener = std::make_shared<SimpleStoreListener>(std::move(callbacks));
    Engine::ConfigurationBuilder builder = Engine::ConfigurationBuilder::Instance(
        Engine::StandardPurchasingModule::Instance());
    for (const std::string& productId : productIdList) {
        builder.AddProduct(productId, Engine::ProductType::Consumable);
    }
    store.Initialize(_storeListener, builder);
}

// The store holds the listener weakly: once the wrapper is gone, late answers reach nobody.
SimplePayments::~SimplePayments() = default;

bool SimplePayments::IsInitialized() const { return _storeListener && _storeListener->IsInitialized(); }

bool SimplePayments::Buy(const std::string& productId)
{
    if (!IsInitialized()) {
        // Only picks the wording of the log: a start that failed, or one that has not finished
        // yet.
        const bool failed = _storeListener && _storeListener->InitializationFailed();
        Log::Error("Buy FAILED: the store "
                + std::string(failed ? "could not be initialized" : "is not initialized yet")
                + ", product id: " + productId,
            LogTag);
        if (_storeListener && _storeListener->GetCallbacks().OnPaymentFailedCallback) {
            // A copy, so that the function being called outlives the listener should the callback
            // destroy this wrapper.
            const auto onFailed = _storeListener->GetCallbacks().OnPaymentFailedCallback;
            onFailed(productId, Engine::PurchaseFailureReason::PurchasingUnavailable);
        }
        return false;
    }
    // The controller is not null here, because IsInitialized is true only when the listener has
    // it.
    Engine::Product* product = _storeListener->StoreController()->Products().WithId(productId);
    if (product == nullptr) {
        Log::Error("Buy FAILED: Not found product with id: " + productId, LogTag);
        return false;
    }
    _storeListener->DoPurchase(*product);
    // Says only that the product was handed to the listener; whether it was paid for comes later
    // through the callbacks.
    return true;
}

std::string SimplePayments::GetPriceText(const std::string& productId) const
{
    // The exceptions stay inside this method: they bring both failures, and a std::exception
    // thrown by the lookup, to one place that logs them and returns the fallback text.
    try {
        if (!IsInitialized()) {
            throw std::runtime_error("The store is not initialized");
        }
        const Engine::Product* product = _storeListener->StoreController()->Products().WithId(productId);
        if (product == nullptr) {
            throw std::runtime_error("The store has no product with id " + productId);
        }
        return product->Metadata().LocalizedPriceString;
    } catch (const std::exception& error) {
        Log::Error("Cannot get price for shop offer. ProductId = " + productId, LogTag);
        Log::Error(error.what(), LogTag);
        return std::string(PriceError);
    }
}

} // namespace Corvane::SimplePayments
