/*
 * Tests the player's state from two sides: the rules that hold while a game runs, such as limits
 * on health, money and consumables, and the JSON text it is stored as. A player comes from
 * CreateNew or from LoadFromJson, both of which need the definitions, since skins are checked
 * against the catalogue. Tests then change it and compare single values or its whole text. Hit
 * points, revivals and the running score are not carried through the file, so a player that is
 * read back starts fresh in those.
 */
#include "player/PlayerData.h"

#include "definitions/TestDefinitions.h"
#include "support/AllocationCount.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using Game::Model::Player::PlayerData;
using testing::HasSubstr;

// Lists the codes in the order in which Skins() iterates, so comparing the result checks the order
// too. The lists expected here begin with the default skin.
std::vector<std::string> OwnedSkins(const PlayerData& player)
{
    std::vector<std::string> codes;
    for (const auto& [code, skin] : player.Skins()) {
        codes.push_back(code);
    }
    return codes;
}

TEST(PlayerData, NewPlayerOwnsAndWearsTheDefaultSkinWithFullHealth)
{
    const auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(3), "Wasabi12");
    EXPECT_EQ(player.PlayerName(), "Wasabi12");
    EXPECT_EQ(OwnedSkins(player), std::vector<std::string>{"nigiri"});
    EXPECT_EQ(player.CurrentSkin().Code(), "nigiri");
    EXPECT_EQ(player.CurrentHitPoints(), 3);
    EXPECT_EQ(player.MaxHitPoints(), 3);
    EXPECT_EQ(player.Level(), 0);
    EXPECT_EQ(player.Coins(), 0);
    EXPECT_EQ(player.Gems(), 0);
    EXPECT_EQ(player.HighScore(), 0);
    EXPECT_TRUE(player.Music());
    EXPECT_TRUE(player.Sound());
    EXPECT_EQ(player.RemainingVideoAdsRevivals(), 2);
    EXPECT_EQ(player.DeviceId().size(), 36U);
}

TEST(PlayerData, DefaultSkinMissingFromTheCatalogueIsRefused)
{
    // The second argument names a default skin that the catalogue lacks. Creating and reading must
    // refuse it with the same message, the latter even when the text mentions no skin.
    const auto definitions = TestSupport::MakeDefinitions(3, "tuna");
    const std::string message = "wrong default skin (missing in skin list): tuna";
    try {
        (void)PlayerData::CreateNew(definitions, "x");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), message);
    }
    try {
        (void)PlayerData::LoadFromJson(definitions, "{}");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), message);
    }
}

TEST(PlayerData, PlusHpRaisesTheMaximumOnceAndAgainAfterReading)
{
    auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(3), "p");
    // Health goes from 3 to 2 first. The first plus_pp then raises the maximum to 4 and health to
    // 3; the second only raises the count to 2.
    player.RemoveHitPoints(1);
    player.AddConsumable("plus_pp", 1);
    player.AddConsumable("plus_pp", 1);
    EXPECT_EQ(player.MaxHitPoints(), 4);
    EXPECT_EQ(player.CurrentHitPoints(), 3);
    EXPECT_EQ(player.Consumables().at("plus_pp").Count(), 2);

    // The raised maximum follows from the stored consumable, and a count of 2 still adds just one.
    // Health is 4 and not 3, because reading starts with full health.
    const auto read = PlayerData::LoadFromJson(TestSupport::MakeDefinitions(3), player.ToJson());
    EXPECT_EQ(read.MaxHitPoints(), 4);
    EXPECT_EQ(read.CurrentHitPoints(), 4);
    EXPECT_EQ(read.Consumables().at("plus_pp").Count(), 2);
}

