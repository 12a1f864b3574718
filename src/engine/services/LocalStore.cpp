#include "engine/services/LocalStore.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Engine {

// The controller hands purchases to the store that made it; once that store is gone it answers every
// purchase as unavailable.
class LocalStore::Controller final : public IStoreController {
public:
    Controller(std::weak_ptr<LocalStore*> store, std::weak_ptr<IStoreListener> listener, ProductCollection products)
        : _store(std::move(store)), _listener(std::move(listener)), _products(std::move(products))
    {
    }

    ProductCollection& Products() override { return _products; }

    void InitiatePurchase(Product& product) override
    {
        if (auto store = _store.lock()) {
            (*store)->Purchase(*this, product);
        } else if (auto listener = _listener.lock()) {
            listener->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
        }
    }

    void ConfirmPendingPurchase(Product& product) override
    {
        if (auto store = _store.lock()) {
            auto& pending = (*store)->_pending;
            const auto found = std::find(pending.begin(), pending.end(), product.Definition().Id);
            if (found != pending.end()) {
                pending.erase(found);
                Debug::Log("Local store: the purchase of " + product.Definition().Id + " is complete");
            }
        }
    }

    [[nodiscard]] const std::weak_ptr<IStoreListener>& Listener() const noexcept { return _listener; }

private:
    std::weak_ptr<LocalStore*> _store;
    std::weak_ptr<IStoreListener> _listener;
    ProductCollection _products;
};

namespace {

class NoExtensions final : public IExtensionProvider {};

std::string RequiredText(const nlohmann::json& product, const char* member, std::size_t index)
{
    const auto found = product.find(member);
    if (found == product.end() || !found->is_string() || found->get<std::string>().empty()) {
        throw std::invalid_argument(
            fmt::format("Store catalogue: product {} needs \"{}\", a text that is not empty", index + 1, member));
    }
    return found->get<std::string>();
}

std::string OptionalText(const nlohmann::json& product, const char* member, std::size_t index)
{
    const auto found = product.find(member);
    if (found == product.end()) {
        return {};
    }
    if (!found->is_string()) {
        throw std::invalid_argument(
            fmt::format("Store catalogue: \"{}\" of product {} is not a text", member, index + 1));
    }
    return found->get<std::string>();
}

} // namespace

Product* ProductCollection::WithId(std::string_view id) noexcept
{
    for (Product& product : _products) {
        if (product.Definition().Id == id) {
            return &product;
        }
    }
    return nullptr;
}

const StandardPurchasingModule& StandardPurchasingModule::Instance() noexcept
{
    static const StandardPurchasingModule module;
    return module;
}

ConfigurationBuilder ConfigurationBuilder::Instance(const StandardPurchasingModule& /*module*/)
{
    return ConfigurationBuilder();
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type)
{
    _products.push_back({std::move(id), type});
    return *this;
}

std::vector<CatalogueProduct> LocalStore::ParseCatalogue(std::string_view json)
{
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object() || !document.contains("products") || !document["products"].is_array()) {
        throw std::invalid_argument("Store catalogue: the file must be a JSON object with a \"products\" array");
    }
    std::vector<CatalogueProduct> products;
    std::set<std::string> ids;
    const auto& list = document["products"];
    for (std::size_t index = 0; index < list.size(); ++index) {
        const nlohmann::json& entry = list[index];
        if (!entry.is_object()) {
            throw std::invalid_argument(fmt::format("Store catalogue: product {} is not an object", index + 1));
        }
        CatalogueProduct product;
        product.Definition.Id = RequiredText(entry, "id", index);
        if (!ids.insert(product.Definition.Id).second) {
            throw std::invalid_argument(
                fmt::format("Store catalogue: product {} repeats the id \"{}\"", index + 1, product.Definition.Id));
        }
        const std::string type = RequiredText(entry, "type", index);
        const std::optional<ProductType> parsed = ParseProductType(type);
        if (!parsed) {
            throw std::invalid_argument(fmt::format(
                "Store catalogue: product \"{}\" has the type \"{}\"; it must be consumable, nonConsumable or "
                "subscription",
                product.Definition.Id, type));
        }
        product.Definition.Type = *parsed;
        product.Metadata.LocalizedTitle = RequiredText(entry, "title", index);
        product.Metadata.LocalizedPriceString = RequiredText(entry, "price", index);
        product.Metadata.LocalizedDescription = OptionalText(entry, "description", index);
        product.Metadata.IsoCurrencyCode = OptionalText(entry, "currency", index);
        product.Picture = OptionalText(entry, "picture", index);
        if (const auto amount = entry.find("priceAmount"); amount != entry.end()) {
            if (!amount->is_number()) {
                throw std::invalid_argument(fmt::format(
                    R"(Store catalogue: "priceAmount" of product "{}" is not a number)", product.Definition.Id));
            }
            product.Metadata.LocalizedPrice = amount->get<double>();
        }
        products.push_back(std::move(product));
    }
    return products;
}

