#include "GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using IntegrationTest::RunCommand;
using IntegrationTest::ShellQuote;
using IntegrationTest::TempFolder;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the game headless with the given settings in the environment and an input script, in a folder of
// its own (settings file and data), so the machine's own settings play no part.
IntegrationTest::ProcessResult Play(const TempFolder& folder, const std::string& environment, const std::string& script,
    int frames)
{
    const auto file = folder.Path() / "input.txt";
    std::ofstream(file) << script;
    return RunCommand("XDG_CONFIG_HOME=" + ShellQuote((folder.Path() / "config").string()) + " " + environment + " "
        + ShellQuote(ZAREZORA_EXECUTABLE) + " --headless --seed 5 --frames " + std::to_string(frames)
        + " --input-script " + ShellQuote(file.string()) + " --data-dir "
        + ShellQuote((folder.Path() / "data").string()));
}

nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(LocalServices, ACoinPackConfirmedOnTheStoresPanelReachesThePlayerFile)
{
    TempFolder folder("store");
    // The developer path opens the confirmation of the smallest coin pack; Buy sits right of the
    // middle, 172 pixels above the bottom of the 1280 x 720 screen.
    const auto result = Play(folder, "ZAREZORA_DEVELOPMENT=1 ZAREZORA_DEVELOPER_PANEL=store",
        "150 mouse-down 786 172\n151 mouse-up 786 172\n", 200);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("Payment successful. Product id: coin_01"));
    const nlohmann::json player = ReadJson(folder.Path() / "data" / "player.json");
    ASSERT_TRUE(player.is_object()) << result.output;
    EXPECT_EQ(player["coins"], 500);
    EXPECT_FLOAT_EQ(player["revenue"].get<float>(), 1.49F);
}

TEST(LocalServices, AnInterstitialClosesOnlyOnceItsCountdownIsOver)
{
    TempFolder folder("ad");
    // The close button is in the upper-right corner of the advertiser's frame, below the header's band;
    // the first click comes before the five seconds are over, the second after.
    const auto result = Play(folder, "ZAREZORA_DEVELOPMENT=1 ZAREZORA_DEVELOPER_PANEL=interstitial",
        "200 mouse-down 1151 562\n201 mouse-up 1151 562\n600 mouse-down 1151 562\n601 mouse-up 1151 562\n", 620);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto shown = result.output.find("show interstitial for DeveloperInterstitial");
    const auto closed = result.output.find("advertisement closed");
    ASSERT_NE(shown, std::string::npos) << result.output;
    ASSERT_NE(closed, std::string::npos) << result.output;
    EXPECT_LT(result.output.find("countdown over"), closed);
}

TEST(LocalServices, AnUnreadableAuthorityFileIsReportedWithItsSetting)
{
    TempFolder folder("cafile");
    const auto result = Play(folder,
        "ZAREZORA_CA_FILE=" + ShellQuote((folder.Path() / "missing-ca.pem").string()) + " ZAREZORA_AD_APP_KEY=3c1f09bd",
        "", 5);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("missing-ca.pem cannot be read ("));
    EXPECT_THAT(result.output, HasSubstr("No such file or directory) (setting caFile)"));
    EXPECT_THAT(result.output, Not(HasSubstr("3c1f09bd"))) << "the application key is never logged";
}

} // namespace
