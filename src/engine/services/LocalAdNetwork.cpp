/*
 * Plays the part of an ad network inside the process, with timed loads, a test panel and a banner,
 * so a game's ad flow can run without a real one. Requests set flags and timers that Tick counts
 * down each frame, and the outcome is reported through events. A show runs from BeginShow through
 * EndOfCountdown to CloseAd, and RefreshPanel redraws the panel from the state they share. In
 * Instant mode the same steps run inside the requesting call, with no waiting and no panel.
 * Interstitial and banner loads that finish before Init report failure.
 */
#include "engine/services/LocalAdNetwork.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogFormat.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr const char* RewardName = "Reward";

bool IsWellFormedKey(const std::string& key)
{
    // Upper-case letters fail. The result only decides a warning in ValidateIntegration; loads and
    // shows don't depend on it.
    return key.size() == 8
        && std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Rounds up, so 2.1 reads "3" and 0.2 reads "1": the countdown doesn't reach zero while time is
// left.
std::string Seconds(float remaining) { return std::to_string(static_cast<int>(std::ceil(remaining))); }

} // namespace

LocalAdNetwork::LocalAdNetwork(World& world, AdNetworkMode mode)
    : _world(world)
    , _mode(mode)
    , _token(std::make_shared<LocalAdNetwork*>(this))
    , _frame(world.FrameStarted.Connect([this] { Tick(_world.GetTime().UnscaledDeltaTime()); }))
{
}

LocalAdNetwork::~LocalAdNetwork()
{
    // A panel left on screen would hold the input captured for good.
    if (GameObject* overlay = _overlay.Get()) {
        _world.Destroy(*overlay);
    }
}

void LocalAdNetwork::SetStyle(ServicePanelStyle style)
{
    _style = std::move(style);
    // Built again with the new look at the next show.
    if (GameObject* overlay = _overlay.Get()) {
        // During a show the overlay must stay, because it carries the button that closes the
        // advertisement.
        if (_show == Show::None) {
            _world.Destroy(*overlay);
            _overlay = nullptr;
        }
    }
}

void LocalAdNetwork::SetUserId(std::string userId) { _userId = std::move(userId); }

void LocalAdNetwork::Init(const Secret& appKey)
{
    // The facts about the key are refreshed on a repeated call too; only the start-up below is
    // limited to the first.
    _hasKey = !appKey.Empty();
    _keyWellFormed = IsWellFormedKey(appKey.Reveal());
    if (_initialized) {
        return;
    }
    _initialized = true;
    Debug::Log(fmt::format("Local ad network started ({} mode); it serves test advertisements only", ToString(_mode)));
    // No rewarded video load starts in this mode, so ShowRewardedVideo answers with ErrorNotReady.
    if (_mode == AdNetworkMode::FailLoad) {
        return;
    }
    if (_mode == AdNetworkMode::Instant) {
        // The availability event fires before Init returns, so listeners have to be connected
        // before the call.
        FinishRewardedVideoLoad();
        return;
    }
    // Rewarded videos load by themselves, unlike interstitials, which wait for LoadInterstitial;
    // Tick finishes this one after LoadSeconds.
    _rewardedVideoLoading = true;
    _rewardedVideoLoadLeft = LoadSeconds;
}

void LocalAdNetwork::ValidateIntegration()
{
    Debug::Log(fmt::format("Local ad network integration: {} mode, application key {}, user id {}", ToString(_mode),
        _hasKey ? "set" : "missing", _userId.empty() ? "missing" : "set"));
    if (!_hasKey) {
        Debug::LogWarning("The ad network has no application key: set adAppKey in the settings file or "
                          "ZAREZORA_AD_APP_KEY");
    } else if (!_keyWellFormed) {
        Debug::LogWarning("The ad network's application key (setting adAppKey) is not 8 lower-case hexadecimal digits");
    }
    if (_userId.empty()) {
        Debug::LogWarning("The ad network has no user id; SetUserId comes before Init");
    }
}

void LocalAdNetwork::LoadInterstitial()
{
    // A repeated request is dropped without an event: the load under way will report, or the
    // interstitial is already there.
    if (_interstitialReady || _interstitialLoading) {
        return;
    }
    Trace("loading an interstitial");
    if (_mode == AdNetworkMode::Instant) {
        FinishInterstitialLoad();
        return;
    }
    // Being uninitialized or set to fail is not checked here but when the load ends, so a failure
    // arrives later as an event, the way a network's answer would.
    _interstitialLoading = true;
    _interstitialLoadLeft = LoadSeconds;
}

