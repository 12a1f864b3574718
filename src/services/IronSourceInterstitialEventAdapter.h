#pragma once

#include "engine/core/Connection.h"
#include "engine/services/LocalAdNetwork.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Game::Presentation::Managers {

// Listens to the network's interstitial events for one show and turns the first outcome (closed, or a
// load or show failure) into the caller's callbacks; then it stops listening.
class IronSourceInterstitialEventAdapter final {
public:
    static constexpr std::string_view LogTag = "Game.Presentation.Managers.IronSourceInterstitialEventAdapter";

    using EventReceivedCallback = std::function<void(const std::string& state)>;
    using RewardedCallback = std::function<void()>;
    using FailedCallback = std::function<void(const std::string& description)>;

    IronSourceInterstitialEventAdapter(Engine::LocalAdNetwork& sdk, EventReceivedCallback onEventReceived,
        RewardedCallback onRewarded, FailedCallback onFailed);
    ~IronSourceInterstitialEventAdapter();
    IronSourceInterstitialEventAdapter(const IronSourceInterstitialEventAdapter&) = delete;
    IronSourceInterstitialEventAdapter& operator=(const IronSourceInterstitialEventAdapter&) = delete;

    void Dispose() { UnregisterEvents(); }
    void RegisterEvents();
    void UnregisterEvents();
    [[nodiscard]] bool EventsRegistered() const noexcept { return _eventsRegistered; }

private:
    void OnInterstitialFailed(const Engine::AdError& error);
    void OnInterstitialClosed();

    Engine::LocalAdNetwork& _sdk;
    RewardedCallback _onRewarded;
    FailedCallback _onFailed;
    EventReceivedCallback _onEventReceived;
    bool _eventsRegistered = false;
    // The subscriptions end with the adapter, so the network never calls an adapter that has gone.
    Engine::Connection _loadFailed;
    Engine::Connection _showFailed;
    Engine::Connection _closed;
};

} // namespace Game::Presentation::Managers
