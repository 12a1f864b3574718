#pragma once

#include "services/IAdManager.h"

#include "engine/core/Connection.h"
#include "engine/services/Secret.h"

#include <memory>
#include <string>
#include <string_view>

namespace Game::Presentation {
class PresentationContext;
}

namespace Game::Presentation::Managers {

class IronSourceInterstitialEventAdapter;
class IronSourceVideoRewardEventAdapter;

// The ad manager over the ad network's agent. Each show gets an adapter of its own that listens for that
// show's outcome; a new show of a kind lets the previous adapter of that kind go first, so callbacks of an
// earlier show no longer fire once a new one has started. The manager itself mutes the music and the
// sounds while a rewarded video plays.
//
// In development mode (the "development" setting) nothing reaches the network: both kinds read as ready
// and every show succeeds at once.
class IronSourceAdManager final : public IAdManager {
public:
    static constexpr std::string_view LogTag = "Game.Presentation.Managers.IronSourceAdManager";
    static constexpr std::string_view NotReadyMessage = "Interstitial ad is not ready yet.";

    // The context gives the player's id and the music and sound managers; without one (null) the manager
    // uses the platform's device id and mutes nothing.
    IronSourceAdManager(PresentationContext* context, Engine::LocalAdNetwork& sdk, Engine::Secret appKey,
        bool developmentMode);
    ~IronSourceAdManager() override;
    IronSourceAdManager(const IronSourceAdManager&) = delete;
    IronSourceAdManager& operator=(const IronSourceAdManager&) = delete;

    // The network's application key for this game (a setting; printed, it shows as "***").
    Engine::Secret AppKey;

    void Init() override;
    [[nodiscard]] bool IsRewardedVideoAvailable() override;
    [[nodiscard]] bool IsInterstitialReady() override;
    void ShowRewardedVideo(const std::string& placement, Callback onRewarded, FailureCallback onFailed) override;
    void ShowInterstitial(const std::string& placement, Callback onClosed, FailureCallback onFailed) override;
    bool PrepareInterstitial() override;
    void ShowBanner(const std::string& placement, Engine::BannerPosition position) override;
    void OnApplicationPause(bool pauseStatus) override;
    // Lets go of the adapters and of the manager's own handlers; the manager can be initialised again.
    void Dispose();

    [[nodiscard]] bool DevelopmentMode() const noexcept { return _developmentMode; }

private:
    void OnRewardedVideoOpened();
    void OnRewardedVideoClosed();
    void SetVideoMute(bool mute);

    PresentationContext* _context;
    Engine::LocalAdNetwork& _sdk;
    bool _developmentMode;
    std::unique_ptr<IronSourceVideoRewardEventAdapter> _videoEventAdapterCache;
    std::unique_ptr<IronSourceInterstitialEventAdapter> _interstitialEventAdapterCache;
    Engine::Connection _rewardedVideoOpened;
    Engine::Connection _rewardedVideoClosed;
};

} // namespace Game::Presentation::Managers
