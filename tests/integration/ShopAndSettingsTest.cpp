#include "GameScript.h"

#include "portal/PortalProcess.h"
#include "support/RecordingPortal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// The shop, the store and the settings through the real executable, and the leaderboard post that
// closing the settings or settling a failed level sends: to a portal of the test's own, and to the real
// portal program.
namespace {

using IntegrationTest::Dumps;
using IntegrationTest::GameFlow;
using IntegrationTest::Occurrences;
using IntegrationTest::Script;
using IntegrationTest::ShellQuote;
using ::testing::HasSubstr;
using ::testing::Not;

// On the 1280 x 720 screen, pixels from the lower-left corner.
constexpr const char* MainPlayButton = "640 252";
constexpr const char* MainShopButton = "490 148";
constexpr const char* MainSettingsButton = "790 148";
constexpr const char* ShopShrimpButton = "883 423";
constexpr const char* ShopCloseButton = "942 570";
constexpr const char* ShopCoin01Button = "453 67";
constexpr const char* StoreBuyButton = "786 172";
constexpr const char* SettingsCloseButton = "892 554";
// The header's shop button in the upper-right corner, over the jump area like the shop's close button.
constexpr const char* HeaderShopButton = "1226 672";

// Frames a run goes on after a post, so that the answer arrives before the game stops (which cancels what
// is still under way) even on a busy machine: headless frames take only tens of microseconds each.
constexpr int AnswerFrames = 8000;

constexpr const char* Runner = "Runner";
constexpr const char* Runway = "Runway";
constexpr const char* ShrimpCaption = "PopupCanvas/Popups/ShopScreen/Panel/ShrimpButton/Toggle";

// 58 ASCII letters, as the shipped token is.
constexpr const char* Token = "ZmXnCbVaLsKdJfHgQpWoEiRuTyZmXnCbVaLsKdJfHgQpWoEiRuTyZmXnCb";
constexpr const char* DeviceId = "5b9e1c7a-0d3f-4e2a-9c1b-7f6e5d4c3b2a";

class ShopAndSettings : public GameFlow {
protected:
    // A player with a record worth posting, on the device of DeviceId.
    void WriteRecordedPlayer() const
    {
        WritePlayer({{"playerName", "Nori"}, {"highScore", 1200}, {"videoWatchCount", 2}, {"revenue", 4.99}});
        std::ofstream(DataFolder() / "device-id") << DeviceId;
    }
    // The portal's settings in the environment, and its authority's certificate when given.
    [[nodiscard]] static std::string PortalSettings(const std::string& url, const std::filesystem::path& caFile = {})
    {
        std::string settings = "ZAREZORA_PORTAL_URL=" + ShellQuote(url) + " ZAREZORA_PORTAL_TOKEN=" + Token;
        if (!caFile.empty()) {
            settings += " ZAREZORA_CA_FILE=" + ShellQuote(caFile.string());
        }
        return settings;
    }
    // Opens the settings and closes them again without a change.
    [[nodiscard]] static Script SettingsOpenedAndClosed()
    {
        Script script;
        script.Click(20, MainSettingsButton).Click(60, SettingsCloseButton);
        return script;
    }

