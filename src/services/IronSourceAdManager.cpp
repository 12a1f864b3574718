/*
 * Runs rewarded videos, interstitials and banners through the ad network's agent. Init passes on
 * the user id and key and subscribes the manager's own handlers, which mute the game while a video
 * is open. Each show that goes ahead first silences the previous adapter of its kind, then
 * installs a new one holding the caller's callbacks, and only then asks the network to show.
 * Dispose undoes the subscriptions and also runs from the destructor.
 */
#include "services/IronSourceAdManager.h"

#include "services/IronSourceInterstitialEventAdapter.h"
#include "services/IronSourceVideoRewardEventAdapter.h"

#include "app/presentation/PresentationContext.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "engine/core/Delegate.h"
#include "logging/Log.h"
#include "player/PlayerData.h"
#include "player/PlayerModel.h"

namespace Game::Presentation::Managers {

using Corvane::Libraries::Logging::Log;

IronSourceAdManager::IronSourceAdManager(PresentationContext* context, Engine::LocalAdNetwork& sdk,
    Engine::Secret appKey, bool developmentMode)
    : AppKey(std::move(appKey)), _context(context), _sdk(sdk), _developmentMode(developmentMode)
{
}

// The network's signals hold handlers bound to this object, so they must be disconnected before it
// goes.
IronSourceAdManager::~IronSourceAdManager() { Dispose(); }

void IronSourceAdManager::Init()
{
    // Before the player is loaded the model answers with the platform's device id, which is also what a
    // loaded player carries: the network sees one user either way.
    const std::string userId = _context != nullptr ? _context->PlayerModel().GetPlayerId()
                                                   : Game::Model::Player::PlatformDeviceIdentifier();
    _sdk.SetUserId(userId);
    _sdk.Init(AppKey);
    _sdk.ValidateIntegration();
    _sdk.SetAdaptersDebug(true);
    // Initialising again replaces the subscriptions, so a video never mutes twice.
    _rewardedVideoOpened = _sdk.RewardedVideoOpened.Connect(
        Engine::Delegate<void()>::Bind(this, &IronSourceAdManager::OnRewardedVideoOpened));
    _rewardedVideoClosed = _sdk.RewardedVideoClosed.Connect(
        Engine::Delegate<void()>::Bind(this, &IronSourceAdManager::OnRewardedVideoClosed));
    Log::Debug("Iron source initialized", LogTag);
}

bool IronSourceAdManager::IsRewardedVideoAvailable() { return _developmentMode || _sdk.IsRewardedVideoAvailable(); }

bool IronSourceAdManager::IsInterstitialReady() { return _developmentMode || _sdk.IsInterstitialReady(); }

void IronSourceAdManager::ShowRewardedVideo(const std::string& placement, Callback onRewarded, FailureCallback onFailed)
{
    // The reward is granted inside this call, so a caller must be ready for its callback before
    // the method returns.
    if (_developmentMode) {
        if (onRewarded) {
            onRewarded();
        }
        return;
    }
    // The assignment below builds the new adapter before it destroys the old one. Unregistering
    // first keeps both from listening at the same time.
    if (_videoEventAdapterCache) {
        _videoEventAdapterCache->UnregisterEvents();
    }
    _videoEventAdapterCache = std::make_unique<IronSourceVideoRewardEventAdapter>(_sdk, nullptr, std::move(onRewarded),
        std::move(onFailed));
    // Comes after the adapter is in place, so an outcome reported during this very call still
    // finds a listener.
    _sdk.ShowRewardedVideo(placement);
}

void IronSourceAdManager::ShowInterstitial(const std::string& placement, Callback onClosed, FailureCallback onFailed)
{
    if (_developmentMode) {
        if (onClosed) {
            onClosed();
        }
        return;
    }
    // When nothing is ready even after the load request, the caller gets the failure at once and
    // the previous adapter stays registered.
    if (PrepareInterstitial()) {
        if (_interstitialEventAdapterCache) {
            _interstitialEventAdapterCache->UnregisterEvents();
        }
        _interstitialEventAdapterCache = std::make_unique<IronSourceInterstitialEventAdapter>(_sdk, nullptr,
            std::move(onClosed), std::move(onFailed));
        _sdk.ShowInterstitial(placement);
    } else if (onFailed) {
        onFailed(std::string(NotReadyMessage));
    }
}

bool IronSourceAdManager::PrepareInterstitial()
{
    if (!IsInterstitialReady()) {
        _sdk.LoadInterstitial();
    }
    // Asked a second time because the load may have finished within the call. Otherwise this
    // returns false, and a later call can find the interstitial ready.
    return IsInterstitialReady();
}

void IronSourceAdManager::ShowBanner(const std::string& placement, Engine::BannerPosition position)
{
    _sdk.LoadBanner(Engine::BannerSize::Banner(), position, placement);
}

void IronSourceAdManager::OnApplicationPause(bool pauseStatus) { _sdk.OnApplicationPause(pauseStatus); }

void IronSourceAdManager::Dispose()
{
    // The adapters are only silenced, not destroyed; UnregisterEvents does nothing on one that has
    // already had its outcome.
    if (_videoEventAdapterCache) {
        _videoEventAdapterCache->UnregisterEvents();
    }
    if (_interstitialEventAdapterCache) {
        _interstitialEventAdapterCache->UnregisterEvents();
    }
    _rewardedVideoOpened.Disconnect();
    _rewardedVideoClosed.Disconnect();
}

void IronSourceAdManager::OnRewardedVideoOpened() { SetVideoMute(true); }

void IronSourceAdManager::OnRewardedVideoClosed() { SetVideoMute(false); }

void IronSourceAdManager::SetVideoMute(bool mute)
{
    if (_context == nullptr) {
        return;
    }
    MusicManager& music = _context->MusicManager();
    music.SetVideoRewardMute(mute);
    // The flag is set before each refresh, so that the refresh can take the new value into
    // account.
    music.UpdateBehaviourActive();
    SoundManager& sound = _context->SoundManager();
    sound.SetVideoRewardMute(mute);
    sound.UpdateBehaviourActive();
}

} // namespace Game::Presentation::Managers
