/*
 * Turns the network's interstitial signals into the callbacks of a single show. Construction
 * reports "Requested" and subscribes; load and show failures then share one handler, and closing
 * has its own. Whichever comes first unsubscribes all three signals, so one registration yields at
 * most one outcome. The flag _eventsRegistered keeps registering and unregistering safe to repeat.
 */
#include "services/IronSourceInterstitialEventAdapter.h"

#include "engine/core/Delegate.h"
#include "logging/Log.h"

namespace Game::Presentation::Managers {

using Corvane::Libraries::Logging::Log;

IronSourceInterstitialEventAdapter::IronSourceInterstitialEventAdapter(Engine::LocalAdNetwork& sdk,
    EventReceivedCallback onEventReceived, RewardedCallback onRewarded, FailedCallback onFailed)
    : _sdk(sdk)
    , _onRewarded(std::move(onRewarded))
    , _onFailed(std::move(onFailed))
    , _onEventReceived(std::move(onEventReceived))
{
    // Reported before subscribing, so "Requested" precedes every other state the caller hears.
    if (_onEventReceived) {
        _onEventReceived("Requested");
    }
    RegisterEvents();
}

IronSourceInterstitialEventAdapter::~IronSourceInterstitialEventAdapter() { UnregisterEvents(); }

void IronSourceInterstitialEventAdapter::RegisterEvents()
{
    // A repeated call changes nothing while registered; after UnregisterEvents the adapter can
    // subscribe again with the same callbacks.
    if (_eventsRegistered) {
        return;
    }
    using Failed = Engine::Delegate<void(const Engine::AdError&)>;
    _loadFailed = _sdk.InterstitialLoadFailed.Connect(
        Failed::Bind(this, &IronSourceInterstitialEventAdapter::OnInterstitialFailed));
    _showFailed = _sdk.InterstitialShowFailed.Connect(
        Failed::Bind(this, &IronSourceInterstitialEventAdapter::OnInterstitialFailed));
    _closed = _sdk.InterstitialClosed.Connect(
        Engine::Delegate<void()>::Bind(this, &IronSourceInterstitialEventAdapter::OnInterstitialClosed));
    _eventsRegistered = true;
}

void IronSourceInterstitialEventAdapter::UnregisterEvents()
{
    if (!_eventsRegistered) {
        return;
    }
    _loadFailed.Disconnect();
    _showFailed.Disconnect();
    _closed.Disconnect();
    _eventsRegistered = false;
}

// The adapter stops listening before it calls back: a callback may start the next show, which lets this
// adapter go, so nothing of it is touched after the callbacks.
void IronSourceInterstitialEventAdapter::OnInterstitialFailed(const Engine::AdError& error)
{
    // Local copies, because the members vanish if a callback destroys the adapter. The second
    // callback can then still be called.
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
    // LogTag is static, so this line needs nothing from an adapter that may be gone by now.
    Log::Debug("Interstitial ad closed.", LogTag);
}

} // namespace Game::Presentation::Managers
