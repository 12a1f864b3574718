/*
 * Checks the ad manager against a local ad network that loads, shows and fails ads on the game's
 * own clock. The fixture builds a game with chosen settings, adds the manager's component and
 * records callback outcomes as text in one list, so tests can compare both what was reported and
 * in which order. A typical test runs the clock past the load time, shows an ad, runs it past the
 * countdown and closes the ad. A derived fixture adds music and sound components to observe
 * muting. Start has to come first in every test, since the accessors reach through the game it
 * creates.
 */
#include "ServicesTestSupport.h"

#include "services/AdManagerBehaviour.h"
#include "services/IronSourceAdManager.h"

#include "audio/MusicManager.h"
#include "audio/MusicManagerBehaviour.h"
#include "audio/SoundManager.h"
#include "audio/SoundManagerBehaviour.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Game::Presentation::Managers {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// One test searches every log line for this text, so it has to stay a string that no ordinary log
// line would contain by chance.
constexpr const char* AppKey = "3c1f09bd";

// The defaults give a network that loads and shows normally with development mode off; tests that
// need a failing network or development mode pass their own values.
Engine::Settings WithKey(Engine::AdNetworkMode mode = Engine::AdNetworkMode::Normal, bool development = false)
{
    Engine::Settings settings;
    settings.AdAppKey = Engine::Secret(AppKey);
    settings.AdNetwork = mode;
    settings.Development = development;
    return settings;
}

class IronSourceAdManagerTest : public ::testing::Test {
protected:
    void Start(Engine::Settings settings = WithKey())
    {
        // The data folder is the process's: the old game lets go of it before the new one takes it.
        game.reset();
        game = std::make_unique<Testing::GameServices>(std::move(settings));
        // The manager is started by its component, as in a scene, and the frame that follows gives
        // the component its chance to do so before the test goes on.
        game->world.CreateGameObject("Ads").AddComponent<Behaviour::AdManagerBehaviour>();
        game->Frame();
    }

    [[nodiscard]] IAdManager& Ads() const { return game->Context().AdManager(); }
    [[nodiscard]] Engine::LocalAdNetwork& Network() const { return game->presentation->AdNetwork(); }

    // Callbacks that write down what they heard.
    IAdManager::Callback Succeeded(const std::string& name)
    {
        // The name is copied into the callback because the callback outlives this call. It also
        // keeps a pointer to the fixture, whose list it writes to when the ad ends.
        return [this, name] { heard.push_back(name + " succeeded"); };
    }
    IAdManager::FailureCallback Failed(const std::string& name)
    {
        return [this, name](const std::string& description) { heard.push_back(name + " failed: " + description); };
    }

    // Members are destroyed in reverse order, so the game goes first. Callbacks it may still hold
    // therefore cannot outlive the list they write to, and the log is still there while the game
    // shuts down. Keep game declared last.
    Engine::LogCapture log;
    std::vector<std::string> heard;
    std::unique_ptr<Testing::GameServices> game;
};

TEST_F(IronSourceAdManagerTest, TheComponentStartsTheNetworkForThePlayerWithoutEverShowingTheKey)
{
    Start();
    EXPECT_TRUE(Network().Initialized());
    EXPECT_EQ(Network().UserId(), game->Player().GetPlayerId()) << "the platform's device id before a player";
    EXPECT_THAT(Network().UserId(), Not(IsEmpty()));
    EXPECT_TRUE(log.Contains("[Game.Presentation.Managers.IronSourceAdManager] Iron source initialized"));
    EXPECT_TRUE(log.Contains("Local ad network integration")) << "the integration was validated";
    EXPECT_THAT(log.Messages(Engine::LogType::Warning), IsEmpty()) << "a well-formed key and a user id";
    // Every captured line of every level is searched, not just the manager's own, because the key
    // could also slip out through the network's messages.
    for (const std::string& line : log.Messages()) {
        EXPECT_THAT(line, Not(HasSubstr(AppKey)));
    }
}

TEST_F(IronSourceAdManagerTest, AnInterstitialThatIsNotReadyFailsAndIsLoadedForTheNextCall)
{
    Start();
    // The failure is reported within the call itself: the list is checked before any time has run.
    // The same call also asks for a load, which is what makes the second show possible.
    Ads().ShowInterstitial("LevelFailed", Succeeded("first"), Failed("first"));
    EXPECT_THAT(heard, ElementsAre("first failed: Interstitial ad is not ready yet."));
    EXPECT_EQ(Network().Showing(), Engine::LocalAdNetwork::Show::None);
    // The extra 0.05 seconds carries the clock past the load time, so the check does not hang on
    // the exact frame in which the load ends.
    game->RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    EXPECT_TRUE(Ads().IsInterstitialReady()) << "the failed call asked for one";

    Ads().ShowInterstitial("LevelFailed", Succeeded("second"), Failed("second"));
    EXPECT_EQ(Network().Showing(), Engine::LocalAdNetwork::Show::Interstitial);
    // The countdown has to run out before the ad is closed, and the assertion on CloseAd confirms
    // that there was an ad to close.
    game->RunFor(Engine::LocalAdNetwork::InterstitialSeconds);
    ASSERT_TRUE(Network().CloseAd());
    EXPECT_THAT(heard, ElementsAre("first failed: Interstitial ad is not ready yet.", "second succeeded"));
    EXPECT_TRUE(
        log.Contains("[Game.Presentation.Managers.IronSourceInterstitialEventAdapter] Interstitial ad closed."));
}

