/*
 * Runs the skin shop inside a started game scene and checks card texts, button states, the coin
 * balance, the worn skin and the saved player file after purchases and level starts. The main
 * fixture starts the game on a replaced skin table and waits for the store; its helpers open the
 * shop through the main screen and read a card back through its toggle component. Tests alter the
 * player model directly or press buttons, then compare what the shop shows with what the model
 * holds. A smaller fixture leaves starting the game to its test, so the shop can be seen before
 * the store has answered.
 */
#include "support/GameSceneFixture.h"

#include "screens/MainScreen.h"
#include "screens/PurchaseResultScreen.h"
#include "screens/ShopScreen.h"
#include "screens/SkinButtonToggle.h"
#include "screens/TopMenu.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/services/LocalStore.h"
#include "engine/ui/Image.h"
#include "gameplay/SwapSkin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

using Testing::GameSceneFixture;
using ::testing::HasSubstr;

// The session's tables with the shop's four skins at prices of the test's own.
std::map<std::string, std::string> ShopTables()
{
    auto tables = Testing::SessionTables();
    // Assigning by key replaces the whole skin table and leaves the session's other tables as they
    // were. The tests repeat these prices as literals, so a change here has to be carried through
    // to them: 3000 coins less 2500 for shrimp gives the 500 that the buying test expects.
    tables["skin"] =
        R"([{"code":"nigiri","coins":0},{"code":"california","coins":500},{"code":"sashimi","coins":1200},)"
        R"({"code":"shrimp","coins":2500},{"code":"uramaki","coins":4000}])";
    return tables;
}

class ShopScreenTest : public ::testing::Test {
protected:
    // The default argument lets TEST_F construct the fixture without arguments. The wait in the
    // body is a little longer than the store's half second, so every test on this fixture begins
    // with the store's answer already in.
    explicit ShopScreenTest(Engine::Settings settings = {}) : game(ShopTables(), std::move(settings))
    {
        game.Start();
        // The store answers its initialisation after half a second.
        game.RunFor(0.6F);
    }

    // Opens the shop with the main screen's button, as the player does.
    ShopScreen& OpenShop()
    {
        game.Press(game.Popups().Get<MainScreen>().ShopButton);
        return Shop();
    }
    [[nodiscard]] ShopScreen& Shop() const { return game.Popups().Get<ShopScreen>(); }
    [[nodiscard]] SkinButtonToggle& Toggle(const Engine::Ref<Engine::Button>& button) const
    {
        // The component is dereferenced without a check, so this may be used on skin card buttons
        // but not on others such as CloseButton, unless they carry a SkinButtonToggle as well.
        return *button->GetGameObject().GetComponent<SkinButtonToggle>();
    }
    // What the button shows: its price, or "Select" / "Deselect".
    [[nodiscard]] std::string Shows(const Engine::Ref<Engine::Button>& button) const
    {
        const SkinButtonToggle& toggle = Toggle(button);
        // The price look needs both the number and the coin icon to be switched on; a number
        // without its icon does not count as a price.
        const bool price = toggle.Price->GetGameObject().ActiveSelf() && toggle.Coins->GetGameObject().ActiveSelf();
        const bool caption = toggle.Toggle->GetGameObject().ActiveSelf();
        // The two looks exclude each other. When both or neither are on, the marker text is
        // returned, which equals no price and no caption, so a comparison in a test fails and
        // prints the reason.
        if (price == caption) {
            return "<both or neither look>";
        }
        return price ? toggle.Price->GetText() : toggle.Toggle->GetText();
    }
    [[nodiscard]] std::string Worn() const { return game.Model().GetPlayer().CurrentSkin().Code(); }

    GameSceneFixture game;
};