TEST(PlayerData, AKindOfConsumableHeldForTheFirstTimeAsksNothingOfTheHeap)
{
    if (!Testing::AllocationsCounted()) {
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";
    }
    // Shields and magnets are picked up mid-level; the model keeps its player moved in from the reader.
    PlayerData player = PlayerData::CreateNew(TestSupport::MakeDefinitions(3), "p");
    // Taken after the player is built, so that only allocations made by the four additions count.
    // A container that grows on a new kind would make the difference larger than 0.
    const std::uint64_t before = Testing::AllocationCount();
    for (const char* code : {"S", "CM", "plus_pp", "auto_video_ads"}) {
        player.AddConsumable(code, 1);
    }
    EXPECT_EQ(Testing::AllocationCount() - before, 0U);
    // Makes sure that the additions took effect, as doing nothing would not allocate either.
    EXPECT_TRUE(player.CanUseConsumable("CM"));
}

TEST(PlayerData, HealthStaysBetweenZeroAndMaximum)
{
    auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(3), "p");
    player.AddHitPoint(5);
    EXPECT_EQ(player.CurrentHitPoints(), 3);
    player.RemoveHitPoints(10);
    EXPECT_EQ(player.CurrentHitPoints(), 0);
    EXPECT_TRUE(player.IsDead());
    // Negative amounts are accepted and stay within the same limits: adding -4 at 0 leaves 0, and
    // removing -2 afterwards gives 2.
    player.AddHitPoint(-4);
    EXPECT_EQ(player.CurrentHitPoints(), 0);
    player.RemoveHitPoints(-2);
    EXPECT_EQ(player.CurrentHitPoints(), 2);
    // Health is 2 here, so adding this amount in 32 bits before limiting it would overflow. The
    // result has to be the maximum, 3.
    player.AddHitPoint(2147483647);
    EXPECT_EQ(player.CurrentHitPoints(), 3);
    player.ResetHitPoints();
    EXPECT_FALSE(player.IsDead());
}

TEST(PlayerData, ConsumablesAndAutoVideoAds)
{
    auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(), "p");
    EXPECT_FALSE(player.HasAutoVideoAds());
    player.AddConsumable("auto_video_ads", 1);
    EXPECT_TRUE(player.HasAutoVideoAds());
    player.UseConsumable("auto_video_ads");
    EXPECT_FALSE(player.HasAutoVideoAds());
    // Asking about a kind the player does not hold gives false; only using it raises an error.
    EXPECT_FALSE(player.CanUseConsumable("S"));
}

TEST(PlayerData, SpendingExactlyTheBalanceSucceeds)
{
    auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(), "p");
    player.AddCoins(40);
    player.AddGems(2);
    // The limit includes the whole balance: 40 of 40 may be spent, while 41 is refused in the
    // misuse test below.
    EXPECT_TRUE(player.HasCoins(40));
    player.SpendCoins(40);
    player.SpendGems(2);
    EXPECT_EQ(player.Coins(), 0);
    EXPECT_EQ(player.Gems(), 0);
}