void LocalAdNetwork::FinishInterstitialLoad()
{
    // Cleared before the events, so a listener may call LoadInterstitial again from within them
    // without being turned away as already loading.
    _interstitialLoading = false;
    // Judged at the end of the load: one requested before Init still succeeds if Init is called
    // before its time is up.
    if (!_initialized) {
        Trace("interstitial load failed: not initialized");
        InterstitialLoadFailed.Invoke({ErrorNotInitialized, "The ad network is not initialized"});
        return;
    }
    if (_mode == AdNetworkMode::FailLoad) {
        Trace("interstitial load failed: no fill");
        InterstitialLoadFailed.Invoke(
            {ErrorNoFill, "No fill: the local ad network is set to fail every load (setting adNetwork)"});
        return;
    }
    // Set before the event, so a listener can show the interstitial straight away.
    _interstitialReady = true;
    Trace("interstitial ready");
    InterstitialReady.Invoke();
}

void LocalAdNetwork::FinishRewardedVideoLoad()
{
    _rewardedVideoLoading = false;
    // Set before the event, so a listener can call ShowRewardedVideo from inside it.
    _rewardedVideoAvailable = true;
    Trace("rewarded video available");
    RewardedVideoAvailabilityChanged.Invoke(true);
}

void LocalAdNetwork::ShowInterstitial(const std::string& placement)
{
    Trace("show interstitial for " + placement);
    // Checked before readiness: a request refused because something is showing leaves the loaded
    // interstitial in place for later.
    if (_show != Show::None) {
        InterstitialShowFailed.Invoke({ErrorAlreadyShowing, "An advertisement is already showing"});
        return;
    }
    if (!_interstitialReady) {
        InterstitialShowFailed.Invoke({ErrorNotReady, "No interstitial is loaded; load one first"});
        return;
    }
    // Used up even when the show fails below, so another LoadInterstitial is needed before the
    // next attempt.
    _interstitialReady = false;
    if (_mode == AdNetworkMode::FailShow) {
        InterstitialShowFailed.Invoke(
            {ErrorShowFailed, "The local ad network is set to fail every show (setting adNetwork)"});
        return;
    }
    BeginShow(Show::Interstitial, placement, InterstitialSeconds);
}

void LocalAdNetwork::ShowRewardedVideo(const std::string& placement)
{
    Trace("show rewarded video for " + placement);
    if (_show != Show::None) {
        RewardedVideoShowFailed.Invoke({ErrorAlreadyShowing, "An advertisement is already showing"});
        return;
    }
    if (!_rewardedVideoAvailable) {
        RewardedVideoShowFailed.Invoke({ErrorNotReady, "No rewarded video is available yet"});
        return;
    }
    _rewardedVideoAvailable = false;
    // Listeners hear that the video is gone before it opens or fails, so a button offering it can
    // be switched off first.
    RewardedVideoAvailabilityChanged.Invoke(false);
    if (_mode == AdNetworkMode::FailShow) {
        RewardedVideoShowFailed.Invoke(
            {ErrorShowFailed, "The local ad network is set to fail every show (setting adNetwork)"});
    } else {
        BeginShow(Show::RewardedVideo, placement, RewardedVideoSeconds);
    }
    // The next video loads while this one plays, as networks do.
    if (_show == Show::None && _mode == AdNetworkMode::Instant) {
        // In this mode BeginShow has already run the whole show, so the next video is ready by the
        // time the call returns.
        FinishRewardedVideoLoad();
    } else if (!_rewardedVideoAvailable) {
        // Reached after a failed show as well, so a new video follows either way; Tick counts this
        // load even while the current video plays.
        _rewardedVideoLoading = true;
        _rewardedVideoLoadLeft = LoadSeconds;
    }
}

void LocalAdNetwork::BeginShow(Show show, const std::string& placement, float seconds)
{
    // The whole state is set before any event, since listeners may ask about the show and
    // RefreshPanel reads it.
    _show = show;
    _placement = placement;
    _duration = seconds;
    _remaining = seconds;
    if (_mode == AdNetworkMode::Instant) {
        // Puts the show at its end before EndOfCountdown and CloseAd run. Listeners get opened,
        // rewarded and closed in the same order as in a timed show, only within one call.
        _remaining = 0.0F;
        if (show == Show::Interstitial) {
            InterstitialOpened.Invoke();
        } else {
            RewardedVideoOpened.Invoke();
        }
        EndOfCountdown();
        CloseAd();
        return;
    }
    EnsureOverlay();
    if (GameObject* panel = _panel.Get()) {
        panel->SetActive(true);
    }
    // Fills in this show's texts and locks the close button before listeners hear of the opening;
    // otherwise the panel would still carry the last show's finished state.
    RefreshPanel();
    if (show == Show::Interstitial) {
        InterstitialOpened.Invoke();
    } else {
        RewardedVideoOpened.Invoke();
    }
}

