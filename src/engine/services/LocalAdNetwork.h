#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/Secret.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/services/Settings.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;

// The placement a rewarded video was shown for, with the reward the network grants for it.
struct AdPlacement {
    std::string PlacementName;
    std::string RewardName;
    int RewardAmount = 0;
};

struct AdError {
    int Code = 0;
    std::string Description;
};

enum class BannerPosition { Top, Bottom };

// A banner's size in points; Banner() is the standard one.
struct BannerSize {
    int Width = 320;
    int Height = 50;
    [[nodiscard]] static constexpr BannerSize Banner() noexcept { return {320, 50}; }
};

// The ad network of a phone platform, for desktops: one agent with the operations and events that an ad
// network's SDK gives, serving test advertisements that the game draws itself.
//
// Loads take LoadSeconds of the engine's unscaled clock (so a paused game still loads, and a headless run
// takes as long each time). A show covers the screen with a panel above everything, which takes all input
// while it is up: a placeholder for the advertiser, one countdown, and a close button that becomes active
// when the countdown has run out. A rewarded video grants its reward at the end of its countdown. While
// the application is paused (OnApplicationPause) the countdown stands still.
//
// The mode (the "adNetwork" setting) makes every load fail, every show fail, or everything answer at once
// without a panel; answers "at once" come inside the call that asked. Failures come as the SDK's events,
// with an error whose description says what happened.
//
// Events are raised on the main thread, inside the frame loop or inside the call that caused them. A
// handler may call back into the network.
class LocalAdNetwork final {
public:
    static constexpr float LoadSeconds = 1.0F;
    static constexpr float InterstitialSeconds = 5.0F;
    static constexpr float RewardedVideoSeconds = 8.0F;
    // The reward the local network grants for any placement.
    static constexpr int RewardAmount = 1;
    // The band at the top of the screen, in the overlay's units, that the panel leaves to a game's
    // header bar (which shows dimmed through the shade).
    static constexpr float HeaderClearance = 108.0F;

    static constexpr int ErrorNotInitialized = 508;
    static constexpr int ErrorNoFill = 509;
    static constexpr int ErrorNotReady = 510;
    static constexpr int ErrorAlreadyShowing = 511;
    static constexpr int ErrorShowFailed = 520;

    enum class Show { None, Interstitial, RewardedVideo };

    explicit LocalAdNetwork(World& world, AdNetworkMode mode = AdNetworkMode::Normal);
    ~LocalAdNetwork();
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetStyle(ServicePanelStyle style);
    [[nodiscard]] AdNetworkMode Mode() const noexcept { return _mode; }
    void SetMode(AdNetworkMode mode) noexcept { _mode = mode; }

    // ---- the SDK's operations -----------------------------------------------------------------------
    void SetUserId(std::string userId);
    [[nodiscard]] const std::string& UserId() const noexcept { return _userId; }
    // Starts the network: from here on a rewarded video is being loaded. The key is never logged.
    void Init(const Secret& appKey);
    [[nodiscard]] bool Initialized() const noexcept { return _initialized; }
    // Logs how the network is set up, and a warning for each fault of the set-up (no application key, one
    // that is not 8 lower-case hexadecimal digits, no user id), naming the setting, never a value.
    void ValidateIntegration();
    // Logs each load, show and outcome while on.
    void SetAdaptersDebug(bool enabled) noexcept { _debug = enabled; }
    [[nodiscard]] bool IsRewardedVideoAvailable() const noexcept { return _rewardedVideoAvailable; }
    [[nodiscard]] bool IsInterstitialReady() const noexcept { return _interstitialReady; }
    // Starts loading an interstitial unless one is loaded or loading; answered by InterstitialReady or
    // InterstitialLoadFailed.
    void LoadInterstitial();
    void ShowInterstitial(const std::string& placement);
    void ShowRewardedVideo(const std::string& placement);
    void LoadBanner(BannerSize size, BannerPosition position, const std::string& placement);
    void DestroyBanner();
    void OnApplicationPause(bool paused);

    // ---- the SDK's events ---------------------------------------------------------------------------
    Event<> InterstitialReady;
    Event<const AdError&> InterstitialLoadFailed;
    Event<> InterstitialOpened;
    Event<const AdError&> InterstitialShowFailed;
    Event<> InterstitialClosed;
    Event<bool> RewardedVideoAvailabilityChanged;
    Event<> RewardedVideoOpened;
    Event<> RewardedVideoClosed;
    Event<const AdPlacement&> RewardedVideoRewarded;
    Event<const AdError&> RewardedVideoShowFailed;
    Event<> BannerLoaded;
    Event<const AdError&> BannerLoadFailed;

    // ---- the show on screen -------------------------------------------------------------------------
    [[nodiscard]] Show Showing() const noexcept { return _show; }
    [[nodiscard]] const std::string& ShowingPlacement() const noexcept { return _placement; }
    [[nodiscard]] float RemainingSeconds() const noexcept { return _remaining; }
    [[nodiscard]] bool CanClose() const noexcept { return _show != Show::None && _remaining <= 0.0F; }
    // What the close button, Esc and Back do: ends the show once its countdown has run out. False while
    // it may not be closed yet, or when nothing is shown.
    bool CloseAd();
    // The panel's objects, once a show has built them (tests press the button and look at the labels).
    [[nodiscard]] GameObject* Panel() const noexcept { return _panel.Get(); }
    [[nodiscard]] Button* CloseButton() const noexcept { return _closeButton.Get(); }
    [[nodiscard]] Text* CountdownLabel() const noexcept { return _countdown.Get(); }
    [[nodiscard]] GameObject* Banner() const noexcept { return _banner.Get(); }

private:
    void Tick(float seconds);
    void FinishInterstitialLoad();
    void FinishRewardedVideoLoad();
    void BeginShow(Show show, const std::string& placement, float seconds);
    void EndOfCountdown();
    void Trace(std::string_view line) const;
    void EnsureOverlay();
    void BuildPanel(GameObject& root);
    void RefreshPanel();
    void ShowBanner();

    World& _world;
    AdNetworkMode _mode;
    ServicePanelStyle _style;
    // The panel's callbacks reach the network through it: the panel lives in the world, which may
    // outlive the network.
    std::shared_ptr<LocalAdNetwork*> _token;
    Connection _frame;

    std::string _userId;
    bool _hasKey = false;
    bool _keyWellFormed = false;
    bool _initialized = false;
    bool _debug = false;
    bool _paused = false;

    bool _interstitialReady = false;
    bool _interstitialLoading = false;
    float _interstitialLoadLeft = 0.0F;
    bool _rewardedVideoAvailable = false;
    bool _rewardedVideoLoading = false;
    float _rewardedVideoLoadLeft = 0.0F;

    Show _show = Show::None;
    std::string _placement;
    float _duration = 0.0F;
    float _remaining = 0.0F;

    bool _bannerWanted = false;
    bool _bannerLoading = false;
    float _bannerLoadLeft = 0.0F;
    BannerPosition _bannerPosition = BannerPosition::Bottom;
    BannerSize _bannerSize;
    std::string _bannerPlacement;

    Ref<GameObject> _overlay;
    Ref<GameObject> _panel;
    Ref<Image> _picture;
    Ref<Text> _heading;
    Ref<Text> _message;
    Ref<Text> _countdown;
    Ref<GameObject> _countdownBadge;
    Ref<Button> _closeButton;
    Ref<RectTransform> _progress;
    Ref<GameObject> _banner;
    Ref<Text> _bannerLabel;
};

} // namespace Engine