TEST(PlayerData, MisuseRaisesItsMessageAndChangesNothing)
{
    struct Case {
        const char* message;
        std::function<void(PlayerData&)> misuse;
    };
    const Case cases[] = {
        {"lack of coins. need 41 have 40", [](PlayerData& p) { p.SpendCoins(41); }},
        {"lack of gems. need 3 have 2", [](PlayerData& p) { p.SpendGems(3); }},
        {"lack of consumable CM", [](PlayerData& p) { p.UseConsumable("CM"); }},
        {"lack of consumable S", [](PlayerData& p) { p.UseConsumable("S"); }},
        {"you don't have this skin shrimp", [](PlayerData& p) { p.SelectSkin("shrimp"); }},
        {"you don't have more video ads revivals", [](PlayerData& p) { p.UseVideoAdsRevivals(); }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh player, so a misuse that did change something cannot affect the
        // next case.
        auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(), "p");
        player.AddCoins(40);
        player.AddGems(2);
        // Adds the kind with a count of 0. S is thus given with nothing to use while CM was not
        // added at all, and both must fail with the same wording.
        player.AddConsumable("S", 0);
        // A new player has two revivals. These two calls use them up, so the one in the last case
        // is the first too many.
        player.UseVideoAdsRevivals();
        player.UseVideoAdsRevivals();
        // The two texts complement each other: ToString has the hit points and the real level,
        // ToJson the video count and the revenue.
        const std::string before = player.ToString() + player.ToJson();
        try {
            c.misuse(player);
            // Unlike FAIL(), this lets the remaining cases run.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_EQ(player.ToString() + player.ToJson(), before) << c.message;
    }
    Game::Model::Player::Consumable empty("CM");
    // A consumable built on its own starts with nothing to use, so its first use already fails.
    EXPECT_THROW(empty.Use(), std::logic_error);
}

TEST(PlayerData, CountsStopAtTheEndsOfTheirRangeInsteadOfWrapping)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        const char* file;
        std::function<void(PlayerData&)> change;
        std::function<std::int32_t(const PlayerData&)> read;
        std::int32_t expected;
    };
    const auto coins = [](const PlayerData& p) { return p.Coins(); };
    const auto shields = [](const PlayerData& p) { return p.Consumables().at("S").Count(); };
    // Each case reads a player close to a limit and then steps over it. Spending -1000 coins from
    // 2147483000 would give 2147484000, above the largest 32-bit value, so the balance stops at
    // 2147483647. Spending the least value is harder still, as its negation does not fit in 32
    // bits either.
    const Case cases[] = {
        {"the tester's consumables", R"({"consumables":[{"code":"S","count":2147483647},{"code":"S","count":1}]})",
            [](PlayerData&) {}, shields, max},
        {"a shield picked up on top", R"({"consumables":[{"code":"S","count":2147483647}]})",
            [](PlayerData& p) { p.AddConsumable("S", 1); }, shields, max},
        {"coins", R"({"coins":2147483647})", [](PlayerData& p) { p.AddCoins(1); }, coins, max},
        {"coins taken below the least", R"({"coins":-2147483648})", [](PlayerData& p) { p.AddCoins(-5); }, coins, min},
        {"a negative price", R"({"coins":2147483000})", [](PlayerData& p) { p.SpendCoins(-1000); }, coins, max},
        {"gems", R"({"gems":2147483640})", [](PlayerData& p) { p.AddGems(100); },
            [](const PlayerData& p) { return p.Gems(); }, max},
        {"a negative gem price", R"({"gems":2147483640})", [](PlayerData& p) { p.SpendGems(min); },
            [](const PlayerData& p) { return p.Gems(); }, max},
        {"score", R"({"currentScore":2147483600})", [](PlayerData& p) { p.AddScore(1000); },
            [](const PlayerData& p) { return p.CurrentScore(); }, max},
        {"level", R"({"level":2147483647})", [](PlayerData& p) { p.IncLevel(); },
            [](const PlayerData& p) { return p.Level(); }, max},
        {"videos watched", R"({"videoWatchCount":2147483647})", [](PlayerData& p) { p.IncVideoWatchCount(); },
            [](const PlayerData& p) { return p.VideoWatchCount(); }, max},
    };
    for (const Case& c : cases) {
        auto player = PlayerData::LoadFromJson(TestSupport::MakeDefinitions(), c.file);
        // The first case changes nothing here: its code is listed twice in the text, so the limit
        // must already hold while reading, and the second entry must not replace the first.
        c.change(player);
        EXPECT_EQ(c.read(player), c.expected) << c.name;
    }
}

TEST(PlayerData, RevivalsAreCountedAndReset)
{
    auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(), "p");
    player.UseVideoAdsRevivals();
    // One of two is used, so one is left; the next use brings it to 0, and the reset back to 2.
    EXPECT_TRUE(player.HasVideoAdsRevivals());
    player.UseVideoAdsRevivals();
    EXPECT_FALSE(player.HasVideoAdsRevivals());
    player.ResetVideoAdsRevivals();
    EXPECT_EQ(player.RemainingVideoAdsRevivals(), 2);
}