    Engine::Testing::Authority authority = Engine::Testing::MakeAuthority("Integration Portal Authority");
};

TEST_F(ShopAndSettings, ASkinBoughtWithCoinsAndSelectedIsWornInTheNextLevelDeathIncluded)
{
    WritePlayer({{"level", 1}, {"coins", 3000}});
    Script script;
    script.Click(20, MainShopButton).Dump(40, ShrimpCaption).Click(50, ShopShrimpButton).Dump(70, ShrimpCaption);
    script.Click(80, ShopShrimpButton).Dump(100, ShrimpCaption).Click(110, ShopCloseButton).Click(170, MainPlayButton);
    // From level 1 on the stage has a hole: the runner runs, falls and dies.
    script.DumpEvery(200, 700, 5, Runner);
    const auto result = Play(script, 700);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Dumps dumps(result.output);

    EXPECT_FALSE(dumps.Active(40, ShrimpCaption)) << "the price shows while the skin is for sale\n" << result.output;
    EXPECT_EQ(dumps.Text(70, ShrimpCaption), "Select") << "bought";
    EXPECT_EQ(dumps.Text(100, ShrimpCaption), "Deselect") << "and put on";
    std::set<std::string> motions;
    for (const int frame : dumps.ActiveFrames(Runner)) {
        const std::string sprite = dumps.Sprite(frame, Runner);
        EXPECT_THAT(sprite, HasSubstr("runner_shrimp_")) << "frame " << frame;
        motions.insert(sprite.substr(0, sprite.rfind('_')));
    }
    EXPECT_TRUE(motions.contains("runner_shrimp_walk")) << result.output;
    EXPECT_TRUE(motions.contains("runner_shrimp_death")) << "the death is the skin's too";

    const nlohmann::json player = PlayerFile();
    ASSERT_TRUE(player.is_object()) << result.output;
    EXPECT_EQ(player["coins"], 500) << "2500 for the shrimp";
    EXPECT_THAT(player["skins"], ::testing::Contains("shrimp"));
}

TEST_F(ShopAndSettings, TheHeadersShopHoldsTheRunWithoutAJumpAndTheRunGoesOnWhenItCloses)
{
    constexpr int ShopClick = 50;
    constexpr int CloseClick = 150;
    constexpr int End = 200;
    Script script;
    script.Click(20, MainPlayButton).Click(ShopClick, HeaderShopButton).Click(CloseClick, ShopCloseButton);
    script.DumpEvery(ShopClick - 10, End, 1, Runner).DumpEvery(ShopClick - 10, End, 1, Runway);
    const auto result = Play(script, End);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("TopMenu OnShopButtonClicked"));
    const Dumps dumps(result.output);

    // The runner stays on the ground of its row all along: neither click was a jump.
    const std::string ground = dumps.Position(ShopClick - 10, Runner);
    for (int frame = ShopClick - 10; frame <= End; ++frame) {
        ASSERT_EQ(dumps.Position(frame, Runner), ground) << "frame " << frame << "\n" << result.output;
        ASSERT_THAT(dumps.Sprite(frame, Runner), HasSubstr("walk")) << "frame " << frame;
    }
    // The runway moves until the shop opens (the click's release still runs its frame), stands while the
    // shop is open, and moves again once it has closed.
    const auto runway = [&dumps](int frame) { return dumps.Position(frame, Runway); };
    EXPECT_NE(runway(ShopClick - 1), runway(ShopClick - 2));
    for (int frame = ShopClick + 2; frame <= CloseClick + 1; ++frame) {
        ASSERT_EQ(runway(frame), runway(ShopClick + 1)) << "frame " << frame << ": the run went on behind the shop";
    }
    for (int frame = CloseClick + 2; frame <= End; ++frame) {
        ASSERT_NE(runway(frame), runway(frame - 1)) << "frame " << frame << ": the run did not go on";
    }
}

TEST_F(ShopAndSettings, ACoinPackConfirmedOnTheStoresPanelIsCreditedAndSaved)
{
    Script script;
    // The store has started half a second in; Buy on its panel confirms.
    script.Click(20, MainShopButton).Click(60, ShopCoin01Button).Click(100, StoreBuyButton);
    const auto result = Play(script, 140);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("Buy pack with coin_01"));
    EXPECT_THAT(result.output, HasSubstr("Payment successful. Product id: coin_01"));
    EXPECT_THAT(result.output, HasSubstr("PurchaseCompleteScreen OnOpenPopup popup coin_01"));
    const nlohmann::json player = PlayerFile();
    ASSERT_TRUE(player.is_object()) << result.output;
    EXPECT_EQ(player["coins"], 500);
    EXPECT_FLOAT_EQ(player["revenue"].get<float>(), 1.49F);
}

