/*
 * Tests LocalStore from its catalogue text to the answers a game's listener receives. Start builds
 * a store from the packaged catalogue, hands it the recording listener and steps the world past
 * InitializationSeconds; on success the listener keeps the controller, through which purchases
 * then begin. A purchase normally waits for an answer on a confirmation panel, given by click, key
 * or direct call. The outcome returns to the listener, which writes it into the fixture's event
 * list, and the tests compare that list in order.
 */
#include "ServicePanelTestSupport.h"

#include "engine/core/Debug.h"
#include "engine/services/LocalStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Reads the catalogue from the source tree, so the tests follow the real file and its changes. A
// file that can't be opened gives an empty text here and no error.
std::string PackagedCatalogueText()
{
    std::ifstream file(std::string(ZAREZORA_SOURCE_DIR) + "/assets/Resources/Store/Catalogue.json");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes down every call of the store, and answers purchases as it is told.
class RecordingListener final : public IStoreListener {
public:
    // Keeps a reference to the list and not a copy, so the list must outlive the listener.
    explicit RecordingListener(std::vector<std::string>& calls) : _calls(calls) {}

    void OnInitializeFailed(InitializationFailureReason error) override
    {
        _calls.push_back("InitializeFailed " + std::string(ToString(error)));
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchaseEvent) override
    {
        _calls.push_back("ProcessPurchase " + purchaseEvent.PurchasedProduct.Definition().Id);
        return Answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override
    {
        _calls.push_back("PurchaseFailed " + product.Definition().Id + " " + std::string(ToString(reason)));
    }
    void OnInitialized(std::shared_ptr<IStoreController> controller,
        std::shared_ptr<IExtensionProvider> extensions) override
    {
        _calls.push_back("Initialized");
        // Kept for the tests, which start purchases through it. After a failed initialization it
        // stays null, and one test relies on that.
        Controller = std::move(controller);
        Extensions = std::move(extensions);
    }

    // Complete finishes a purchase as soon as it is handed over. Pending leaves it open until
    // ConfirmPendingPurchase is called for the product.
    PurchaseProcessingResult Answer = PurchaseProcessingResult::Complete;
    std::shared_ptr<IStoreController> Controller;
    std::shared_ptr<IExtensionProvider> Extensions;

private:
    std::vector<std::string>& _calls;
};

class LocalStoreTest : public ::testing::Test, public Testing::ServiceWorld {
protected:
    // Registers the ids in the given order, which is also the order the store must list them in.
    // All of them are registered as consumables.
    [[nodiscard]] static ConfigurationBuilder Configuration(const std::vector<std::string>& ids)
    {
        ConfigurationBuilder builder = ConfigurationBuilder::Instance(StandardPurchasingModule::Instance());
        for (const std::string& id : ids) {
            builder.AddProduct(id, ProductType::Consumable);
        }
        return builder;
    }

    // A store with the packaged catalogue, started for the listener, with its answer in.
    void Start(const std::vector<std::string>& ids = {"pack_01", "coin_01"}, LocalStore::Options options = {})
    {
        // A second call replaces the store of the first while the listener and the recorded events
        // stay, so the events of both runs end up in one list.
        store = std::make_unique<LocalStore>(world, LocalStore::ParseCatalogue(PackagedCatalogueText()), options);
        store->Initialize(listener, Configuration(ids));
        // About three frames beyond the waiting time, so that the answer, good or bad, has arrived
        // when this returns.
        RunFor(LocalStore::InitializationSeconds + 0.05F);
    }

    // Needs a successful initialization and an id the store knows, as both pointers are followed
    // unchecked. It returns the store's own object, so its address can be compared with
    // AwaitingConfirmation.
    Product& ProductOf(const std::string& id) const { return *listener->Controller->Products().WithId(id); }
    [[nodiscard]] RectTransform& RectOf(const Button* button) const
    {
        return *button->GetGameObject().GetComponent<RectTransform>();
    }

    LogCapture log;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>(events);
    // Declared last and therefore destroyed first, while the listener and the log capture still
    // exist.
    std::unique_ptr<LocalStore> store;
};

// Parsing needs neither a world nor a listener, so the catalogue tests do without the fixture.
TEST(LocalStoreCatalogueTest, ThePackagedCatalogueSellsTheSixProductsAsConsumables)
{
    const auto catalogue = LocalStore::ParseCatalogue(PackagedCatalogueText());
    std::vector<std::string> ids;
    for (const CatalogueProduct& product : catalogue) {
        ids.push_back(product.Definition.Id);
        EXPECT_EQ(product.Definition.Type, ProductType::Consumable) << product.Definition.Id;
        EXPECT_THAT(product.Metadata.LocalizedTitle, Not(IsEmpty())) << product.Definition.Id;
        EXPECT_EQ(product.Metadata.LocalizedPriceString.front(), '$') << product.Definition.Id;
        EXPECT_EQ(product.Metadata.IsoCurrencyCode, "USD") << product.Definition.Id;
    }
    EXPECT_THAT(ids, ElementsAre("pack_01", "pack_02", "pack_03", "coin_01", "coin_02", "coin_03"));
    // Counted from zero in file order, 2 is pack_03 and 5 is coin_03. One checks the price as
    // text, the other the price as a number.
    EXPECT_EQ(catalogue[2].Metadata.LocalizedPriceString, "$4.99");
    EXPECT_DOUBLE_EQ(catalogue[5].Metadata.LocalizedPrice, 5.49);
}

// Products are counted from 1 in the messages, and the id is used where it is known: a missing id
// gives "product 1", an unknown type names "a".
TEST(LocalStoreCatalogueTest, AFaultyCatalogueNamesTheProductAndTheMember)
{
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{products", "a JSON object with a \"products\" array"},
        {"no array", R"({"products": {}})", "a JSON object with a \"products\" array"},
        {"no id", R"({"products": [{"type": "consumable", "title": "T", "price": "$1"}]})", "product 1 needs \"id\""},
        {"no price", R"({"products": [{"id": "a", "type": "consumable", "title": "T"}]})", "needs \"price\""},
        {"unknown type", R"({"products": [{"id": "a", "type": "forever", "title": "T", "price": "$1"}]})",
            "\"a\" has the type \"forever\""},
        {"repeated id",
            R"({"products": [{"id": "a", "type": "consumable", "title": "T", "price": "$1"},
                              {"id": "a", "type": "consumable", "title": "U", "price": "$2"}]})",
            "product 2 repeats the id \"a\""},
        {"price amount as text",
            R"({"products": [{"id": "a", "type": "consumable", "title": "T", "price": "$1", "priceAmount": "1"}]})",
            "\"priceAmount\" of product \"a\""},
    };
    for (const Case& c : cases) {
        try {
            (void)LocalStore::ParseCatalogue(c.text);
            // Reached only when parsing did not throw. An exception of another type than the one
            // caught below would leave the test and fail it as well.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.name;
        }
    }
}