TEST_F(ShopScreenTest, ASkinForSaleShowsItsCataloguePriceAndCanBeBoughtOnlyWithEnoughCoins)
{
    struct Case {
        std::int32_t coins;
        bool california;
        bool sashimi;
        bool shrimp;
        bool uramaki;
    };
    ShopScreen& shop = OpenShop();
    ASSERT_TRUE(game.IsOpen<ShopScreen>());
    EXPECT_TRUE(game.log.Contains("MainScreen OnShopButtonClicked"));
    EXPECT_EQ(Shows(shop.CaliforniaButton), "500");
    EXPECT_EQ(Shows(shop.SashimiButton), "1200");
    EXPECT_EQ(Shows(shop.ShrimpButton), "2500");
    EXPECT_EQ(Shows(shop.UramakiButton), "4000");
    std::int32_t had = 0;
    // The balances sit on the edges of the prices: 499 is one coin short of California and 500 is
    // exactly enough, just as 2500 and 4000 are exactly the prices of shrimp and uramaki. A price
    // equal to the balance must therefore count as affordable.
    for (const Case& c : {Case{0, false, false, false, false}, Case{499, false, false, false, false},
             Case{500, true, false, false, false}, Case{2500, true, true, true, false},
             Case{4000, true, true, true, true}}) {
        // AddCoins takes a difference, so the loop adds 0, 499, 1, 2000 and 1500 to reach the
        // balances in the table. This relies on a new player starting with no coins.
        game.Model().AddCoins(c.coins - had);
        had = c.coins;
        // The coins went straight into the model and not through the shop, so the cards are
        // refreshed by hand before their state is read.
        shop.UpdateSkinTab();
        EXPECT_EQ(shop.CaliforniaButton->Interactable(), c.california) << c.coins << " coins";
        EXPECT_EQ(shop.SashimiButton->Interactable(), c.sashimi) << c.coins << " coins";
        EXPECT_EQ(shop.ShrimpButton->Interactable(), c.shrimp) << c.coins << " coins";
        EXPECT_EQ(shop.UramakiButton->Interactable(), c.uramaki) << c.coins << " coins";
    }
    EXPECT_TRUE(game.log.Contains("ShowButton not bought: shrimp"));
}

// Buying and wearing are two separate presses of the same button. The first takes 2500 from 3000,
// adds the skin and turns the caption to "Select" while nigiri stays on; the second puts shrimp on
// and costs nothing, although the 500 coins left are far below its price.
TEST_F(ShopScreenTest, BuyingShrimpTakesItsPriceSavesAndLeavesTheWornSkinAsItWas)
{
    game.Model().AddCoins(3000);
    ShopScreen& shop = OpenShop();
    game.Press(shop.ShrimpButton);
    EXPECT_EQ(game.Model().Coins(), 500);
    EXPECT_EQ(Shows(shop.ShrimpButton), "Select");
    EXPECT_EQ(Worn(), "nigiri");
    EXPECT_EQ(GameSceneFixture::TextOf(shop.TopMenu->coins), "500") << "the shop's header";
    EXPECT_EQ(GameSceneFixture::TextOf(game.Popups().Get<MainScreen>().CoinsCount), "500")
        << "and the main screen under it";
    // The player file is read right after the press, so the purchase has to be written out as part
    // of buying and not at some later save.
    EXPECT_THAT(game.PlayerFile(), HasSubstr(R"("coins":500)"));
    EXPECT_THAT(game.PlayerFile(), HasSubstr(R"("shrimp")"));
    EXPECT_TRUE(game.log.Contains("BuyOrSelectSkin: shrimp added"));
    game.Press(shop.ShrimpButton);
    EXPECT_EQ(Worn(), "shrimp") << "the 500 coins left do not keep the bought skin from going on";
    EXPECT_TRUE(shop.CaliforniaButton->Interactable()) << "the 500 coins left still buy California";
    EXPECT_FALSE(shop.SashimiButton->Interactable()) << "but not Sashimi";
}

TEST_F(ShopScreenTest, AnOwnedSkinGoesOnAndComesOffAndTheDefaultSkinStaysOn)
{
    game.Model().GetPlayer().AddSkin("sashimi");
    ShopScreen& shop = OpenShop();
    EXPECT_EQ(Shows(shop.SashimiButton), "Select");
    struct Step {
        const char* code;
        const char* worn;
        const char* sashimiShows;
    };
    // The steps build on each other, so their order matters. Sashimi goes on, a second press takes
    // it off and nigiri returns, pressing nigiri while it is worn changes nothing, and the last
    // step leaves sashimi on for the check of the unknown code below.
    for (const Step& s : {Step{"sashimi", "sashimi", "Deselect"}, Step{"sashimi", "nigiri", "Select"},
             Step{"nigiri", "nigiri", "Select"}, Step{"sashimi", "sashimi", "Deselect"}}) {
        // The method is called directly because nigiri has no card in the shop to press.
        shop.BuyOrSelectSkin(s.code);
        EXPECT_EQ(Worn(), s.worn) << "after pressing " << s.code;
        EXPECT_EQ(Shows(shop.SashimiButton), s.sashimiShows) << "after pressing " << s.code;
    }
    EXPECT_TRUE(game.log.Contains("BuyOrSelectSkin: nigiri selected"));
    EXPECT_TRUE(game.log.Contains("ShowButton selected: sashimi"));
    EXPECT_TRUE(game.log.Contains("set selected"));

    const std::int32_t coins = game.Model().Coins();
    // A code that is absent from the skin table must be logged and otherwise ignored: the balance
    // and the worn skin are compared with their values from before the call.
    shop.BuyOrSelectSkin("salmon");
    EXPECT_TRUE(game.log.Contains("BuyOrSelectSkin: unknown skin code: salmon"));
    EXPECT_EQ(game.Model().Coins(), coins);
    EXPECT_EQ(Worn(), "sashimi");
}

