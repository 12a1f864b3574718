/*
 * Drives a LocalAdNetwork through loads, shows, failures and destruction in a stepped world, and
 * checks its state as well as the order of its events. Time is simulated: a test calls the
 * network, then RunFor steps frames until the clock has passed LoadSeconds or a countdown. Record
 * ties the network's events to the fixture's shared list, so the moment of that call decides what
 * a test sees. Init starts loading a rewarded video by itself, while an interstitial or a banner
 * must be asked for, which is why VideoAvailable turns up in tests about other advertisements.
 */
#include "ServicePanelTestSupport.h"

#include "engine/core/Debug.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The world, input and event list sit in a base class, so they are built before the network and
// destroyed after it. Handlers that capture the fixture therefore stay valid for the network's
// whole life.
class LocalAdNetworkTest : public ::testing::Test, public Testing::ServiceWorld {
protected:
    // Writes every event of the network down, with its argument.
    void Record(LocalAdNetwork& ads)
    {
        // Each handler appends one line of text, so a test can compare the whole sequence at once.
        // Events raised before this call are missing from the list, and some tests call it late
        // for just that reason.
        ads.InterstitialReady += [this] { events.push_back("InterstitialReady"); };
        ads.InterstitialLoadFailed += [this](const AdError& error) {
            events.push_back("InterstitialLoadFailed " + std::to_string(error.Code));
        };
        ads.InterstitialOpened += [this] { events.push_back("InterstitialOpened"); };
        ads.InterstitialShowFailed += [this](const AdError& error) {
            events.push_back("InterstitialShowFailed " + std::to_string(error.Code));
        };
        ads.InterstitialClosed += [this] { events.push_back("InterstitialClosed"); };
        ads.RewardedVideoAvailabilityChanged += [this](bool available) {
            // The two values of the flag become two different words, so that a change to
            // unavailable shows up in the sequence as its own event.
            events.push_back(available ? "VideoAvailable" : "VideoUnavailable");
        };
        ads.RewardedVideoOpened += [this] { events.push_back("VideoOpened"); };
        ads.RewardedVideoClosed += [this] { events.push_back("VideoClosed"); };
        ads.RewardedVideoRewarded += [this](const AdPlacement& placement) {
            events.push_back("VideoRewarded " + placement.PlacementName);
        };
        ads.RewardedVideoShowFailed += [this](const AdError& error) {
            events.push_back("VideoShowFailed " + std::to_string(error.Code));
        };
        ads.BannerLoaded += [this] { events.push_back("BannerLoaded"); };
        ads.BannerLoadFailed += [this](const AdError& error) {
            events.push_back("BannerLoadFailed " + std::to_string(error.Code));
        };
    }

    // Works only once a show has drawn the panel, because the button pointer is followed without a
    // check. In Instant mode there is no panel, so it must not be called there.
    [[nodiscard]] RectTransform& CloseButtonRect() const
    {
        return *network->CloseButton()->GetGameObject().GetComponent<RectTransform>();
    }

    LogCapture log;
    // Tests that need another mode replace this network. The new one is built before the old one
    // is destroyed, so for a moment both exist in the same world.
    std::unique_ptr<LocalAdNetwork> network = std::make_unique<LocalAdNetwork>(world);
};

