/*
 * Follows a purchase from the local store through the payment layer to the player's coins, health
 * ceiling, revenue, save file and popups. Start builds a fresh game with its own data folder,
 * loads the player and replaces both popup openers with lambdas that write to one shared list. A
 * test then buys through Payments().Payments(), steps frames where the store or a button needs
 * time, and compares the player, the log and the list. The log and the list belong to the test
 * rather than to the game, so a test that starts the game in a loop clears the list between
 * rounds.
 */
#include "ServicesTestSupport.h"

#include "services/PaymentManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/Consumable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Game::Presentation::Managers {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class PaymentManagerTest : public ::testing::Test {
protected:
    // A loaded player, the store started, and the popups the screens would open written down.
    void Start(Engine::Settings settings = {}, bool waitForTheStore = true)
    {
        // The data folder is the process's: the old game lets go of it before the new one takes it.
        game.reset();
        // Without the reset, this assignment would build the new game first and destroy the old
        // one afterwards, and the old destructor's SetPersistentDataPath({}) would wipe the path
        // the new game had just set.
        game = std::make_unique<Testing::GameServices>(std::move(settings));
        game->LoadPlayer();
        // The entry joins the kind of popup and the product id, so one comparison with the list
        // checks which popup opened, for what, and in which order.
        Payments().SetPurchaseCompletePopupOpener(
            [this](const std::string& productId) { popups.push_back("complete " + productId); });
        Payments().SetPurchaseFailedPopupOpener(
            [this](const std::string& productId) { popups.push_back("failed " + productId); });
        if (waitForTheStore) {
            // The extra 0.05 seconds are three frames of 1/60, which carries the clock past the
            // store's start time whatever the rounding.
            game->RunFor(Engine::LocalStore::InitializationSeconds + 0.05F);
        }
    }

    [[nodiscard]] PaymentManager& Payments() const { return game->Context().PaymentManager(); }
    [[nodiscard]] Engine::LocalStore& Store() const { return game->presentation->Store(); }
    [[nodiscard]] Game::Model::Player::PlayerData& Player() const { return game->Player().GetPlayer(); }

    // Buys through the store's confirmation, as the player does.
    void Buy(const std::string& productId)
    {
        // True means only that the request was taken: a purchase that is cancelled or declined
        // later gets true here as well. A failed ASSERT leaves this helper but not the calling
        // test, so the messages carry the product id.
        ASSERT_TRUE(Payments().Payments().Buy(productId)) << productId;
        ASSERT_NE(Store().AwaitingConfirmation(), nullptr) << productId;
        // The tests check right after this without running a frame, so credit, save and popup must
        // all be done when it returns.
        ASSERT_TRUE(Store().ConfirmPurchase()) << productId;
    }

    // Reads the file back from disk instead of asking the model, so it proves what was written. If
    // there is no file the text is empty, and the parser throws, which fails the test.
    [[nodiscard]] nlohmann::json SavedPlayer() const
    {
        std::ifstream file(game->Player().PlayerDataJsonPath());
        std::ostringstream text;
        text << file.rdbuf();
        return nlohmann::json::parse(text.str());
    }

    Engine::LogCapture log;
    std::vector<std::string> popups;
    // Declared last and so destroyed first: the popup openers capture the fixture and write to
    // popups, which is still there while the game goes down.
    std::unique_ptr<Testing::GameServices> game;
};

TEST_F(PaymentManagerTest, EachProductCreditsThePlayerSavesAndOpensThePurchaseCompletePopup)
{
    // Coins and maxHealth are the change the purchase makes, while revenue and autoVideoAds are
    // the values afterwards, which works because each case begins with a new player.
    struct Case {
        const char* productId;
        int coins;
        float revenue;
        int maxHealth;
        bool autoVideoAds;
    };
    const std::vector<Case> cases = {
        {"pack_01", 0, 1.49F, 1, false},
        {"pack_02", 0, 3.49F, 0, true},
        {"pack_03", 500, 4.99F, 1, true},
        {"coin_01", 500, 1.49F, 0, false},
        {"coin_02", 15000, 3.49F, 0, false},
        {"coin_03", 50000, 5.49F, 0, false},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps the purchases apart: otherwise the ads flag from pack_02
        // would still be set when coin_01 expects false.
        Start();
        const int coins = Player().Coins();
        const int maxHealth = Player().MaxHitPoints();
        Buy(c.productId);
        EXPECT_EQ(Player().Coins() - coins, c.coins) << c.productId;
        EXPECT_FLOAT_EQ(Player().Revenue(), c.revenue) << c.productId;
        EXPECT_EQ(Player().MaxHitPoints() - maxHealth, c.maxHealth) << c.productId;
        EXPECT_EQ(Player().HasAutoVideoAds(), c.autoVideoAds) << c.productId;
        const nlohmann::json saved = SavedPlayer();
        EXPECT_EQ(saved["coins"], Player().Coins()) << c.productId << " is saved";
        EXPECT_FLOAT_EQ(saved["revenue"].get<float>(), c.revenue) << c.productId;
        EXPECT_THAT(popups, ElementsAre(std::string("complete ") + c.productId));
        // The log is not cleared between rounds, but the product id at the end ties the message to
        // this case.
        EXPECT_TRUE(log.Contains(
            std::string("[Game.Presentation.Managers.PaymentManager] Payment successful. Product id: ") + c.productId));
        popups.clear();
    }
}