TEST_F(LocalStoreTest, InitializationAnswersAfterAMomentWithTheConfiguredProductsTheCatalogueKnows)
{
    store = std::make_unique<LocalStore>(world, LocalStore::ParseCatalogue(PackagedCatalogueText()));
    // The catalogue has pack_01 before coin_02, so the expected order can only come from the
    // registration. The unknown gold_bar is dropped and logged, and does not make the whole start
    // fail.
    store->Initialize(listener, Configuration({"coin_02", "gold_bar", "pack_01"}));
    RunFor(LocalStore::InitializationSeconds - 0.1F);
    EXPECT_THAT(events, IsEmpty()) << "not yet";
    RunFor(0.2F);
    ASSERT_THAT(events, ElementsAre("Initialized"));
    ASSERT_NE(listener->Extensions, nullptr);
    std::vector<std::string> ids;
    for (const Product& product : listener->Controller->Products().All()) {
        ids.push_back(product.Definition().Id);
    }
    EXPECT_THAT(ids, ElementsAre("coin_02", "pack_01")) << "in the order the game registered them";
    EXPECT_EQ(ProductOf("coin_02").Metadata().LocalizedPriceString, "$3.49");
    EXPECT_TRUE(log.Contains("no product \"gold_bar\""));
}

TEST_F(LocalStoreTest, InitializationFailsForTheChosenReasonOrWithoutAnyKnownProduct)
{
    // The first option is the reason for a failed initialization, the second the one for failed
    // purchases. The second start has no chosen reason and fails by itself, because its only
    // product is not in the catalogue.
    Start({"pack_01"}, {InitializationFailureReason::AppNotKnown, std::nullopt});
    Start({"gold_bar"});
    EXPECT_THAT(events, ElementsAre("InitializeFailed AppNotKnown", "InitializeFailed NoProductsAvailable"));
    EXPECT_EQ(listener->Controller, nullptr);
}