void LocalAdNetwork::EndOfCountdown()
{
    Trace("countdown over");
    RefreshPanel();
    // The reward is granted when the time runs out, not on closing, so it comes before the closed
    // event. Tick stops counting at zero, which keeps it to one reward per show.
    if (_show == Show::RewardedVideo) {
        RewardedVideoRewarded.Invoke({_placement, RewardName, RewardAmount});
    }
}

bool LocalAdNetwork::CloseAd()
{
    // The panel's back action and its close button both end up here, so this check is what keeps
    // an advertisement open until it may be closed.
    if (!CanClose()) {
        return false;
    }
    const Show closed = _show;
    // Reset before the closed event, so a listener may start the next show from inside it instead
    // of getting ErrorAlreadyShowing. The panel is hidden before the event for the same reason:
    // hiding it afterwards would hide that new show.
    _show = Show::None;
    _placement.clear();
    if (GameObject* panel = _panel.Get()) {
        panel->SetActive(false);
    }
    Trace("advertisement closed");
    if (closed == Show::Interstitial) {
        InterstitialClosed.Invoke();
    } else {
        RewardedVideoClosed.Invoke();
    }
    return true;
}

void LocalAdNetwork::LoadBanner(BannerSize size, BannerPosition position, const std::string& placement)
{
    // The latest request wins: it replaces the size, position and placement of one still loading
    // and starts the wait again.
    _bannerSize = size;
    _bannerPosition = position;
    _bannerPlacement = placement;
    _bannerWanted = true;
    if (_mode == AdNetworkMode::Instant) {
        _bannerLoading = false;
        ShowBanner();
        return;
    }
    _bannerLoading = true;
    _bannerLoadLeft = LoadSeconds;
}

void LocalAdNetwork::DestroyBanner()
{
    _bannerWanted = false;
    // Cancels a load still under way, with no event. The banner object is only hidden, so a later
    // load can use it again.
    _bannerLoading = false;
    if (GameObject* banner = _banner.Get()) {
        banner->SetActive(false);
    }
}

void LocalAdNetwork::ShowBanner()
{
    // The same two failures as for interstitials, again decided when the load ends.
    if (!_initialized || _mode == AdNetworkMode::FailLoad) {
        _bannerWanted = false;
        BannerLoadFailed.Invoke(_initialized ? AdError{ErrorNoFill,
                                    "No fill: the local ad network is set to fail "
                                    "every load (setting adNetwork)"}
                                             : AdError{ErrorNotInitialized, "The ad network is not initialized"});
        return;
    }
    EnsureOverlay();
    if (GameObject* banner = _banner.Get()) {
        auto& rect = *banner->GetComponent<RectTransform>();
        // One point serves as both anchors and as the pivot, so the banner sits centred against
        // the screen edge and grows inwards: y is 1 at the top and 0 at the bottom. A 320 by 50
        // banner takes 640 by 100 units.
        const Vector2 anchor{0.5F, _bannerPosition == BannerPosition::Top ? 1.0F : 0.0F};
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition(Vector2::zero);
        // Points of a phone are about two of this canvas's units.
        rect.SetSizeDelta(
            {static_cast<float>(_bannerSize.Width) * 2.0F, static_cast<float>(_bannerSize.Height) * 2.0F});
        if (Text* label = _bannerLabel.Get()) {
            label->SetText("Test banner · " + _bannerPlacement);
        }
        banner->SetActive(true);
    }
    BannerLoaded.Invoke();
}

void LocalAdNetwork::OnApplicationPause(bool paused)
{
    // Holds only the countdown of a show; Tick goes on counting loads while paused.
    _paused = paused;
    Trace(paused ? "paused" : "resumed");
}

void LocalAdNetwork::Tick(float seconds)
{
    if (_interstitialLoading) {
        _interstitialLoadLeft -= seconds;
        if (_interstitialLoadLeft <= 0.0F) {
            FinishInterstitialLoad();
        }
    }
    if (_rewardedVideoLoading) {
        _rewardedVideoLoadLeft -= seconds;
        if (_rewardedVideoLoadLeft <= 0.0F) {
            FinishRewardedVideoLoad();
        }
    }
    if (_bannerLoading) {
        _bannerLoadLeft -= seconds;
        if (_bannerLoadLeft <= 0.0F) {
            // Cleared before ShowBanner, whose events may lead a listener to call LoadBanner;
            // clearing it afterwards would cancel that new load.
            _bannerLoading = false;
            ShowBanner();
        }
    }
    // Requiring time to be left makes EndOfCountdown run once, after which the show waits at zero
    // for CloseAd. A show opened by a listener during the loads above already loses this frame's
    // seconds.
    if (_show != Show::None && !_paused && _remaining > 0.0F) {
        _remaining = std::max(0.0F, _remaining - seconds);
        if (_remaining <= 0.0F) {
            EndOfCountdown();
        } else {
            RefreshPanel();
        }
    }
}

