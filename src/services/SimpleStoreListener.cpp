/*
 * Stands between the store and the callbacks of the wrapper. Each answer first updates the state
 * kept here and is then passed on, if its callback is set. A callback that asks about the store
 * therefore already sees the new state.
 */
#include "services/SimpleStoreListener.h"

namespace Corvane::SimplePayments {

SimpleStoreListener::SimpleStoreListener(SimplePayments::Callbacks callbacks) : _callbacks(std::move(callbacks)) {}

void SimpleStoreListener::OnInitializeFailed(Engine::InitializationFailureReason error)
{
    // Set before the callback, so that a Buy made from inside it logs that the store could not be
    // initialized.
    _initializationFailed = true;
    if (_callbacks.OnInitializationFailedCallback) {
        _callbacks.OnInitializationFailedCallback(error);
    }
}

Engine::PurchaseProcessingResult SimpleStoreListener::ProcessPurchase(const Engine::PurchaseEventArgs& purchaseEvent)
{
    if (_callbacks.OnPaymentSucceededCallback) {
        _callbacks.OnPaymentSucceededCallback(purchaseEvent.PurchasedProduct.Definition().Id);
    }
    // Returned after the callback, so the product has been credited by the time the store hears
    // that the purchase is complete.
    return Engine::PurchaseProcessingResult::Complete;
}

void SimpleStoreListener::OnPurchaseFailed(const Engine::Product& product, Engine::PurchaseFailureReason reason)
{
    if (_callbacks.OnPaymentFailedCallback) {
        _callbacks.OnPaymentFailedCallback(product.Definition().Id, reason);
    }
}

void SimpleStoreListener::OnInitialized(std::shared_ptr<Engine::IStoreController> controller,
    std::shared_ptr<Engine::IExtensionProvider> extensions)
{
    // IsInitialized needs both pointers, so both are stored before the success callback runs.
    _storeController = std::move(controller);
    _extensionsProvider = std::move(extensions);
    _initializationFailed = false;
    if (_callbacks.OnInitializationSucceededCallback) {
        _callbacks.OnInitializationSucceededCallback();
    }
}

void SimpleStoreListener::DoPurchase(Engine::Product& product)
{
    // Without a controller the request is dropped silently; SimplePayments::Buy checks for one
    // beforehand.
    if (_storeController) {
        _storeController->InitiatePurchase(product);
    }
}

} // namespace Corvane::SimplePayments
