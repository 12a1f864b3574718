#pragma once

#include "services/SimplePayments.h"

#include "engine/services/LocalStore.h"

#include <memory>

namespace Corvane::SimplePayments {

// What the store calls back: keeps the controller once the store has started and passes every outcome on
// to the callbacks.
class SimpleStoreListener final : public Engine::IStoreListener {
public:
    explicit SimpleStoreListener(SimplePayments::Callbacks callbacks);

    void OnInitializeFailed(Engine::InitializationFailureReason error) override;
    // Completes every purchase at once: nothing stays pending.
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::PurchaseEventArgs& purchaseEvent) override;
    void OnPurchaseFailed(const Engine::Product& product, Engine::PurchaseFailureReason reason) override;
    void OnInitialized(std::shared_ptr<Engine::IStoreController> controller,
        std::shared_ptr<Engine::IExtensionProvider> extensions) override;

    [[nodiscard]] Engine::IStoreController* StoreController() const noexcept { return _storeController.get(); }
    [[nodiscard]] bool IsInitialized() const noexcept { return _storeController && _extensionsProvider; }
    // Whether the store said it cannot start; there is no second try.
    [[nodiscard]] bool InitializationFailed() const noexcept { return _initializationFailed; }
    [[nodiscard]] const SimplePayments::Callbacks& GetCallbacks() const noexcept { return _callbacks; }

    void DoPurchase(Engine::Product& product);

private:
    std::shared_ptr<Engine::IStoreController> _storeController;
    std::shared_ptr<Engine::IExtensionProvider> _extensionsProvider;
    SimplePayments::Callbacks _callbacks;
    bool _initializationFailed = false;
};

} // namespace Corvane::SimplePayments