LocalStore::LocalStore(World& world, std::vector<CatalogueProduct> catalogue, Options options)
    : _world(world)
    , _catalogue(std::move(catalogue))
    , _options(options)
    , _token(std::make_shared<LocalStore*>(this))
    , _frame(world.FrameStarted.Connect([this] { Tick(_world.GetTime().UnscaledDeltaTime()); }))
{
}

LocalStore::~LocalStore()
{
    // A panel left on screen would hold the input captured for good.
    if (GameObject* overlay = _overlay.Get()) {
        _world.Destroy(*overlay);
    }
}

void LocalStore::SetStyle(ServicePanelStyle style)
{
    _style = std::move(style);
    if (GameObject* overlay = _overlay.Get(); overlay != nullptr && _awaiting.empty()) {
        _world.Destroy(*overlay);
        _overlay = nullptr;
    }
}

void LocalStore::Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder& configuration)
{
    HidePanel();
    _awaiting.clear();
    _pending.clear();
    _controller.reset();
    _listener = std::move(listener);
    _configured = configuration.Products();
    _initializing = true;
    _initializationLeft = InitializationSeconds;
}

void LocalStore::Tick(float seconds)
{
    if (!_initializing) {
        return;
    }
    _initializationLeft -= seconds;
    if (_initializationLeft <= 0.0F) {
        _initializing = false;
        AnswerInitialization();
    }
}

