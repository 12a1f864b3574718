#include "services/IronSourceInterstitialEventAdapter.h"

#include "logging/Log.h"

namespace Game::Presentation::Managers {

using Corvane::Libraries::Logging::Log;

IronSourceInterstitialEventAdapter::IronSourceInterstitialEventAdapter(Engine::LocalAdNetwork& sdk,
    EventReceivedCallback onEventReceived, RewardedCallback onRewarded, FailedCallback onFailed)
    : _sdk(sdk)
    , _onRewarded(std::move(onRewarded))
    , _onFailed(std::move(onFailed))
    , _onEventReceived(std::move(onEventReceived))
    , _token(std::make_shared<IronSourceInterstitialEventAdapter*>(this))
{
    std::weak_ptr<IronSourceInterstitialEventAdapter*> token = _token;
    _failedHandler = [token](const Engine::AdError& error) {
        if (auto adapter = token.lock()) {
            (*adapter)->OnInterstitialFailed(error);
        }
    };
    _closedHandler = [token] {
        if (auto adapter = token.lock()) {
            (*adapter)->OnInterstitialClosed();
        }
    };
    if (_onEventReceived) {
        _onEventReceived("Requested");
    }
    RegisterEvents();
}

IronSourceInterstitialEventAdapter::~IronSourceInterstitialEventAdapter() { UnregisterEvents(); }

void IronSourceInterstitialEventAdapter::RegisterEvents()
{
    if (_eventsRegistered) {
        return;
    }
    _sdk.InterstitialLoadFailed.Add(_failedHandler);
    _sdk.InterstitialShowFailed.Add(_failedHandler);
    _sdk.InterstitialClosed.Add(_closedHandler);
    _eventsRegistered = true;
}

void IronSourceInterstitialEventAdapter::UnregisterEvents()
{
    if (!_eventsRegistered) {
        return;
    }
    _sdk.InterstitialLoadFailed.Remove(_failedHandler);
    _sdk.InterstitialShowFailed.Remove(_failedHandler);
    _sdk.InterstitialClosed.Remove(_closedHandler);
    _eventsRegistered = false;
}

// The adapter stops listening before it calls back: a callback may start the next show, which lets this
// adapter go, so nothing of it is touched after the callbacks.
void IronSourceInterstitialEventAdapter::OnInterstitialFailed(const Engine::AdError& error)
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
    Log::Debug("Interstitial failed: " + error.Description, LogTag);
}

void IronSourceInterstitialEventAdapter::OnInterstitialClosed()
{
    const EventReceivedCallback onEventReceived = _onEventReceived;
    const RewardedCallback onRewarded = _onRewarded;
    UnregisterEvents();
    if (onEventReceived) {
        onEventReceived("Closed");
    }
    if (onRewarded) {
        onRewarded();
    }
    Log::Debug("Interstitial ad closed.", LogTag);
}

} // namespace Game::Presentation::Managers