// Loads finish while a level runs: the line is put together on the stack.
void LocalAdNetwork::Trace(std::string_view line) const
{
    if (_debug) {
        Debug::LogFormat("Local ad network: {}", line);
    }
}

void LocalAdNetwork::EnsureOverlay()
{
    // Also builds the overlay again after SetStyle has thrown the old one away.
    if (_overlay) {
        return;
    }
    GameObject& root = ServiceUi::CreateOverlayRoot(_world, "LocalAdNetwork");
    _overlay = root;
    BuildPanel(root);
}

void LocalAdNetwork::BuildPanel(GameObject& root)
{
    using namespace ServiceUi;
    const ServicePanelStyle& style = _style;

    RectTransform& shade = Area(root, "AdPanel", {0.0F, 0.0F}, {1.0F, 1.0F});
    GameObject& panel = shade.GetGameObject();
    // The shade is a raycast target over the whole screen: no pointer reaches what lies below.
    Picture(shade, nullptr, style.Shade, false);
    // The panel lives in the world, which may outlive the network: its callbacks go through the token.
    const std::weak_ptr<LocalAdNetwork*> token = _token;
    const auto closeAd = [token] {
        if (auto network = token.lock()) {
            (*network)->CloseAd();
        }
    };
    // Back and the close button share one callback, so both are bound by the same check in
    // CloseAd.
    panel.AddComponent<ServicePanel>().OnBack = closeAd;
    _panel = panel;

    // Everything of the show is on the advertiser's frame, below the band a game's header bar takes, so
    // none of it is drawn over the header's own labels and buttons that show through the shade.
    RectTransform& frame = Area(panel, "Advertiser", {0.06F, 0.16F}, {0.94F, 1.0F}, Vector2::zero,
        {0.0F, -HeaderClearance});
    Picture(frame, style.Panel, style.PanelColor, true);
    GameObject& frameObject = frame.GetGameObject();

    // The top row of the frame: what this is on the left; the countdown and the close button on the right.
    RectTransform& badge = Box(frameObject, "Badge", {0.0F, 1.0F}, {24.0F, -24.0F}, {230.0F, 52.0F});
    Picture(badge, style.PanelInset, style.InsetColor, true);
    Label(Area(badge.GetGameObject(), "Text", {0.0F, 0.0F}, {1.0F, 1.0F}), "Advertisement", 24, style.Ink,
        TextAnchor::MiddleCenter, true);

    RectTransform& close = Box(frameObject, "Close", {1.0F, 1.0F}, {-20.0F, -18.0F}, {64.0F, 64.0F});
    Image& closeFace = Picture(close, style.RoundButton, style.RoundButton ? Color::white : style.Accent, false);
    auto& closeButton = close.GetGameObject().AddComponent<Button>();
    closeButton.SetTargetGraphic(&closeFace);
    closeButton.OnClick().AddListener(closeAd);
    RectTransform& cross = Area(close.GetGameObject(), "Icon", {0.2F, 0.2F}, {0.8F, 0.8F});
    // Each picture in the style is optional: a letter stands in for a missing icon here, and plain
    // colours for the button face and the advertiser's picture.
    if (style.CloseIcon) {
        // The icon takes no pointer hits, leaving them to the button's face beneath it.
        Picture(cross, style.CloseIcon, Color::white, false).SetRaycastTarget(false);
    } else {
        Label(cross, "X", 30, style.OnButton, TextAnchor::MiddleCenter, true);
    }
    // This and the other members set here are what RefreshPanel updates; it checks each one before
    // use, since the world may have destroyed the object.
    _closeButton = closeButton;

    RectTransform& countdown = Box(frameObject, "Countdown", {1.0F, 1.0F}, {-100.0F, -24.0F}, {220.0F, 52.0F});
    Picture(countdown, style.PanelInset, style.Accent, true).SetRaycastTarget(false);
    // Left empty, like the heading and message, because RefreshPanel writes the text for each
    // show.
    _countdown = Label(Area(countdown.GetGameObject(), "Text", {0.0F, 0.0F}, {1.0F, 1.0F}), "", 26, style.OnButton,
        TextAnchor::MiddleCenter, true);
    _countdownBadge = countdown.GetGameObject();

    _heading = Label(Area(frameObject, "Heading", {0.0F, 1.0F}, {1.0F, 1.0F}, {24.0F, -156.0F}, {-24.0F, -90.0F}), "",
        40, style.Ink, TextAnchor::MiddleCenter, true);
    RectTransform& picture = Area(frameObject, "Picture", {0.25F, 0.30F}, {0.75F, 1.0F}, Vector2::zero,
        {0.0F, -166.0F});
    Image& shown = Picture(picture, style.AdvertiserPicture, style.AdvertiserPicture ? Color::white : style.InsetColor,
        false);
    shown.SetRaycastTarget(false);
    _picture = shown;
    _message = Label(Area(frameObject, "Message", {0.06F, 0.08F}, {0.94F, 0.29F}), "", 26, style.Accent);

    RectTransform& track = Area(panel, "Progress", {0.06F, 0.07F}, {0.94F, 0.07F}, {0.0F, 0.0F}, {0.0F, 16.0F});
    Picture(track, nullptr, style.Accent, false);
    // Both horizontal anchors start at 0, so the bar has no width until RefreshPanel moves the
    // right one.
    RectTransform& fill = Area(track.GetGameObject(), "Fill", {0.0F, 0.0F}, {0.0F, 1.0F});
    Picture(fill, nullptr, style.ConfirmColor, false);
    _progress = fill;

    // The banner hangs from the root, not from the panel, so closing an advertisement leaves a
    // visible banner alone.
    RectTransform& banner = Box(root, "Banner", {0.5F, 0.0F}, Vector2::zero, {640.0F, 100.0F});
    Picture(banner, style.PanelInset, style.InsetColor, true);
    _bannerLabel = Label(Area(banner.GetGameObject(), "Text", {0.0F, 0.0F}, {1.0F, 1.0F}), "", 24, style.Ink,
        TextAnchor::MiddleCenter, true);
    _banner = banner.GetGameObject();
    // Banner and panel both start hidden, because whichever is needed first builds the two
    // together and then shows only its own.
    banner.GetGameObject().SetActive(false);

    panel.SetActive(false);
}