TEST_F(PaymentManagerTest, TheHealthPackRaisesTheCeilingOnceButAddsItsRevenueEachTime)
{
    Start();
    const int maxHealth = Player().MaxHitPoints();
    Buy("pack_01");
    Buy("pack_01");
    // Two purchases raise the ceiling by 1, not 2, while the revenue below counts both: 1.49 +
    // 1.49 = 2.98.
    EXPECT_EQ(Player().MaxHitPoints(), maxHealth + 1);
    EXPECT_FLOAT_EQ(Player().Revenue(), 1.49F + 1.49F);
    EXPECT_THAT(popups, ElementsAre("complete pack_01", "complete pack_01"));
}

TEST_F(PaymentManagerTest, AnUnknownProductCreditsNothingButIsStillSavedAndConfirmed)
{
    Start();
    const int coins = Player().Coins();
    // Calls the success handler directly, because Buy refuses an id that the store does not know
    // and would never get this far.
    Payments().OnPaymentSucceeded("gold_bar");
    EXPECT_TRUE(log.Contains("Unknown pack gold_bar"));
    EXPECT_EQ(Player().Coins(), coins);
    EXPECT_FLOAT_EQ(Player().Revenue(), 0.0F);
    // A new data folder has no player file until something saves, so its mere existence shows that
    // the save ran.
    EXPECT_TRUE(std::filesystem::exists(game->Player().PlayerDataJsonPath())) << "saved";
    EXPECT_THAT(popups, ElementsAre("complete gold_bar"));
}

