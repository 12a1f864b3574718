#pragma once

#include "engine/core/Connection.h"
#include "engine/services/LocalAdNetwork.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Game::Presentation::Managers {

// Listens to the network's rewarded-video events for one show: the reward or a show failure is its
// outcome, after which it stops listening. Opening and closing only report their state name; after
// "Closed" it goes on listening until a reward, a failure or the next show.
class IronSourceVideoRewardEventAdapter final {
public:
    static constexpr std::string_view LogTag = "Game.Presentation.Managers.IronSourceVideoRewardEventAdapter";

    using EventReceivedCallback = std::function<void(const std::string& state)>;
    using RewardedCallback = std::function<void()>;
    using FailedCallback = std::function<void(const std::string& description)>;

    IronSourceVideoRewardEventAdapter(Engine::LocalAdNetwork& sdk, EventReceivedCallback onEventReceived,
        RewardedCallback onRewarded, FailedCallback onFailed);
    ~IronSourceVideoRewardEventAdapter();
    IronSourceVideoRewardEventAdapter(const IronSourceVideoRewardEventAdapter&) = delete;
    IronSourceVideoRewardEventAdapter& operator=(const IronSourceVideoRewardEventAdapter&) = delete;

    void Dispose() { UnregisterEvents(); }
    void RegisterEvents();
    void UnregisterEvents();
    [[nodiscard]] bool EventsRegistered() const noexcept { return _eventsRegistered; }

private:
    void OnOpened();
    void OnClosed();
    void OnShowFailed(const Engine::AdError& error);
    void OnRewarded(const Engine::AdPlacement& placement);

    Engine::LocalAdNetwork& _sdk;
    RewardedCallback _onRewarded;
    FailedCallback _onFailed;
    EventReceivedCallback _onEventReceived;
    bool _eventsRegistered = false;
    // The subscriptions end with the adapter, so the network never calls an adapter that has gone.
    Engine::Connection _rewarded;
    Engine::Connection _showFailed;
    Engine::Connection _opened;
    Engine::Connection _closed;
};

} // namespace Game::Presentation::Managers