void LocalStore::AnswerInitialization()
{
    const std::shared_ptr<IStoreListener> listener = _listener.lock();
    if (!listener) {
        return;
    }
    if (_options.InitializationFailure) {
        Debug::Log(
            fmt::format("Local store: initialization fails as set ({})", ToString(*_options.InitializationFailure)));
        listener->OnInitializeFailed(*_options.InitializationFailure);
        return;
    }
    std::vector<Product> products;
    for (const ProductDefinition& wanted : _configured) {
        const auto known = std::find_if(_catalogue.begin(), _catalogue.end(),
            [&](const CatalogueProduct& product) { return product.Definition.Id == wanted.Id; });
        if (known == _catalogue.end()) {
            Debug::LogWarning("Local store: the catalogue has no product \"" + wanted.Id + "\"; it is not for sale");
            continue;
        }
        if (known->Definition.Type != wanted.Type) {
            Debug::LogWarning(fmt::format("Local store: the game sells \"{}\" as {}, the catalogue lists it as {}",
                wanted.Id, ToString(wanted.Type), ToString(known->Definition.Type)));
        }
        products.emplace_back(wanted, known->Metadata, known->Picture);
    }
    if (products.empty()) {
        listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    _controller = std::make_shared<Controller>(_token, _listener, ProductCollection(std::move(products)));
    listener->OnInitialized(_controller, std::make_shared<NoExtensions>());
}

Product* LocalStore::Find(std::string_view id) const noexcept
{
    return _controller ? _controller->Products().WithId(id) : nullptr;
}

const Product* LocalStore::AwaitingConfirmation() const noexcept
{
    return _awaiting.empty() ? nullptr : Find(_awaiting);
}

void LocalStore::Purchase(Controller& controller, Product& product)
{
    const std::shared_ptr<IStoreListener> listener = controller.Listener().lock();
    if (!listener) {
        return;
    }
    if (&controller != _controller.get() || Find(product.Definition().Id) != &product) {
        listener->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    const std::string& id = product.Definition().Id;
    if (!_awaiting.empty() || std::find(_pending.begin(), _pending.end(), id) != _pending.end()) {
        listener->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    if (_options.PurchaseFailure) {
        Debug::Log(
            fmt::format("Local store: the purchase of {} fails as set ({})", id, ToString(*_options.PurchaseFailure)));
        listener->OnPurchaseFailed(product, *_options.PurchaseFailure);
        return;
    }
    _awaiting = id;
    ShowPanel(product);
}

bool LocalStore::ConfirmPurchase()
{
    Product* product = _awaiting.empty() ? nullptr : Find(_awaiting);
    if (product == nullptr) {
        return false;
    }
    _awaiting.clear();
    HidePanel();
    Confirm(*product);
    return true;
}

bool LocalStore::CancelPurchase()
{
    Product* product = _awaiting.empty() ? nullptr : Find(_awaiting);
    if (product == nullptr) {
        return false;
    }
    _awaiting.clear();
    HidePanel();
    if (const std::shared_ptr<IStoreListener> listener = _listener.lock()) {
        listener->OnPurchaseFailed(*product, PurchaseFailureReason::UserCancelled);
    }
    return true;
}

void LocalStore::Confirm(Product& product)
{
    product._transactionId = fmt::format("local-{}", _nextTransaction++);
    Debug::Log("Local store: " + product.Definition().Id + " bought in the local test store (no money moved), "
        + "transaction " + product._transactionId);
    const std::shared_ptr<IStoreListener> listener = _listener.lock();
    if (!listener) {
        return;
    }
    if (listener->ProcessPurchase({product}) == PurchaseProcessingResult::Pending) {
        _pending.push_back(product.Definition().Id);
    }
}

void LocalStore::ShowPanel(const Product& product)
{
    EnsureOverlay();
    const ProductMetadata& metadata = product.Metadata();
    if (Text* name = _productName.Get()) {
        name->SetText(metadata.LocalizedTitle);
    }
    if (Text* description = _description.Get()) {
        description->SetText(metadata.LocalizedDescription);
    }
    if (Text* price = _price.Get()) {
        price->SetText(metadata.LocalizedPriceString);
    }
    if (Image* picture = _picture.Get()) {
        std::shared_ptr<Sprite> sprite;
        if (auto* resources = _world.FindService<ResourceStore>(); resources != nullptr && !product.Picture().empty()) {
            sprite = LoadSpriteByPath(*resources, product.Picture());
        }
        picture->SetSprite(sprite);
        picture->GetGameObject().SetActive(sprite != nullptr);
    }
    if (GameObject* panel = _panel.Get()) {
        panel->SetActive(true);
    }
}

void LocalStore::HidePanel()
{
    if (GameObject* panel = _panel.Get()) {
        panel->SetActive(false);
    }
}

void LocalStore::EnsureOverlay()
{
    if (_overlay) {
        return;
    }
    GameObject& root = ServiceUi::CreateOverlayRoot(_world, "LocalStore");
    _overlay = root;
    BuildPanel(root);
}

void LocalStore::BuildPanel(GameObject& root)
{
    using namespace ServiceUi;
    const ServicePanelStyle& style = _style;

    RectTransform& shade = Area(root, "PurchasePanel", {0.0F, 0.0F}, {1.0F, 1.0F});
    GameObject& panel = shade.GetGameObject();
    Picture(shade, nullptr, style.Shade, false);
    // The panel lives in the world, which may outlive the store: its callbacks go through the token.
    const std::weak_ptr<LocalStore*> token = _token;
    const auto cancelPurchase = [token] {
        if (auto store = token.lock()) {
            (*store)->CancelPurchase();
        }
    };
    panel.AddComponent<ServicePanel>().OnBack = cancelPurchase;
    _panel = panel;

    RectTransform& dialog = Box(panel, "Dialog", {0.5F, 0.5F}, Vector2::zero, {640.0F, 540.0F});
    Picture(dialog, style.Panel, style.PanelColor, true);
    GameObject& dialogObject = dialog.GetGameObject();
    Label(Area(dialogObject, "Title", {0.0F, 1.0F}, {1.0F, 1.0F}, {40.0F, -100.0F}, {-40.0F, -34.0F}),
        "Confirm your purchase", 34, style.Ink, TextAnchor::MiddleCenter, true);

    RectTransform& item = Area(dialogObject, "Product", {0.0F, 1.0F}, {1.0F, 1.0F}, {40.0F, -270.0F},
        {-40.0F, -110.0F});
    Picture(item, style.PanelInset, style.InsetColor, true);
    GameObject& itemObject = item.GetGameObject();
    RectTransform& picture = Box(itemObject, "Picture", {0.0F, 0.5F}, {22.0F, 0.0F}, {116.0F, 116.0F});
    _picture = Picture(picture, nullptr, Color::white, false);
    _productName = Label(Area(itemObject, "Name", {0.0F, 0.5F}, {1.0F, 1.0F}, {156.0F, 0.0F}, {-20.0F, -14.0F}), "", 30,
        style.Ink, TextAnchor::LowerLeft, true);
    _description = Label(Area(itemObject, "Description", {0.0F, 0.0F}, {1.0F, 0.5F}, {156.0F, 12.0F}, {-20.0F, -6.0F}),
        "", 21, style.Accent, TextAnchor::UpperLeft);

    _price = Label(Area(dialogObject, "Price", {0.0F, 1.0F}, {1.0F, 1.0F}, {40.0F, -340.0F}, {-40.0F, -282.0F}), "", 38,
        style.Ink, TextAnchor::MiddleCenter, true);
    Label(Area(dialogObject, "Note", {0.0F, 1.0F}, {1.0F, 1.0F}, {40.0F, -396.0F}, {-40.0F, -346.0F}),
        "This is a local test store: no money moves.", 21, style.Accent);

    RectTransform& cancel = Area(dialogObject, "Cancel", {0.0F, 0.0F}, {0.5F, 0.0F}, {40.0F, 36.0F}, {-12.0F, 126.0F});
    Button& cancelButton = LabelledButton(cancel, "Cancel", style.Button, style.ButtonColor, style.OnButton, 30);
    cancelButton.OnClick().AddListener(cancelPurchase);
    _cancelButton = cancelButton;

    RectTransform& buy = Area(dialogObject, "Buy", {0.5F, 0.0F}, {1.0F, 0.0F}, {12.0F, 36.0F}, {-40.0F, 126.0F});
    Button& buyButton = LabelledButton(buy, "Buy", style.ConfirmButton, style.ConfirmColor, style.OnButton, 30);
    buyButton.OnClick().AddListener([token] {
        if (auto store = token.lock()) {
            (*store)->ConfirmPurchase();
        }
    });
    _buyButton = buyButton;

    panel.SetActive(false);
}

} // namespace Engine
