/*
 * Builds and sends the leaderboard post as a coroutine. CallLogin looks up the web client and
 * settings and passes them to the static Post, whose by-value parameters live in the coroutine's
 * frame and so outlast the sender. Post fills in a missing device id, refuses an empty or
 * non-https address, then sends the request and waits for the answer.
 */
#include "services/LeaderboardSender.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "engine/services/Settings.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace {

// The member as the compact record text writes it when the player has no device id.
constexpr std::string_view EmptyDeviceIdMember = R"("device_id":"")";

bool IsHttps(std::string_view url)
{
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

LeaderboardSender::LeaderboardSender(Engine::World& world, std::chrono::milliseconds timeout)
    : _world(world), _timeout(timeout)
{
}

Engine::Routine LeaderboardSender::CallLogin(std::string logindataJsonString) const
{
    const auto& settings = _world.GetService<Engine::Settings>();
    return Post(_world.GetService<Engine::WebClient>(), settings.PortalUrl, settings.PortalToken,
        settings.PlaceholderDeviceId, std::move(logindataJsonString), _timeout);
}

Engine::Routine LeaderboardSender::Post(Engine::WebClient& web, std::string portalUrl, Engine::Secret token,
    std::string placeholderDeviceId, std::string body, std::chrono::milliseconds timeout)
{
    Engine::Debug::Log("LeaderboardSender: saving..." + body);
    // An exact text search: the member matches only without spaces around the colon, and only its
    // first occurrence is replaced.
    if (const auto found = body.find(EmptyDeviceIdMember); found != std::string::npos) {
        Engine::Debug::Log("LeaderboardSender: no device id");
        // Dumping through the JSON library adds the quotes and escapes special characters, so the
        // body stays valid whatever the placeholder contains.
        body.replace(found, EmptyDeviceIdMember.size(), R"("device_id":)" + nlohmann::json(placeholderDeviceId).dump());
    }
    if (portalUrl.empty()) {
        Engine::Debug::Log("LeaderboardSender: no portal address is set (setting portalUrl); the post is skipped");
        co_return;
    }
    if (!IsHttps(portalUrl)) {
        Engine::Debug::LogWarning("LeaderboardSender: the portal address is not https, and the token travels only "
                                  "over TLS; the post is skipped");
        co_return;
    }
    while (!portalUrl.empty() && portalUrl.back() == '/') {
        portalUrl.pop_back();
    }
    std::vector<Engine::WebHeader> headers{{"Content-Type", "application/json"},
        {"Authorization", "Bearer " + token.Reveal()}};
    Engine::Debug::Log("LeaderboardSender: request send");
    const Engine::WebRequest request = web.Post(portalUrl + std::string(ApiPath), std::move(body), std::move(headers),
        timeout);
    // The screens that post close at once, and their routines stop with them; the answer is told by the
    // request itself, so that a failure is still logged after the screen has gone.
    request.OnCompleted([](const Engine::WebRequest& answered) {
        if (!answered.Error().empty()) {
            Engine::Debug::LogError("Error: " + answered.Error());
        } else {
            Engine::Debug::Log("All OK");
            Engine::Debug::Log("Status Code: " + std::to_string(answered.ResponseCode()));
        }
    });
    co_await request;
}