void LocalAdNetwork::RefreshPanel()
{
    // Instant mode gets here through EndOfCountdown without having built a panel.
    if (!_panel) {
        return;
    }
    const bool rewarded = _show == Show::RewardedVideo;
    const bool over = _remaining <= 0.0F;
    if (Image* picture = _picture.Get()) {
        // A rewarded video prefers the reward picture and falls back to the advertiser's. With
        // neither, the image becomes a plain area in the inset colour.
        const auto& sprite = rewarded && _style.RewardPicture ? _style.RewardPicture : _style.AdvertiserPicture;
        picture->SetSprite(sprite);
        picture->SetPreserveAspect(sprite != nullptr);
        picture->SetColor(sprite ? Color::white : _style.InsetColor);
    }
    if (Text* heading = _heading.Get()) {
        heading->SetText(rewarded ? "Rewarded video" : "Your advertiser here");
    }
    if (Text* message = _message.Get()) {
        if (rewarded) {
            message->SetText(
                over ? "Reward earned! Close the video to collect it." : "Watch to the end to earn your reward.");
        } else {
            message->SetText("A test advertisement of the local ad network. Nothing is tracked.");
        }
    }
    // Once it has run out, the close button coming alive says the rest.
    if (GameObject* badge = _countdownBadge.Get()) {
        badge->SetActive(!over);
    }
    if (Text* countdown = _countdown.Get()) {
        countdown->SetText(over ? std::string() : (rewarded ? "Reward in " : "Close in ") + Seconds(_remaining));
    }
    if (Button* close = _closeButton.Get()) {
        // The button unlocks in the same refresh that hides the countdown badge.
        close->SetInteractable(over);
    }
    if (RectTransform* progress = _progress.Get()) {
        // With 4 of 10 seconds left, done is 0.6 and the bar fills 60 percent of its track. A
        // duration of zero counts as finished, which avoids dividing by it.
        const float done = _duration > 0.0F ? 1.0F - _remaining / _duration : 1.0F;
        progress->SetAnchorMax({std::clamp(done, 0.0F, 1.0F), 1.0F});
        // Keeps the bar's right edge exactly on the anchor just moved, with no leftover offset.
        progress->SetOffsetMax(Vector2::zero);
    }
}

} // namespace Engine