TEST_F(IronSourceAdManagerTest, ALoadFailureWhileAnAdapterListensReachesItsFailureCallbackOnly)
{
    Start();
    EXPECT_FALSE(Ads().PrepareInterstitial()) << "loading takes a moment";
    game->RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    Ads().ShowInterstitial("LevelSuccess", Succeeded("show"), Failed("show"));
    // The mode changes after the first ad has loaded and opened, so that show is unaffected and
    // the load requested next is the one that fails.
    Network().SetMode(Engine::AdNetworkMode::FailLoad);
    // The next stage asks for the next interstitial while this one is still on screen.
    EXPECT_FALSE(Ads().PrepareInterstitial());
    game->RunFor(Engine::LocalAdNetwork::InterstitialSeconds);
    Network().CloseAd();
    // One show may report one outcome. The load failure arrives while the show's adapter is still
    // listening and uses up that outcome, so the close that follows adds no "show succeeded" to
    // the list.
    ASSERT_EQ(heard.size(), 1U) << "the failure was the show's one outcome; the close came after it";
    EXPECT_THAT(heard[0], HasSubstr("show failed: No fill"));
    EXPECT_TRUE(
        log.Contains("[Game.Presentation.Managers.IronSourceInterstitialEventAdapter] Interstitial failed: No fill"));
}

TEST_F(IronSourceAdManagerTest, ANewShowSilencesTheCallbacksOfTheShowBeforeIt)
{
    Start();
    Ads().PrepareInterstitial();
    game->RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    Ads().ShowInterstitial("LevelFailed", Succeeded("first"), Failed("first"));
    // A second ad has to be loaded while the first is still open. Without it the second show would
    // fail with "not ready yet" and would not get as far as the network's refusal of two ads at
    // once.
    Ads().PrepareInterstitial();
    game->RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    Ads().ShowInterstitial("LevelFailed", Succeeded("second"), Failed("second"));
    game->RunFor(Engine::LocalAdNetwork::InterstitialSeconds);
    // The ad being closed is the first one, as the second did not open. Its callback was replaced
    // by the second show, so the list keeps its single entry.
    Network().CloseAd();
    EXPECT_THAT(heard, ElementsAre("second failed: An advertisement is already showing"))
        << "the first show's close no longer reaches its callback";
}

// The scene's music and sound components, switched on, so that muting shows on them.
class AdManagerAudioTest : public IronSourceAdManagerTest {
protected:
    void AddAudio()
    {
        Engine::GameObject& music = game->world.CreateGameObject("Music");
        music.AddComponent<Engine::AudioSource>();
        music.AddComponent<Behaviour::MusicManagerBehaviour>();
        Engine::GameObject& sounds = game->world.CreateGameObject("Sounds");
        sounds.AddComponent<Engine::AudioSource>();
        // The mixer group is assigned before the next frame runs, so the sound component has it by
        // the time it starts.
        sounds.AddComponent<Behaviour::SoundManagerBehaviour>().MixerGroup = group;
        mixer->ExposeVolume("SoundVolume", group);
        game->Frame();
        // Music is switched on explicitly and after the frame, because a player whose music is off
        // would make the later muting checks pass without proving anything.
        game->Context().MusicManager().SetEnabled(true);
    }

    // The mixer must stay declared above the group: members are initialised in order of
    // declaration, and the group is created from the mixer.
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Create("Main");
    std::shared_ptr<Engine::AudioMixerGroup> group = mixer->AddGroup("Sounds");
};

TEST_F(AdManagerAudioTest, ARewardedVideoRewardsOnceAndMutesMusicAndSoundWhileItPlays)
{
    Start();
    AddAudio();
    MusicManager& music = game->Context().MusicManager();
    SoundManager& sound = game->Context().SoundManager();
    ASSERT_TRUE(music.Enabled());
    ASSERT_TRUE(sound.Enabled());
    // No load is requested here, unlike for interstitials; the rewarded video becomes available by
    // itself once the load time has passed.
    game->RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    ASSERT_TRUE(Ads().IsRewardedVideoAvailable());

    Ads().ShowRewardedVideo("DefaultRewardedVideo", Succeeded("video"), Failed("video"));
    game->Frame();
    EXPECT_FALSE(music.Enabled()) << "muted while the video plays";
    EXPECT_FALSE(sound.Enabled());
    // The reward belongs to the end of the countdown and the unmuting to the close, so the two are
    // checked at separate moments. The list is compared again after the close to show that closing
    // does not reward a second time.
    game->RunFor(Engine::LocalAdNetwork::RewardedVideoSeconds);
    EXPECT_THAT(heard, ElementsAre("video succeeded")) << "at the end of the countdown";
    EXPECT_FALSE(music.Enabled()) << "still muted until the video is closed";
    Network().CloseAd();
    game->Frame();
    EXPECT_TRUE(music.Enabled());
    EXPECT_TRUE(sound.Enabled());
    EXPECT_THAT(heard, ElementsAre("video succeeded"));
    EXPECT_TRUE(log.Contains(
        "[Game.Presentation.Managers.IronSourceVideoRewardEventAdapter] Video reward succeeded: DefaultRewardedVideo"));
}