TEST_F(PaymentManagerTest, AFailedPurchaseLogsItsReasonOpensTheFailedPopupAndChangesNothing)
{
    struct Case {
        const char* name;
        // With no value the store declines nothing and the test cancels by hand; with a value the
        // store itself fails the purchase for that reason.
        std::optional<Engine::PurchaseFailureReason> setting;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cancelled on the confirmation", std::nullopt, "UserCancelled"},
        {"declined by the store", Engine::PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    };
    for (const Case& c : cases) {
        log.Clear();
        Engine::Settings settings;
        settings.StorePurchaseFailure = c.setting;
        Start(settings);
        const int coins = Player().Coins();
        EXPECT_TRUE(Payments().Payments().Buy("coin_02")) << c.name;
        // A decline needs neither a button nor a frame: its log line and popup are checked
        // straight after Buy returns.
        if (!c.setting) {
            // The player presses Cancel.
            Engine::Button* cancel = Store().CancelButton();
            ASSERT_NE(cancel, nullptr);
            game->Frame();
            cancel->Press();
        }
        // The two spaces before "reason" belong to the expected message, which must match to the
        // letter.
        EXPECT_TRUE(log.Contains(std::string("[Game.Presentation.Managers.PaymentManager] Payment failed, product id: "
                                             "coin_02  reason: ")
            + c.reason))
            << c.name;
        EXPECT_THAT(popups, ElementsAre("failed coin_02")) << c.name;
        EXPECT_EQ(Player().Coins(), coins) << c.name;
        EXPECT_FALSE(std::filesystem::exists(game->Player().PlayerDataJsonPath())) << c.name << ": nothing saved";
        popups.clear();
    }
}

TEST_F(PaymentManagerTest, BuyingBeforeTheStoreHasStartedIsRefusedAndToldToThePlayer)
{
    // Skips the wait, so no frame has run and the store is still starting when Buy is called.
    Start({}, false);
    EXPECT_FALSE(Payments().Payments().IsInitialized());
    EXPECT_FALSE(Payments().Payments().Buy("coin_01"));
    EXPECT_TRUE(log.Contains("[Corvane.SimplePayments.SimplePayments] Buy FAILED: the store is not initialized yet, "
                             "product id: coin_01"));
    EXPECT_THAT(popups, ElementsAre("failed coin_01"));

    // The same game now runs until the store is up, to show that the refused purchase does not
    // come back as a confirmation or as coins.
    game->RunFor(Engine::LocalStore::InitializationSeconds + 0.05F);
    EXPECT_TRUE(log.Contains("[Game.Presentation.Managers.PaymentManager] Payments initialization successful."));
    EXPECT_EQ(Store().AwaitingConfirmation(), nullptr) << "nothing was kept for later";
    EXPECT_EQ(Player().Coins(), 0);
}

TEST_F(PaymentManagerTest, AStoreThatCannotStartLeavesNothingToBuy)
{
    Engine::Settings settings;
    settings.StoreInitializationFailure = Engine::InitializationFailureReason::PurchasingUnavailable;
    // Start still waits out the start time here, so the failure has been reported before the
    // checks begin.
    Start(settings);
    EXPECT_TRUE(log.Contains(
        "[Game.Presentation.Managers.PaymentManager] Payments initialization failed: PurchasingUnavailable"));
    EXPECT_FALSE(Payments().Payments().Buy("coin_01"));
    // This wording differs from the "not initialized yet" refusal: here the start has ended in
    // failure, and waiting longer would not help.
    EXPECT_TRUE(log.Contains("Buy FAILED: the store could not be initialized, product id: coin_01"));
    EXPECT_THAT(popups, ElementsAre("failed coin_01"));
}

TEST_F(PaymentManagerTest, AnIdTheStoreDoesNotKnowIsRefusedWithoutAPopup)
{
    Start();
    EXPECT_FALSE(Payments().Payments().Buy("gold_bar"));
    EXPECT_TRUE(
        log.Contains("[Corvane.SimplePayments.SimplePayments] Buy FAILED: Not found product with id: gold_bar"));
    // Unlike the refusals by a store that is not ready, this one leaves only a log line.
    EXPECT_THAT(popups, IsEmpty());
}

TEST_F(PaymentManagerTest, PriceTextsComeFromTheStoreAndAnErrorIsSpelledOut)
{
    Start({}, false);
    EXPECT_EQ(Payments().Payments().GetPriceText("coin_01"), "error") << "not started yet";
    game->RunFor(Engine::LocalStore::InitializationSeconds + 0.05F);
    EXPECT_EQ(Payments().Payments().GetPriceText("pack_03"), "$4.99");
    // The list of errors below must match exactly, so whatever the early price query logged has to
    // go first.
    log.Clear();
    EXPECT_EQ(Payments().Payments().GetPriceText("gold_bar"), "error");
    EXPECT_THAT(log.Messages(Engine::LogType::Error),
        ElementsAre("[Corvane.SimplePayments.SimplePayments] Cannot get price for shop offer. ProductId = gold_bar",
            "[Corvane.SimplePayments.SimplePayments] The store has no product with id gold_bar"));
}

TEST_F(PaymentManagerTest, ACoinPackBoughtByClickingBuyReachesThePlayerFile)
{
    Start();
    ASSERT_TRUE(Payments().Payments().Buy("coin_01"));
    game->Frame();
    Engine::Button* buy = Store().BuyButton();
    ASSERT_NE(buy, nullptr);
    // Brings the layout up to date before the corners are read, so that the click lands where the
    // button really is.
    Engine::Canvas::ForceUpdateCanvases(game->world);
    const auto corners = buy->GetGameObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are taken as opposite ends of a diagonal, so their average is the button's
    // centre.
    const Engine::Vector2 middle{(corners[0].x + corners[2].x) / 2.0F, (corners[0].y + corners[2].y) / 2.0F};
    game->input.InjectMouseMove(middle);
    // Press and release each get a frame of their own, so the input sees the button held before it
    // sees it let go.
    game->input.InjectMouseButtonDown(0, middle);
    game->Frame();
    game->input.InjectMouseButtonUp(0, middle);
    game->Frame();
    EXPECT_EQ(SavedPlayer()["coins"], 500);
    EXPECT_THAT(popups, ElementsAre("complete coin_01"));
}

} // namespace
} // namespace Game::Presentation::Managers
