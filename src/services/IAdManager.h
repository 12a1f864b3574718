#pragma once

#include "engine/services/LocalAdNetwork.h"

#include <functional>
#include <string>

namespace Game::Presentation::Managers {

// Advertisements as the screens and the game manager see them. Callbacks run on the main thread, at once
// or in a later frame; a show that never ends calls nothing.
class IAdManager {
public:
    using Callback = std::function<void()>;
    using FailureCallback = std::function<void(const std::string& description)>;

    virtual ~IAdManager() = default;

    virtual void Init() = 0;
    [[nodiscard]] virtual bool IsRewardedVideoAvailable() = 0;
    [[nodiscard]] virtual bool IsInterstitialReady() = 0;
    virtual void ShowRewardedVideo(const std::string& placement, Callback onRewarded, FailureCallback onFailed) = 0;
    virtual void ShowInterstitial(const std::string& placement, Callback onClosed, FailureCallback onFailed) = 0;
    // Asks for an interstitial unless one is ready; whether one is ready now.
    virtual bool PrepareInterstitial() = 0;
    virtual void ShowBanner(const std::string& placement, Engine::BannerPosition position) = 0;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
};

} // namespace Game::Presentation::Managers
