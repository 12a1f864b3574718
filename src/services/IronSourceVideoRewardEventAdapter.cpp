#include "services/IronSourceVideoRewardEventAdapter.h"

#include "logging/Log.h"

namespace Game::Presentation::Managers {

using Corvane::Libraries::Logging::Log;

IronSourceVideoRewardEventAdapter::IronSourceVideoRewardEventAdapter(Engine::LocalAdNetwork& sdk,
    EventReceivedCallback onEventReceived, RewardedCallback onRewarded, FailedCallback onFailed)
    : _sdk(sdk)
    , _onRewarded(std::move(onRewarded))
    , _onFailed(std::move(onFailed))
    , _onEventReceived(std::move(onEventReceived))
    , _token(std::make_shared<IronSourceVideoRewardEventAdapter*>(this))
{
    std::weak_ptr<IronSourceVideoRewardEventAdapter*> token = _token;
    _openedHandler = [token] {
        if (auto adapter = token.lock()) {
            (*adapter)->OnOpened();
        }
    };
    _closedHandler = [token] {
        if (auto adapter = token.lock()) {
            (*adapter)->OnClosed();
        }
    };
    _failedHandler = [token](const Engine::AdError& error) {
        if (auto adapter = token.lock()) {
            (*adapter)->OnShowFailed(error);
        }
    };
    _rewardedHandler = [token](const Engine::AdPlacement& placement) {
        if (auto adapter = token.lock()) {
            (*adapter)->OnRewarded(placement);
        }
    };
    if (_onEventReceived) {
        _onEventReceived("Requested");
    }
    RegisterEvents();
}

IronSourceVideoRewardEventAdapter::~IronSourceVideoRewardEventAdapter() { UnregisterEvents(); }

void IronSourceVideoRewardEventAdapter::RegisterEvents()
{
    if (_eventsRegistered) {
        return;
    }
    _sdk.RewardedVideoRewarded.Add(_rewardedHandler);
    _sdk.RewardedVideoShowFailed.Add(_failedHandler);
    _sdk.RewardedVideoOpened.Add(_openedHandler);
    _sdk.RewardedVideoClosed.Add(_closedHandler);
    _eventsRegistered = true;
}

void IronSourceVideoRewardEventAdapter::UnregisterEvents()
{
    if (!_eventsRegistered) {
        return;
    }
    _sdk.RewardedVideoRewarded.Remove(_rewardedHandler);
    _sdk.RewardedVideoShowFailed.Remove(_failedHandler);
    _sdk.RewardedVideoOpened.Remove(_openedHandler);
    _sdk.RewardedVideoClosed.Remove(_closedHandler);
    _eventsRegistered = false;
}

void IronSourceVideoRewardEventAdapter::OnOpened()
{
    if (_onEventReceived) {
        const EventReceivedCallback onEventReceived = _onEventReceived;
        onEventReceived("Opened");
    }
}

void IronSourceVideoRewardEventAdapter::OnClosed()
{
    if (_onEventReceived) {
        const EventReceivedCallback onEventReceived = _onEventReceived;
        onEventReceived("Closed");
    }
}

// As in the interstitial adapter, listening stops before the callbacks, which may let the adapter go.
void IronSourceVideoRewardEventAdapter::OnShowFailed(const Engine::AdError& error)
{
    const EventReceivedCallback onEventReceived = _onEventReceived;
    const FailedCallback onFailed = _onFailed;
    UnregisterEvents();
    if (onEventReceived) {
        onEventReceived("Failed");
    }
    if (onFailed) {
        onFailed(error.Description);
    }
    Log::Debug("Video reward failed: " + error.Description, LogTag);
}

void IronSourceVideoRewardEventAdapter::OnRewarded(const Engine::AdPlacement& placement)
{
    const EventReceivedCallback onEventReceived = _onEventReceived;
    const RewardedCallback onRewarded = _onRewarded;
    const std::string placementName = placement.PlacementName;
    UnregisterEvents();
    if (onEventReceived) {
        onEventReceived("Rewarded");
    }
    if (onRewarded) {
        onRewarded();
    }
    Log::Debug("Video reward succeeded: " + placementName, LogTag);
}

} // namespace Game::Presentation::Managers
