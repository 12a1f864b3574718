/*
 * Turns the network's rewarded-video signals into the callbacks of a single show. Construction
 * reports "Requested" and subscribes to four signals. Opening and closing pass through as state
 * names and leave the subscriptions alone, while a reward or a show failure ends them all before
 * the caller is told. A callback may destroy the adapter, so each handler works from local copies
 * once it starts calling out.
 */
#include "services/IronSourceVideoRewardEventAdapter.h"

#include "engine/core/Delegate.h"
#include "logging/Log.h"

namespace Game::Presentation::Managers {

using Corvane::Libraries::Logging::Log;

IronSourceVideoRewardEventAdapter::IronSourceVideoRewardEventAdapter(Engine::LocalAdNetwork& sdk,
    EventReceivedCallback onEventReceived, RewardedCallback onRewarded, FailedCallback onFailed)
    : _sdk(sdk)
    , _onRewarded(std::move(onRewarded))
    , _onFailed(std::move(onFailed))
    , _onEventReceived(std::move(onEventReceived))
{
    if (_onEventReceived) {
        _onEventReceived("Requested");
    }
    RegisterEvents();
}

IronSourceVideoRewardEventAdapter::~IronSourceVideoRewardEventAdapter() { UnregisterEvents(); }

void IronSourceVideoRewardEventAdapter::RegisterEvents()
{
    // Keeps a second call from subscribing again while the first subscriptions stand.
    if (_eventsRegistered) {
        return;
    }
    using Adapter = IronSourceVideoRewardEventAdapter;
    _rewarded = _sdk.RewardedVideoRewarded.Connect(
        Engine::Delegate<void(const Engine::AdPlacement&)>::Bind(this, &Adapter::OnRewarded));
    _showFailed = _sdk.RewardedVideoShowFailed.Connect(
        Engine::Delegate<void(const Engine::AdError&)>::Bind(this, &Adapter::OnShowFailed));
    _opened = _sdk.RewardedVideoOpened.Connect(Engine::Delegate<void()>::Bind(this, &Adapter::OnOpened));
    _closed = _sdk.RewardedVideoClosed.Connect(Engine::Delegate<void()>::Bind(this, &Adapter::OnClosed));
    _eventsRegistered = true;
}

void IronSourceVideoRewardEventAdapter::UnregisterEvents()
{
    if (!_eventsRegistered) {
        return;
    }
    // All four go together, so once an outcome has been handled, a later "Closed" is no longer
    // reported.
    _rewarded.Disconnect();
    _showFailed.Disconnect();
    _opened.Disconnect();
    _closed.Disconnect();
    _eventsRegistered = false;
}

void IronSourceVideoRewardEventAdapter::OnOpened()
{
    if (_onEventReceived) {
        // The copy keeps the function object alive while it runs, even if the callback destroys
        // the adapter and its member with it.
        const EventReceivedCallback onEventReceived = _onEventReceived;
        onEventReceived("Opened");
    }
}

void IronSourceVideoRewardEventAdapter::OnClosed()
{
    // Listening goes on here because the reward may arrive after the video has closed;
    // unregistering now would lose it.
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
    // Copied ahead of the callbacks because the log line below uses the name after they have run,
    // without relying on the placement still being there.
    const std::string placementName = placement.PlacementName;
    // From here on a repeated reward signal no longer reaches this adapter, so onRewarded runs at
    // most once per registration.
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