TEST(PlayerFile, ExactJsonForm)
{
    auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(), "Wasabi4711");
    player.HighScore(120);
    player.AddScore(30);
    player.IncLevel();
    player.IncLevel();
    player.AddCoins(7);
    player.AddGems(1);
    player.AddSkin("shrimp");
    player.SelectSkin("shrimp");
    player.AddConsumable("S", 2);
    player.AddConsumable("CM", 1);
    player.Music(false);
    player.IncVideoWatchCount();
    player.AddRevenue(1.49F);
    // Pins the names, their order and the number format, which existing player files depend on.
    // The 30 points and two level steps from above do not show: the text has score 0 and level 1,
    // because the running game is not stored.
    EXPECT_EQ(player.ToJson(),
        R"({"playerName":"Wasabi4711","highScore":120,"currentScore":0,"level":1,"coins":7,"gems":1,)"
        R"("skins":["nigiri","shrimp"],"consumables":[{"code":"S","count":2},{"code":"CM","count":1}],)"
        R"("music":false,"sound":true,"videoWatchCount":1,"revenue":1.49,"selectedSkin":"shrimp"})");
}

TEST(PlayerFile, WritingAndReadingKeepsTheStateButNotTheRunningGame)
{
    auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(), "Name");
    player.HighScore(99);
    player.AddScore(12);
    player.IncLevel();
    player.AddCoins(5);
    player.AddGems(6);
    player.AddSkin("california");
    player.AddSkin("uramaki");
    player.SelectSkin("uramaki");
    player.AddConsumable("S", 5);
    player.AddConsumable("CM", 2);
    // Leaves one of two, so the count read back must be what remains and not what was added.
    player.UseConsumable("CM");
    player.Sound(false);
    player.IncVideoWatchCount();
    player.AddRevenue(0.99F);
    // Health and revivals are lowered on purpose: the full values of 3 and 2 after reading show
    // that neither is taken from the file.
    player.RemoveHitPoints(2);
    player.UseVideoAdsRevivals();

    const auto read = PlayerData::LoadFromJson(TestSupport::MakeDefinitions(), player.ToJson());
    EXPECT_EQ(read.PlayerName(), "Name");
    EXPECT_EQ(read.HighScore(), 99);
    EXPECT_EQ(read.CurrentScore(), 0);
    EXPECT_EQ(read.Level(), 1);
    EXPECT_EQ(read.Coins(), 5);
    EXPECT_EQ(read.Gems(), 6);
    EXPECT_EQ(OwnedSkins(read), (std::vector<std::string>{"nigiri", "california", "uramaki"}));
    EXPECT_EQ(read.CurrentSkin().Code(), "uramaki");
    EXPECT_EQ(read.Consumables().at("S").Count(), 5);
    EXPECT_EQ(read.Consumables().at("CM").Count(), 1);
    EXPECT_TRUE(read.Music());
    EXPECT_FALSE(read.Sound());
    EXPECT_EQ(read.VideoWatchCount(), 1);
    // Compared exactly, so the text must carry enough digits to give back the same float.
    EXPECT_EQ(read.Revenue(), 0.99F);
    EXPECT_EQ(read.CurrentHitPoints(), 3);
    EXPECT_EQ(read.RemainingVideoAdsRevivals(), 2);
    // Writing what was read gives the same text again, although the two players differ in health,
    // score and revivals.
    EXPECT_EQ(read.ToJson(), player.ToJson());
}

