#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/services/StoreTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Button;
class GameObject;
class Image;
class Text;
class World;

struct ProductDefinition {
    std::string Id;
    ProductType Type = ProductType::Consumable;
};

// What the store tells about a product, in the player's language and currency.
struct ProductMetadata {
    std::string LocalizedPriceString;
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string IsoCurrencyCode;
    double LocalizedPrice = 0.0;
};

class Product final {
public:
    Product(ProductDefinition definition, ProductMetadata metadata, std::string picture)
        : _definition(std::move(definition)), _metadata(std::move(metadata)), _picture(std::move(picture))
    {
    }

    [[nodiscard]] const ProductDefinition& Definition() const noexcept { return _definition; }
    [[nodiscard]] const ProductMetadata& Metadata() const noexcept { return _metadata; }
    [[nodiscard]] bool AvailableToPurchase() const noexcept { return true; }
    // The resource path of the product's picture in the confirmation; may be empty.
    [[nodiscard]] const std::string& Picture() const noexcept { return _picture; }
    // The last purchase's transaction; empty before one.
    [[nodiscard]] const std::string& TransactionId() const noexcept { return _transactionId; }

private:
    friend class LocalStore;
    ProductDefinition _definition;
    ProductMetadata _metadata;
    std::string _picture;
    std::string _transactionId;
};

class ProductCollection final {
public:
    ProductCollection() = default;
    explicit ProductCollection(std::vector<Product> products) : _products(std::move(products)) {}

    // The product with that id, or null.
    [[nodiscard]] Product* WithId(std::string_view id) noexcept;
    [[nodiscard]] const std::vector<Product>& All() const noexcept { return _products; }

private:
    std::vector<Product> _products;
};

struct PurchaseEventArgs {
    const Product& PurchasedProduct;
};

// What the listener did with a purchase: Complete ends the transaction; Pending keeps it open until
// the game confirms it (IStoreController::ConfirmPendingPurchase).
enum class PurchaseProcessingResult { Complete, Pending };

class IStoreController {
public:
    virtual ~IStoreController() = default;
    [[nodiscard]] virtual ProductCollection& Products() = 0;
    virtual void InitiatePurchase(Product& product) = 0;
    virtual void ConfirmPendingPurchase(Product& product) = 0;
};

// The store's platform-specific extensions; the local store has none.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

// What the store calls back, on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchaseEvent) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
        std::shared_ptr<IExtensionProvider> extensions) = 0;
};

// The store client's module; there is one, the standard one.
class StandardPurchasingModule final {
public:
    [[nodiscard]] static const StandardPurchasingModule& Instance() noexcept;

private:
    StandardPurchasingModule() = default;
};

// The products the game sells, as it registers them with the store.
class ConfigurationBuilder final {
public:
    [[nodiscard]] static ConfigurationBuilder Instance(const StandardPurchasingModule& module);
    ConfigurationBuilder& AddProduct(std::string id, ProductType type);
    [[nodiscard]] const std::vector<ProductDefinition>& Products() const noexcept { return _products; }

private:
    ConfigurationBuilder() = default;
    std::vector<ProductDefinition> _products;
};

// One product of the store's catalogue file.
struct CatalogueProduct {
    ProductDefinition Definition;
    ProductMetadata Metadata;
    std::string Picture;
};

// The in-app store of a phone platform, for desktops. Its catalogue is a file that ships with the game
// (resource "Store/Catalogue"); initialisation answers after InitializationSeconds of the engine's
// unscaled clock with the configured products the catalogue knows. A purchase asks the player to confirm
// it on a panel above everything (product, price, "Buy" and "Cancel", and that this is a test store in
// which no money moves); Buy hands the purchase to the listener, Cancel fails it as UserCancelled.
//
// For tests, initialisation can be made to fail with a chosen reason, and every purchase to fail at once,
// without a panel, with a chosen reason. The listener is held weakly: a listener that is gone is not
// called.
class LocalStore final {
public:
    static constexpr float InitializationSeconds = 0.5F;
    static constexpr std::string_view CatalogueResource = "Store/Catalogue";

    struct Options {
        std::optional<InitializationFailureReason> InitializationFailure;
        std::optional<PurchaseFailureReason> PurchaseFailure;
    };

    LocalStore(World& world, std::vector<CatalogueProduct> catalogue, Options options = {});
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // The catalogue file's products: {"products": [{"id", "type", "title", "price", and optionally
    // "description", "priceAmount", "currency", "picture"}]}. Throws std::invalid_argument naming the
    // product and the member when the text is no such catalogue.
    [[nodiscard]] static std::vector<CatalogueProduct> ParseCatalogue(std::string_view json);

    void SetStyle(ServicePanelStyle style);
    [[nodiscard]] const std::vector<CatalogueProduct>& Catalogue() const noexcept { return _catalogue; }
    [[nodiscard]] Options& GetOptions() noexcept { return _options; }

    // Starts the store for listener with the products of configuration; answered later through the
    // listener. A second call starts over for the new listener.
    void Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder& configuration);

    // ---- the confirmation on screen -----------------------------------------------------------------
    // The product waiting for the player's answer, or null.
    [[nodiscard]] const Product* AwaitingConfirmation() const noexcept;
    // What the panel's buttons do; false when no purchase waits for an answer.
    bool ConfirmPurchase();
    bool CancelPurchase();
    [[nodiscard]] GameObject* Panel() const noexcept { return _panel.Get(); }
    [[nodiscard]] Button* BuyButton() const noexcept { return _buyButton.Get(); }
    [[nodiscard]] Button* CancelButton() const noexcept { return _cancelButton.Get(); }
    [[nodiscard]] Text* ProductLabel() const noexcept { return _productName.Get(); }
    [[nodiscard]] Text* PriceLabel() const noexcept { return _price.Get(); }

private:
    class Controller;
    friend class Controller;

    void Tick(float seconds);
    void AnswerInitialization();
    void Purchase(Controller& controller, Product& product);
    void Confirm(Product& product);
    [[nodiscard]] Product* Find(std::string_view id) const noexcept;
    void ShowPanel(const Product& product);
    void HidePanel();
    void EnsureOverlay();
    void BuildPanel(GameObject& root);

    World& _world;
    std::vector<CatalogueProduct> _catalogue;
    Options _options;
    ServicePanelStyle _style;
    // The controller and the panel's callbacks reach the store through it: both may outlive the store.
    std::shared_ptr<LocalStore*> _token;
    Connection _frame;

    std::weak_ptr<IStoreListener> _listener;
    std::vector<ProductDefinition> _configured;
    bool _initializing = false;
    float _initializationLeft = 0.0F;
    std::shared_ptr<Controller> _controller;

    // Ids, looked up in the controller's products when needed.
    std::string _awaiting;
    std::vector<std::string> _pending;
    std::uint64_t _nextTransaction = 1;

    Ref<GameObject> _overlay;
    Ref<GameObject> _panel;
    Ref<Text> _productName;
    Ref<Text> _description;
    Ref<Text> _price;
    Ref<Image> _picture;
    Ref<Button> _buyButton;
    Ref<Button> _cancelButton;
};

} // namespace Engine