TEST_F(LocalStoreTest, BuyOnTheConfirmationHandsThePurchaseOverAndCancelFailsItAsCancelledByTheUser)
{
    Start();
    listener->Controller->InitiatePurchase(ProductOf("coin_01"));
    // One step is made before the panel and its hold on the input are checked.
    Frame();
    ASSERT_NE(store->Panel(), nullptr);
    EXPECT_TRUE(store->Panel()->ActiveInHierarchy());
    EXPECT_TRUE(input.Captured()) << "the confirmation takes all input";
    EXPECT_EQ(store->ProductLabel()->GetText(), "500 coins");
    EXPECT_EQ(store->PriceLabel()->GetText(), "$1.49");
    EXPECT_EQ(store->AwaitingConfirmation(), &ProductOf("coin_01"));
    Click(RectOf(store->BuyButton()));
    EXPECT_FALSE(store->Panel()->ActiveInHierarchy());
    EXPECT_FALSE(input.Captured());
    EXPECT_EQ(store->AwaitingConfirmation(), nullptr);
    // A completed purchase leaves a transaction id on the product, and ids made by this store
    // carry this mark.
    EXPECT_THAT(ProductOf("coin_01").TransactionId(), HasSubstr("local-"));

    listener->Controller->InitiatePurchase(ProductOf("pack_01"));
    Frame();
    Click(RectOf(store->CancelButton()));
    // The same product is asked for again straight after the cancellation, which shows that a
    // cancelled purchase leaves nothing pending. This time Escape does what the Cancel button did.
    listener->Controller->InitiatePurchase(ProductOf("pack_01"));
    Frame();
    PressKey(KeyCode::Escape);
    EXPECT_THAT(events,
        ElementsAre("Initialized", "ProcessPurchase coin_01", "PurchaseFailed pack_01 UserCancelled",
            "PurchaseFailed pack_01 UserCancelled"));
    EXPECT_FALSE(input.Captured());
}

TEST_F(LocalStoreTest, AChosenPurchaseFailureAnswersAtOnceWithoutAsking)
{
    Start({"coin_01"}, {std::nullopt, PurchaseFailureReason::PaymentDeclined});
    listener->Controller->InitiatePurchase(ProductOf("coin_01"));
    // No frame is stepped in between, so the failure must have been reported inside
    // InitiatePurchase.
    EXPECT_THAT(events, ElementsAre("Initialized", "PurchaseFailed coin_01 PaymentDeclined"));
    EXPECT_EQ(store->Panel(), nullptr) << "no confirmation was drawn";
}

TEST_F(LocalStoreTest, APurchaseWaitingForAnAnswerOrStillPendingBlocksAnotherOne)
{
    Start();
    // With this answer the confirmed purchase stays open, so the test can meet both kinds of
    // block: one still waiting for the player and one not yet confirmed by the game.
    listener->Answer = PurchaseProcessingResult::Pending;
    listener->Controller->InitiatePurchase(ProductOf("coin_01"));
    listener->Controller->InitiatePurchase(ProductOf("pack_01"));
    EXPECT_EQ(store->AwaitingConfirmation(), &ProductOf("coin_01")) << "the first one still waits";
    // Answers as the Buy button does, without a click. The listener returns Pending, so the next
    // attempt at coin_01 is refused even though the panel has been answered.
    ASSERT_TRUE(store->ConfirmPurchase());
    listener->Controller->InitiatePurchase(ProductOf("coin_01"));
    // Closes the open purchase, after which coin_01 can be asked for once more.
    listener->Controller->ConfirmPendingPurchase(ProductOf("coin_01"));
    listener->Controller->InitiatePurchase(ProductOf("coin_01"));
    EXPECT_EQ(store->AwaitingConfirmation(), &ProductOf("coin_01")) << "confirmed, it can be bought again";
    EXPECT_THAT(events,
        ElementsAre("Initialized", "PurchaseFailed pack_01 ExistingPurchasePending", "ProcessPurchase coin_01",
            "PurchaseFailed coin_01 ExistingPurchasePending"));
}

TEST_F(LocalStoreTest, NobodyIsCalledBackWhenTheListenerOrTheStoreIsGone)
{
    Start();
    // Held separately so that the controller outlives the store, as it would in a game that keeps
    // it.
    std::shared_ptr<IStoreController> controller = listener->Controller;
    Product& coins = ProductOf("coin_01");
    store.reset();
    // The product is still used after the store is gone, so it must live on with the controller.
    // The request is answered with a failure and not dropped.
    controller->InitiatePurchase(coins);
    EXPECT_THAT(events, ElementsAre("Initialized", "PurchaseFailed coin_01 PurchasingUnavailable"));

    events.clear();
    Start();
    listener->Controller->InitiatePurchase(ProductOf("coin_01"));
    // This was the last owner, so the listener is destroyed here: the store holds it only weakly.
    // The purchase is still open and now has nobody to report to.
    listener.reset();
    EXPECT_TRUE(store->ConfirmPurchase()) << "the panel closes";
    // An empty weak pointer stands for a listener that is gone before the start. The wait that
    // follows gives an answer time to arrive, and none may be recorded.
    store->Initialize(std::weak_ptr<IStoreListener>(), Configuration({"coin_01"}));
    RunFor(LocalStore::InitializationSeconds + 0.05F);
    EXPECT_THAT(events, ElementsAre("Initialized"));
}

} // namespace
} // namespace Engine