// The interstitial and the video that Init starts come due after the same LoadSeconds, and the
// expected list fixes their order: InterstitialReady first, then VideoAvailable.
TEST_F(LocalAdNetworkTest, AnInterstitialLoadsInAboutASecondAndItsPanelClosesOnlyOnceTheCountdownIsOver)
{
    network->Init(Secret("3c1f09bd"));
    Record(*network);
    network->LoadInterstitial();
    // The two waits bracket the load time: 0.1 seconds before it nothing may be ready, and 0.1
    // seconds after it the interstitial must be.
    RunFor(LocalAdNetwork::LoadSeconds - 0.1F);
    EXPECT_FALSE(network->IsInterstitialReady());
    RunFor(0.2F);
    EXPECT_TRUE(network->IsInterstitialReady());

    network->ShowInterstitial("LevelFailed");
    EXPECT_FALSE(network->IsInterstitialReady()) << "a show uses the loaded interstitial up";
    EXPECT_EQ(network->Showing(), LocalAdNetwork::Show::Interstitial);
    ASSERT_NE(network->Panel(), nullptr);
    EXPECT_TRUE(network->Panel()->ActiveInHierarchy());
    // The panel needs one step before its capture of the input and its label are checked.
    Frame();
    EXPECT_TRUE(input.Captured()) << "the panel takes all input";
    EXPECT_EQ(network->CountdownLabel()->GetText(), "Close in 5");
    EXPECT_FALSE(network->CloseButton()->IsInteractable());
    // Closing early is tried both ways, through the button and by a direct call. Both must leave
    // the show up, and CloseAd reports the refusal by returning false.
    Click(CloseButtonRect());
    EXPECT_FALSE(network->CloseAd());
    EXPECT_EQ(network->Showing(), LocalAdNetwork::Show::Interstitial) << "too early to close";

    // One frame and a two-frame click have already passed, about 0.05 seconds, so roughly 1.45
    // seconds are left after this wait. The label reads 2, which shows that part seconds are
    // rounded up.
    RunFor(LocalAdNetwork::InterstitialSeconds - 1.5F);
    EXPECT_EQ(network->CountdownLabel()->GetText(), "Close in 2");
    // This takes the countdown past its end, since the earlier frames have already used some of
    // the last 1.5 seconds.
    RunFor(1.5F);
    EXPECT_TRUE(network->CanClose());
    EXPECT_TRUE(network->CloseButton()->IsInteractable());
    Click(CloseButtonRect());
    EXPECT_EQ(network->Showing(), LocalAdNetwork::Show::None);
    EXPECT_FALSE(network->Panel()->ActiveInHierarchy());
    EXPECT_FALSE(input.Captured()) << "the input is the game's again";
    EXPECT_THAT(events, ElementsAre("InterstitialReady", "VideoAvailable", "InterstitialOpened", "InterstitialClosed"));
}

