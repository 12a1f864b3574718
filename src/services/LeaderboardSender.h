#pragma once

#include "engine/core/Routine.h"
#include "engine/services/Secret.h"

#include <chrono>
#include <string>
#include <string_view>

namespace Engine {
class WebClient;
class World;
} // namespace Engine

// Posts the player's leaderboard record to the game's web portal, fire and forget: the answer is only
// logged. The portal address, its token and the placeholder device id are settings; without an address
// nothing is sent. The token goes only to an https address, in the Authorization header, and never into
// a log line; the web client follows no redirect, so it cannot travel to another host either.
class LeaderboardSender final {
public:
    static constexpr std::string_view ApiPath = "/api/ternvale";
    // A portal that stops answering does not keep the request for ever.
    static constexpr std::chrono::milliseconds DefaultTimeout = std::chrono::seconds(30);

    // The world gives the web client and the settings when CallLogin is called.
    explicit LeaderboardSender(Engine::World& world, std::chrono::milliseconds timeout = DefaultTimeout);

    // The post as a routine for a scene component to run: StartCoroutine(sender.CallLogin(body)). Its first
    // step sends the request and it ends after the answer. It keeps what it needs, so the sender may go
    // at once.
    [[nodiscard]] Engine::Routine CallLogin(std::string logindataJsonString) const;

private:
    static Engine::Routine Post(Engine::WebClient& web, std::string portalUrl, Engine::Secret token,
        std::string placeholderDeviceId, std::string body, std::chrono::milliseconds timeout);

    Engine::World& _world;
    std::chrono::milliseconds _timeout;
};