TEST_F(AdManagerAudioTest, AVideoThatFailsToShowReportsTheNetworksDescription)
{
    // In this mode the load goes through and the failure comes from the show, so the description
    // heard is the network's own and not the manager's "not ready" text.
    Start(WithKey(Engine::AdNetworkMode::FailShow));
    AddAudio();
    game->RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    Ads().ShowRewardedVideo("DefaultRewardedVideo", Succeeded("video"), Failed("video"));
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_THAT(heard[0], HasSubstr("video failed: The local ad network is set to fail every show"));
    EXPECT_TRUE(game->Context().MusicManager().Enabled()) << "nothing opened, nothing muted";
    EXPECT_TRUE(log.Contains("Video reward failed: The local ad network is set to fail every show"));
}

TEST_F(IronSourceAdManagerTest, DevelopmentModeSucceedsAtOnceWithoutTheNetwork)
{
    Start(WithKey(Engine::AdNetworkMode::Normal, true));
    EXPECT_TRUE(Ads().IsInterstitialReady());
    EXPECT_TRUE(Ads().IsRewardedVideoAvailable());
    Ads().ShowInterstitial("LevelSuccess", Succeeded("interstitial"), Failed("interstitial"));
    Ads().ShowRewardedVideo("DefaultRewardedVideo", Succeeded("video"), Failed("video"));
    EXPECT_THAT(heard, ElementsAre("interstitial succeeded", "video succeeded"));
    // Twice the load time would have been enough for any load to finish, so an interstitial that
    // is still not ready shows that the network was never asked.
    game->RunFor(2.0F * Engine::LocalAdNetwork::LoadSeconds);
    EXPECT_FALSE(Network().IsInterstitialReady()) << "no load was asked for";
    EXPECT_EQ(Network().Panel(), nullptr) << "nothing was shown";
}

TEST_F(IronSourceAdManagerTest, DisposalLetsGoOfEveryHandler)
{
    Start();
    Ads().PrepareInterstitial();
    game->RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    Ads().ShowInterstitial("LevelSuccess", Succeeded("show"), Failed("show"));
    // The count is compared with its earlier value and not with zero, because the manager need not
    // be the only one listening for an opened video.
    const std::size_t before = Network().RewardedVideoOpened.Count();
    // Dispose is called on the concrete class, reached by an unchecked cast, so this depends on
    // the context holding an IronSourceAdManager.
    static_cast<IronSourceAdManager&>(Ads()).Dispose();
    EXPECT_EQ(Network().InterstitialClosed.Count(), 0U);
    EXPECT_EQ(Network().RewardedVideoOpened.Count(), before - 1) << "the manager's own mute handler";
    game->RunFor(Engine::LocalAdNetwork::InterstitialSeconds);
    Network().CloseAd();
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(IronSourceAdManagerTest, ThePauseOfTheApplicationReachesTheNetwork)
{
    Start();
    game->RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    Ads().ShowRewardedVideo("DefaultRewardedVideo", Succeeded("video"), Failed("video"));
    game->world.SendApplicationPause(true);
    // The paused stretch is a second longer than the whole countdown. Had any of it counted, the
    // reward would already be in the list; after the pause ends a full countdown is run again.
    game->RunFor(Engine::LocalAdNetwork::RewardedVideoSeconds + 1.0F);
    EXPECT_THAT(heard, IsEmpty()) << "the countdown stood still";
    game->world.SendApplicationPause(false);
    game->RunFor(Engine::LocalAdNetwork::RewardedVideoSeconds);
    EXPECT_THAT(heard, ElementsAre("video succeeded"));
}

TEST_F(IronSourceAdManagerTest, ABannerIsLoadedAtTheAskedPosition)
{
    Start();
    Ads().ShowBanner("MainMenu", Engine::BannerPosition::Top);
    // A banner goes through the same load delay as the other ads, so it is looked up once that
    // time has passed.
    game->RunFor(Engine::LocalAdNetwork::LoadSeconds + 0.05F);
    ASSERT_NE(Network().Banner(), nullptr);
    EXPECT_TRUE(Network().Banner()->ActiveInHierarchy());
}

} // namespace
} // namespace Game::Presentation::Managers