TEST_F(ShopAndSettings, ClosingTheSettingsPostsTheRecordOnceToAPortalOfATrustedAuthority)
{
    WriteRecordedPlayer();
    Testing::RecordingPortal portal(authority);
    const auto ca = DataFolder().parent_path() / "portal-ca.pem";
    Engine::Testing::WriteTextFile(ca, authority.Certificate.ToPem());
    const auto result = Play(SettingsOpenedAndClosed(), AnswerFrames, PortalSettings(portal.BaseUrl(), ca));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto received = portal.Requests();
    ASSERT_EQ(received.size(), 1U) << result.output;
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/api/ternvale");
    EXPECT_EQ(received[0].contentType, "application/json");
    EXPECT_EQ(received[0].authorization, std::string("Bearer ") + Token);
    EXPECT_EQ(received[0].body,
        std::string(R"({"username":"Nori","device_id":")") + DeviceId
            + R"(","high_score":1200,"video_view_count":2,"revenue":4.99})");
    EXPECT_THAT(result.output, HasSubstr("All OK\nStatus Code: 200\n"));
    EXPECT_THAT(result.output, Not(HasSubstr(Token)));
}

TEST_F(ShopAndSettings, QuittingRightAfterThePostWaitsForTheAnswerOfASlowPortal)
{
    WriteRecordedPlayer();
    Testing::RecordingPortal portal(authority);
    portal.DelayAnswers(std::chrono::milliseconds(400));
    const auto ca = DataFolder().parent_path() / "portal-ca.pem";
    Engine::Testing::WriteTextFile(ca, authority.Certificate.ToPem());
    // The settings close at frame 60: the game quits in the next frame, long before the answer leaves.
    const auto result = Play(SettingsOpenedAndClosed(), 61, PortalSettings(portal.BaseUrl(), ca));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(portal.Requests().size(), 1U) << result.output;
    EXPECT_THAT(result.output, HasSubstr("web request(s) to end"));
    EXPECT_THAT(result.output, HasSubstr("All OK\nStatus Code: 200\n"));
}

TEST_F(ShopAndSettings, APortalOfAnUntrustedAuthorityGetsNoBodyAndTheLogSaysWhyWithoutTheToken)
{
    WriteRecordedPlayer();
    Testing::RecordingPortal portal(authority);
    const auto result = Play(SettingsOpenedAndClosed(), AnswerFrames, PortalSettings(portal.BaseUrl()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(portal.Requests().empty());
    EXPECT_THAT(result.output, HasSubstr("LeaderboardSender: request send"));
    EXPECT_THAT(result.output, HasSubstr("Error: "));
    EXPECT_THAT(result.output, HasSubstr("certificate"));
    EXPECT_THAT(result.output, Not(HasSubstr(Token)));
    EXPECT_THAT(result.output, Not(HasSubstr("Bearer")));
}

TEST_F(ShopAndSettings, ASettledFailedLevelReachesTheBoardOfTheRealPortal)
{
    WritePlayer({{"playerName", "Tamago"}, {"level", 1}, {"highScore", 870}});
    std::ofstream(DataFolder() / "device-id") << DeviceId;
    const auto portalData = DataFolder().parent_path() / "portal";
    PortalTest::PortalProcess portal({"--port", "0", "--local-tls", "--data-dir", portalData.string()},
        PortalTest::PortalEnvironment(DataFolder().parent_path(), {std::string("ZAREZORA_PORTAL_TOKEN=") + Token}));
    // The hole is met and the failed screen opens at about frame 460; its five seconds settle the game.
    Script script;
    script.Click(20, MainPlayButton);
    const auto result = Play(script, 760 + AnswerFrames,
        PortalSettings(portal.BaseUrl("localhost"), portalData / "ca.pem"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Occurrences(result.output, "Game end\n"), 1U) << result.output;
    EXPECT_THAT(result.output, HasSubstr("Status Code: 200"));

    httplib::SSLClient client("localhost", portal.Port());
    client.set_ca_cert_path((portalData / "ca.pem").c_str());
    client.enable_server_certificate_verification(true);
    const auto board = client.Get("/api/ternvale/top");
    ASSERT_TRUE(board) << httplib::to_string(board.error());
    ASSERT_EQ(board->status, 200) << board->body;
    EXPECT_THAT(board->body, HasSubstr(R"("username":"Tamago","high_score":870)")) << board->body;
    EXPECT_THAT(portal.Output(), Not(HasSubstr(Token)));
}

} // namespace