// "Deselect" takes the worn skin off, "Select" puts one on: the two must not read alike.
TEST_F(ShopScreenTest, TheWornSkinsCardStandsApartFromTheOwnedOnes)
{
    struct Look {
        Engine::Color face;
        Engine::Color caption;
        bool operator==(const Look&) const = default;
    };
    // Takes a snapshot by value, so the looks kept in worn and owned stay as they were while later
    // calls recolour the cards.
    const auto lookOf = [this](const Engine::Ref<Engine::Button>& button) {
        return Look{button->TargetGraphic()->GetColor(), Toggle(button).Toggle->GetColor()};
    };
    // Far apart: the three channels differ by more than a third in sum.
    const auto apart = [](const Engine::Color& a, const Engine::Color& b) {
        // Alpha is left out of the sum. Two channels that differ by 0.2 give 0.4 and count as
        // apart, while three that differ by 0.1 give 0.3 and do not.
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.33F;
    };
    game.Model().GetPlayer().AddSkin("sashimi");
    game.Model().GetPlayer().AddSkin("shrimp");
    ShopScreen& shop = OpenShop();
    shop.BuyOrSelectSkin("shrimp");
    // Both captions are asserted first, so that the colours compared below really belong to one
    // worn and one owned skin.
    ASSERT_EQ(Shows(shop.ShrimpButton), "Deselect");
    ASSERT_EQ(Shows(shop.SashimiButton), "Select");
    const Look worn = lookOf(shop.ShrimpButton);
    const Look owned = lookOf(shop.SashimiButton);
    EXPECT_TRUE(apart(worn.face, owned.face)) << "the worn card";
    EXPECT_TRUE(apart(worn.caption, owned.caption)) << "Deselect beside Select";
    EXPECT_EQ(lookOf(shop.CaliforniaButton).face, owned.face) << "only the worn card changes colour";

    shop.BuyOrSelectSkin("sashimi");
    EXPECT_EQ(lookOf(shop.SashimiButton), worn) << "the look goes with the skin put on";
    EXPECT_EQ(lookOf(shop.ShrimpButton), owned);
    shop.BuyOrSelectSkin("sashimi");
    EXPECT_EQ(lookOf(shop.SashimiButton), owned) << "taken off, the default skin has no card to stand out";
}

TEST_F(ShopScreenTest, TheWornSkinDressesTheRunnerAtTheNextLevelDeathIncluded)
{
    game.Model().AddCoins(2500);
    ShopScreen& shop = OpenShop();
    // The balance is exactly shrimp's price, so the first call buys the skin and the second puts
    // it on.
    shop.BuyOrSelectSkin("shrimp");
    shop.BuyOrSelectSkin("shrimp");
    ASSERT_EQ(Worn(), "shrimp");
    const SwapSkin* swap = game.world.FindObjectOfType<SwapSkin>(true);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->SkinIndex(), 0) << "nothing changes before a level starts";
    game.Press(shop.CloseButton);
    game.RunFor(1.0F);
    EXPECT_FALSE(shop.GetGameObject().ActiveSelf()) << "the close animation hides the shop";
    game.Manager().StartGame();
    game.Frame();
    // The index is picked up at the level start, within one frame of StartGame; until then the
    // runner keeps the index it had.
    EXPECT_EQ(swap->SkinIndex(), game.Model().GetCurrentSkinIndex());
    const auto& overrides = *swap->OverrideController();
    // A matching index does not prove that the clips were exchanged, so the walk, jump and die
    // clips are looked up one by one. A missing replacement stops the test before its name is
    // read.
    for (const std::string_view clip : {SwapSkin::WalkClipName, SwapSkin::JumpClipName, SwapSkin::DieClipName}) {
        const auto replacement = overrides[clip];
        ASSERT_NE(replacement, nullptr) << clip;
        EXPECT_THAT(replacement->Name(), HasSubstr("_shrimp")) << clip;
    }
}