TEST(PlayerFile, SkinsTheCatalogueNoLongerHasAreDroppedButStillWorn)
{
    // The unknown code leaves the list of owned skins but stays as the selected one, so the
    // current skin need not be an owned one. The unknown member "future" is ignored and does not
    // make the file fail.
    const auto read = PlayerData::LoadFromJson(TestSupport::MakeDefinitions(),
        R"({"playerName":"p","skins":["nigiri","retired","sashimi"],"selectedSkin":"retired","future":1})");
    EXPECT_EQ(OwnedSkins(read), (std::vector<std::string>{"nigiri", "sashimi"}));
    EXPECT_EQ(read.CurrentSkin().Code(), "retired");
}

TEST(PlayerFile, MissingMembersKeepTheirInitialValues)
{
    // The text lists no skins, yet the default one is owned: reading adds it by itself. Music and
    // sound likewise start switched on.
    const auto read = PlayerData::LoadFromJson(TestSupport::MakeDefinitions(), "{}");
    EXPECT_EQ(read.PlayerName(), "");
    EXPECT_EQ(read.Coins(), 0);
    EXPECT_TRUE(read.Music());
    EXPECT_TRUE(read.Sound());
    EXPECT_EQ(OwnedSkins(read), std::vector<std::string>{"nigiri"});
    EXPECT_EQ(read.CurrentSkin().Code(), "");
}

TEST(PlayerFile, TextThatIsNoPlayerFileIsRefused)
{
    const auto definitions = TestSupport::MakeDefinitions();
    // Covers text that is cut off or no JSON, JSON that is no object, members of the wrong type
    // and a level too large for its integer. Types are not converted: a count of "2" in quotes or
    // music given as 1 refuses the whole file.
    for (const char* text : {"", "{\"playerName\":", "garbage", "[1]", "null", R"({"coins":"many"})",
             R"({"skins":"nigiri"})", R"({"skins":[1]})", R"({"consumables":[{"code":"S","count":"2"}]})",
             R"({"consumables":[3]})", R"({"music":1})", R"({"revenue":"1"})", R"({"level":1e40})"}) {
        // Asks only for the common base class, so the exact kind of exception is left open and
        // callers should not rely on one.
        EXPECT_THROW((void)PlayerData::LoadFromJson(definitions, text), std::exception) << text;
    }
}

TEST(PlayerData, LeaderBoardTextAndLogText)
{
    auto player = PlayerData::CreateNew(TestSupport::MakeDefinitions(), "Wasabi1");
    // Gives the player a fixed id, so the text below can be compared as a whole.
    player.DeviceId("dev-1");
    player.HighScore(300);
    player.IncVideoWatchCount();
    player.AddRevenue(2.5F);
    // The leader board has member names of its own, with underscores, and gets the device id,
    // which the player file does not contain.
    EXPECT_EQ(player.ToLeaderBoardApiJson(),
        R"({"username":"Wasabi1","device_id":"dev-1","high_score":300,"video_view_count":1,"revenue":2.5})");

    player.AddConsumable("S", 2);
    player.AddSkin("shrimp");
    // In this log text each list element is followed by a comma and a space, the last one
    // included, and flags appear as 1. It is not JSON and differs from the file form.
    EXPECT_EQ(player.ToString(),
        "{playerName: Wasabi1, highScore: 300, currentHigh: 0, level: 0, coins: 0, gems: 0, currentHitPoints: 3, "
        "maxHitPoints: 3, currentSkin: {code: nigiri}, music: 1, sound: 1, skins: [{code: nigiri}, {code: shrimp}, ], "
        "consumables: [{code: S,count: 2}, ]}");
}

TEST(PlayerData, PlaceholderIsEmpty)
{
    // A player built without definitions holds a null pointer for them, so the reset has to cope
    // with that; it leaves 0 revivals instead of the usual 2.
    PlayerData placeholder;
    EXPECT_EQ(placeholder.PlayerName(), "");
    EXPECT_EQ(placeholder.DeviceId(), "");
    EXPECT_EQ(placeholder.Definitions(), nullptr);
    placeholder.ResetVideoAdsRevivals();
    EXPECT_EQ(placeholder.RemainingVideoAdsRevivals(), 0);
}

} // namespace