// A panel element's rectangle on the screen, in pixels from the lower left.
Rect OnScreen(const GameObject& element)
{
    // Corners 0 and 2 are the lower left and the upper right, so their difference gives width and
    // height. This holds for elements that are not rotated.
    const auto corners = element.GetComponent<RectTransform>()->GetWorldCorners();
    return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

// Shared edges count as inside, so a part that exactly fills its frame passes.
bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

// Two rectangles are apart when one ends before the other begins on at least one axis. Touching
// counts as apart: with x 0 and width 10 against x 10, the first test is 10 <= 10 and holds.
bool Apart(const Rect& a, const Rect& b)
{
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

// One network serves both the wide and the tall screen, so each round has to end with the
// advertisement closed; otherwise the next show would be refused.
TEST_F(LocalAdNetworkTest, TheShowHasOneCountdownOnItsFrameClearOfTheHeaderInBothShapes)
{
    network->Init(Secret("3c1f09bd"));
    const std::vector<std::pair<int, int>> shapes = {{1280, 720}, {720, 1280}};
    for (const auto& [width, height] : shapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The screen and the input each keep their own size, and all three calls are needed for
        // layout and pointer positions to agree.
        screen.SetSize(width, height);
        input.SetScreenSize(width, height);
        input.SetWindowSize(width, height);
        network->LoadInterstitial();
        RunFor(LocalAdNetwork::LoadSeconds + 0.05F);
        network->ShowInterstitial("LevelFailed");
        Frame();
        // The rectangles below are read straight from the layout, so it is brought up to date for
        // the new shape first.
        Canvas::ForceUpdateCanvases(world);

        std::vector<std::string> counting;
        for (const Text* text : network->Panel()->GetComponentsInChildren<Text>()) {
            // Any text with a digit counts as showing the seconds. A second countdown elsewhere on
            // the panel would add an entry and fail the comparison, and so would any other label
            // with a number in it.
            if (text->GetText().find_first_of("0123456789") != std::string::npos) {
                counting.push_back(text->GetText());
            }
        }
        EXPECT_THAT(counting, ElementsAre("Close in 5")) << "the seconds are shown once";

        const Rect frame = OnScreen(*network->Panel()->FindChild("Advertiser"));
        // Y grows upwards, so the lower edge of the header is the screen height less the
        // clearance. The frame's top may pass it by half a pixel, which allows for rounding.
        const float headerBottom = static_cast<float>(height) - LocalAdNetwork::HeaderClearance;
        EXPECT_LE(frame.y + frame.height, headerBottom + 0.5F);
        // The label is only the words; its parent is the badge drawn around them, and it is the
        // badge that must fit, keep clear of the other parts and disappear at the end.
        const GameObject& countdownBadge = *network->CountdownLabel()->GetGameObject().Parent();
        const Rect countdown = OnScreen(countdownBadge);
        const Rect close = OnScreen(network->CloseButton()->GetGameObject());
        const Rect badge = OnScreen(*network->Panel()->FindChild("Advertiser")->FindChild("Badge"));
        for (const Rect& part : {countdown, close, badge}) {
            EXPECT_TRUE(Inside(part, frame));
        }
        EXPECT_TRUE(Apart(countdown, close));
        EXPECT_TRUE(Apart(countdown, badge));
        // The preferred width comes from the layout input, so that is calculated anew before the
        // width is compared with the badge.
        network->CountdownLabel()->CalculateLayoutInputHorizontal();
        EXPECT_GE(countdown.width, network->CountdownLabel()->PreferredWidth()) << "the words fit their badge";

        RunFor(LocalAdNetwork::InterstitialSeconds);
        EXPECT_FALSE(countdownBadge.ActiveInHierarchy()) << "a countdown that has run out goes";
        // Besides checking that the show can be closed, this clears the way for the next shape.
        EXPECT_TRUE(network->CloseAd());
    }
}

TEST_F(LocalAdNetworkTest, TheGamesInterfaceGetsNoPointerWhileThePanelIsUp)
{
    // The game's own interface: a button over the whole screen, with the game's event system.
    GameObject& canvasObject = world.CreateGameObject("GameCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    world.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    GameObject& buttonObject = canvasObject.CreateChild("Play");
    auto& buttonRect = buttonObject.AddComponent<RectTransform>();
    // Anchors from zero to one stretch the button over the whole canvas, so its middle, where
    // Click presses, is the middle of the screen.
    buttonRect.SetAnchors(Vector2::zero, Vector2::one);
    buttonObject.AddComponent<Image>();
    int clicks = 0;
    buttonObject.AddComponent<Button>().OnClick().AddListener([&clicks] { ++clicks; });
    Frame();

    network->Init(Secret("3c1f09bd"));
    network->LoadInterstitial();
    RunFor(LocalAdNetwork::LoadSeconds + 0.05F);
    network->ShowInterstitial("LevelSuccess");
    // The press lands while the panel is up and must not reach the button underneath. The count is
    // checked only after the panel has closed, so a late delivery would be noticed too.
    Click(buttonRect);
    RunFor(LocalAdNetwork::InterstitialSeconds);
    Click(CloseButtonRect());
    EXPECT_EQ(network->Showing(), LocalAdNetwork::Show::None) << "the game's event system serves the panel too";
    EXPECT_EQ(clicks, 0) << "the panel covered the button";
    // The same click now has to count. Without this, the zero above could also come from a button
    // that never worked.
    Click(buttonRect);
    EXPECT_EQ(clicks, 1);
}

// Recording starts before Init, so the list holds the full life of one video: available, used up,
// opened, the next one available, rewarded, closed.
TEST_F(LocalAdNetworkTest, ARewardedVideoGrantsItsRewardAtTheEndOfItsCountdownAndTheNextOneLoads)
{
    Record(*network);
    EXPECT_FALSE(network->IsRewardedVideoAvailable());
    network->Init(Secret("3c1f09bd"));
    RunFor(LocalAdNetwork::LoadSeconds + 0.05F);
    ASSERT_TRUE(network->IsRewardedVideoAvailable());

    network->ShowRewardedVideo("DefaultRewardedVideo");
    EXPECT_FALSE(network->IsRewardedVideoAvailable());
    // The wait stops 0.1 seconds short of the end, so the reward must still be outstanding. It is
    // also longer than LoadSeconds, which is how the next video can be available already.
    RunFor(LocalAdNetwork::RewardedVideoSeconds - 0.1F);
    EXPECT_THAT(network->CountdownLabel()->GetText(), HasSubstr("Reward in"));
    EXPECT_THAT(events, Not(::testing::Contains("VideoRewarded DefaultRewardedVideo")));
    EXPECT_TRUE(network->IsRewardedVideoAvailable()) << "the next video loaded while this one played";
    // Crosses the end of the countdown by about 0.1 seconds. The reward is granted at that point
    // and not on closing, so VideoRewarded stands before VideoClosed.
    RunFor(0.2F);
    EXPECT_TRUE(network->CanClose());
    PressKey(KeyCode::Escape);
    EXPECT_EQ(network->Showing(), LocalAdNetwork::Show::None) << "Esc closes through the panel's capture";
    EXPECT_THAT(events,
        ElementsAre("VideoAvailable", "VideoUnavailable", "VideoOpened", "VideoAvailable",
            "VideoRewarded DefaultRewardedVideo", "VideoClosed"));
}

TEST_F(LocalAdNetworkTest, TheCountdownStandsStillWhileTheApplicationIsPaused)
{
    network->Init(Secret("3c1f09bd"));
    RunFor(LocalAdNetwork::LoadSeconds + 0.05F);
    network->ShowRewardedVideo("DefaultRewardedVideo");
    RunFor(2.0F);
    const float left = network->RemainingSeconds();
    // The pause is told to the network directly while the world goes on stepping, so the clock
    // gains 20 seconds and the countdown must ignore them.
    network->OnApplicationPause(true);
    RunFor(20.0F);
    EXPECT_FLOAT_EQ(network->RemainingSeconds(), left);
    EXPECT_FALSE(network->CanClose());
    network->OnApplicationPause(false);
    // Waiting for just the remainder noted before the pause, plus about three frames, shows that
    // the countdown resumes where it stopped and does not start over.
    RunFor(left + 0.05F);
    EXPECT_TRUE(network->CanClose());
}

TEST_F(LocalAdNetworkTest, FailuresComeAsTheSdksEventsWithTheirErrorCodes)
{
    struct Case {
        const char* name;
        AdNetworkMode mode;
        bool initialise;
        // Runs after the optional Init and before any frame is stepped, so an event raised inside
        // the call comes ahead of those that need a load time.
        std::function<void(LocalAdNetwork&)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"load before init", AdNetworkMode::Normal, false, [](LocalAdNetwork& n) { n.LoadInterstitial(); },
            {"InterstitialLoadFailed 508"}},
        {"no fill", AdNetworkMode::FailLoad, true, [](LocalAdNetwork& n) { n.LoadInterstitial(); },
            {"InterstitialLoadFailed 509"}},
        {"show without a load", AdNetworkMode::Normal, true, [](LocalAdNetwork& n) { n.ShowInterstitial("Somewhere"); },
            {"InterstitialShowFailed 510", "VideoAvailable"}},
        {"video before one is available", AdNetworkMode::Normal, false,
            [](LocalAdNetwork& n) { n.ShowRewardedVideo("DefaultRewardedVideo"); }, {"VideoShowFailed 510"}},
        {"interstitial show fails", AdNetworkMode::FailShow, true,
            [](LocalAdNetwork& n) {
                n.LoadInterstitial();
                // In this mode the load answers in a later frame, so a handler added after the
                // request still hears it. Record's handler was added earlier and runs first, which
                // puts InterstitialReady before the failure.
                n.InterstitialReady += [&n] { n.ShowInterstitial("Somewhere"); };
            },
            {"InterstitialReady", "InterstitialShowFailed 520", "VideoAvailable"}},
        {"video show fails", AdNetworkMode::FailShow, true,
            [](LocalAdNetwork& n) {
                n.RewardedVideoAvailabilityChanged += [&n](bool available) {
                    // The failing show itself reports the video as unavailable through this same
                    // event. The condition keeps that nested call from trying another show.
                    if (available) {
                        n.ShowRewardedVideo("DefaultRewardedVideo");
                    }
                };
            },
            {"VideoAvailable", "VideoUnavailable", "VideoShowFailed 520", "VideoAvailable", "VideoUnavailable",
                "VideoShowFailed 520"}},
        {"banner without fill", AdNetworkMode::FailLoad, true,
            [](LocalAdNetwork& n) { n.LoadBanner(BannerSize::Banner(), BannerPosition::Top, "Menu"); },
            {"BannerLoadFailed 509"}},
    };
    for (const Case& c : cases) {
        // Each case gets an empty list and a new network in the shared world, so nothing carries
        // over from the case before.
        events.clear();
        network = std::make_unique<LocalAdNetwork>(world, c.mode);
        Record(*network);
        if (c.initialise) {
            network->Init(Secret("3c1f09bd"));
        }
        c.act(*network);
        // Long enough for two loads and too short for a third. In the video case the first load
        // fails to show and starts a second, which gives the three events twice and no more.
        RunFor(2.0F * LocalAdNetwork::LoadSeconds + 0.1F);
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_EQ(network->Showing(), LocalAdNetwork::Show::None) << c.name;
        EXPECT_FALSE(input.Captured()) << c.name;
    }
}

// The refusal has its own code, 511, distinct from the 510 for having nothing loaded.
TEST_F(LocalAdNetworkTest, AnAdvertisementShowingRefusesASecondShow)
{
    network->Init(Secret("3c1f09bd"));
    RunFor(LocalAdNetwork::LoadSeconds + 0.05F);
    network->LoadInterstitial();
    RunFor(LocalAdNetwork::LoadSeconds + 0.05F);
    network->ShowRewardedVideo("DefaultRewardedVideo");
    // Recording begins only now, so the loads and the video's own opening stay out of the list and
    // the refusal stands alone.
    Record(*network);
    network->ShowInterstitial("Other");
    EXPECT_THAT(events, ElementsAre("InterstitialShowFailed 511"));
    EXPECT_TRUE(network->IsInterstitialReady()) << "the refused show leaves the loaded one";
}

// No frame is stepped anywhere in this test, so every event has to come from inside the calls.
// Here the next video becomes available after VideoClosed, whereas in normal mode it loads while
// the first one still plays.
TEST_F(LocalAdNetworkTest, InstantModeAnswersInsideTheCallWithoutAPanel)
{
    network = std::make_unique<LocalAdNetwork>(world, AdNetworkMode::Instant);
    // Has to come before Init, which in this mode already raises VideoAvailable before it returns.
    Record(*network);
    network->Init(Secret("3c1f09bd"));
    EXPECT_TRUE(network->IsRewardedVideoAvailable());
    network->LoadInterstitial();
    EXPECT_TRUE(network->IsInterstitialReady());
    network->ShowInterstitial("LevelSuccess");
    network->ShowRewardedVideo("DefaultRewardedVideo");
    EXPECT_EQ(network->Panel(), nullptr) << "nothing was drawn for the shows";
    network->LoadBanner(BannerSize::Banner(), BannerPosition::Bottom, "Menu");
    EXPECT_THAT(events,
        ElementsAre("VideoAvailable", "InterstitialReady", "InterstitialOpened", "InterstitialClosed",
            "VideoUnavailable", "VideoOpened", "VideoRewarded DefaultRewardedVideo", "VideoClosed", "VideoAvailable",
            "BannerLoaded"));
    EXPECT_FALSE(input.Captured());
}

TEST_F(LocalAdNetworkTest, ABannerLoadsAtItsPositionAndGoesWhenDestroyed)
{
    network->Init(Secret("3c1f09bd"));
    Record(*network);
    network->LoadBanner(BannerSize::Banner(), BannerPosition::Top, "Menu");
    RunFor(LocalAdNetwork::LoadSeconds + 0.05F);
    EXPECT_THAT(events, ElementsAre("VideoAvailable", "BannerLoaded"));
    ASSERT_NE(network->Banner(), nullptr);
    EXPECT_TRUE(network->Banner()->ActiveInHierarchy());
    // An anchor of 1 on the vertical axis is the upper edge of the parent.
    EXPECT_EQ(network->Banner()->GetComponent<RectTransform>()->AnchorMin().y, 1.0F);
    EXPECT_FALSE(input.Captured()) << "a banner is no modal panel";
    // Destroying the banner hides its object at once, but Banner still returns it, which is why
    // the next line can follow the pointer.
    network->DestroyBanner();
    EXPECT_FALSE(network->Banner()->ActiveInHierarchy());
}

// An empty key must give one warning and not a second one about its form, since the number of
// warnings is compared as well.
TEST_F(LocalAdNetworkTest, TheIntegrationCheckPointsAtFaultsWithoutShowingTheKey)
{
    struct Case {
        const char* key;
        const char* userId;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"3c1f09bd", "player-1", {}},
        {"", "player-1", {"no application key"}},
        {"NOT-A-KEY-Q7", "player-1", {"not 8 lower-case hexadecimal digits"}},
        {"3c1f09bd", "", {"no user id"}},
    };
    for (const Case& c : cases) {
        log.Clear();
        network = std::make_unique<LocalAdNetwork>(world);
        network->SetUserId(c.userId);
        network->Init(Secret(c.key));
        network->ValidateIntegration();
        const auto warnings = log.Messages(LogType::Warning);
        // Ends the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(warnings.size(), c.warnings.size()) << c.key;
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_THAT(warnings[i], HasSubstr(c.warnings[i])) << c.key;
        }
        // Lines of every log type are searched, not only warnings. For the malformed key only its
        // beginning is looked for, so a shortened copy would be found too.
        for (const std::string& line : log.Messages()) {
            EXPECT_THAT(line, Not(HasSubstr("3c1f09bd")));
            EXPECT_THAT(line, Not(HasSubstr("NOT-A-KEY")));
        }
    }
}

TEST_F(LocalAdNetworkTest, APanelLeftOnScreenGoesWithTheNetwork)
{
    network->Init(Secret("3c1f09bd"));
    RunFor(LocalAdNetwork::LoadSeconds + 0.05F);
    network->ShowRewardedVideo("DefaultRewardedVideo");
    Frame();
    // This reference turns false once its object is destroyed, so it can be asked after the
    // network is gone.
    Ref<GameObject> panel = network->Panel();
    ASSERT_TRUE(input.Captured());
    network.reset();
    // The checks come one frame after the reset, so the overlay need not vanish within the
    // destructor itself.
    Frame();
    EXPECT_FALSE(panel) << "the overlay is destroyed";
    EXPECT_FALSE(input.Captured()) << "and the input is free again";
}

} // namespace
} // namespace Engine