TEST_F(ShopScreenTest, PacksShowTheStoresPricesAndAPurchaseEndsInItsPopup)
{
    ShopScreen& shop = OpenShop();
    ASSERT_EQ(shop.Packs.size(), 6U);
    EXPECT_EQ(shop.Packs[0].ProductId, "pack_01");
    EXPECT_EQ(GameSceneFixture::TextOf(shop.Packs[0].PriceText), "$1.49");
    EXPECT_EQ(GameSceneFixture::TextOf(shop.Packs[5].PriceText), "$5.49");

    // The pack is found by product id, so its place in the list may change. The iterator is used
    // again for the second purchase, which relies on the shop keeping its pack list in place while
    // popups open and close.
    const auto coin02 = std::find_if(shop.Packs.begin(), shop.Packs.end(),
        [](const ShopScreen::PackOffer& pack) { return pack.ProductId == "coin_02"; });
    ASSERT_NE(coin02, shop.Packs.end());
    game.Press(coin02->Button);
    EXPECT_TRUE(game.log.Contains("Buy pack with coin_02"));
    Engine::LocalStore& store = game.presentation->Store();
    ASSERT_NE(store.AwaitingConfirmation(), nullptr) << "the store asks the player first";
    EXPECT_EQ(game.Model().Coins(), 0);
    // California is asserted to be out of reach first, so that its enabled button after the
    // purchase proves that the open shop refreshed itself without a call to UpdateSkinTab.
    ASSERT_FALSE(shop.CaliforniaButton->Interactable());
    ASSERT_TRUE(store.ConfirmPurchase());
    // Confirming is not enough for the test to read the result: one frame is run before the coins,
    // the header and the popup are checked.
    game.Frame();
    EXPECT_EQ(game.Model().Coins(), 15000);
    EXPECT_EQ(GameSceneFixture::TextOf(shop.TopMenu->coins), "15000") << "the open shop shows the new coins";
    EXPECT_TRUE(shop.CaliforniaButton->Interactable()) << "and what they buy";
    EXPECT_THAT(game.PlayerFile(), HasSubstr(R"("coins":15000)"));
    ASSERT_TRUE(game.IsOpen<PurchaseCompleteScreen>());
    EXPECT_TRUE(game.log.Contains("PurchaseCompleteScreen OnOpenPopup popup coin_02"));
    game.Press(game.Popups().Get<PurchaseCompleteScreen>().CloseButton);
    game.RunFor(1.0F);
    EXPECT_FALSE(game.IsOpen<PurchaseCompleteScreen>());
    EXPECT_TRUE(game.IsOpen<ShopScreen>()) << "back in the shop";

    // The second attempt takes the other way out. Cancelling opens the failed popup with the same
    // product id, and the balance stays at the 15000 from the first purchase.
    game.Press(coin02->Button);
    ASSERT_TRUE(store.CancelPurchase());
    game.Frame();
    EXPECT_TRUE(game.IsOpen<PurchaseFailedScreen>());
    EXPECT_TRUE(game.log.Contains("PurchaseFailedScreen OnOpenPopup popup coin_02"));
    EXPECT_THAT(game.log.Messages(), ::testing::Contains(HasSubstr("reason: UserCancelled")));
    EXPECT_EQ(game.Model().Coins(), 15000);
}

// Unlike the fixture above, this one neither starts the game nor waits, because the wait would
// carry the test past the moment it looks at.
class ShopBeforeTheStoreTest : public ::testing::Test {
protected:
    GameSceneFixture game{ShopTables()};
};

TEST_F(ShopBeforeTheStoreTest, PricesWaitForTheStoreAndABuyBeforeItOpensTheFailedPopup)
{
    game.Start();
    // The shop is opened through the popups and initialised by hand, with no time run in between,
    // so the store has not answered yet when the price text is read.
    ShopScreen& shop = game.Popups().Open<ShopScreen>();
    shop.Init();
    EXPECT_EQ(GameSceneFixture::TextOf(shop.Packs[3].PriceText), ShopScreen::PricePending);
    game.Press(shop.Packs[3].Button);
    EXPECT_TRUE(game.IsOpen<PurchaseFailedScreen>()) << "nothing is kept for later";
    EXPECT_EQ(game.presentation->Store().AwaitingConfirmation(), nullptr);
    // Once the store's half second has passed, the pending text must give way to the real price in
    // the shop that is already open, without another Init call.
    game.RunFor(0.6F);
    EXPECT_EQ(GameSceneFixture::TextOf(shop.Packs[3].PriceText), "$1.49") << "the open shop shows the prices";
    EXPECT_THAT(game.log.Messages(), ::testing::Not(::testing::Contains(HasSubstr("Cannot get price"))));
}

} // namespace
