#pragma once

#include "portal/BearerToken.h"
#include "portal/LeaderboardStore.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace Portal {

struct PortalServerSettings {
    // Both empty for plain HTTP (behind a proxy that speaks TLS); both set for HTTPS. The certificate
    // file may hold the chain after the server's own certificate.
    std::filesystem::path CertificateFile;
    std::filesystem::path KeyFile;
    // Where the DejaVu font files are served from.
    std::filesystem::path FontFolder;
    std::size_t Threads = 16;
};

// The portal's web server: the leaderboard post, the board as pages and as JSON, the licence and
// privacy pages, the style sheet and the font.
class PortalServer final {
public:
    static constexpr std::size_t MaxBodyBytes = 4096;
    static constexpr int TopLimit = 100;
    static constexpr int JsonLimitMax = 1000;

    // Throws std::runtime_error when the certificate or the key cannot be used.
    PortalServer(LeaderboardStore& store, BearerToken token, PortalServerSettings settings);
    ~PortalServer();
    PortalServer(const PortalServer&) = delete;
    PortalServer& operator=(const PortalServer&) = delete;

    // Binds to the address (port 0 picks a free one) and returns the port. Throws std::runtime_error
    // when the address cannot be bound.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); the requests under way are answered first.
    void Listen();
    // Safe from any thread.
    void Stop();

    [[nodiscard]] bool Secure() const noexcept { return !_settings.CertificateFile.empty(); }

private:
    void Route();

    LeaderboardStore& _store;
    BearerToken _token;
    PortalServerSettings _settings;
    std::unique_ptr<httplib::Server> _http;
    std::string _regularFont;
    std::string _boldFont;
    // The library ignores a stop that comes before it runs; these let Stop() wait for that moment.
    std::atomic<bool> _listenCalled = false;
    std::atomic<bool> _listenDone = false;
    std::atomic<bool> _stopRequested = false;
};

} // namespace Portal
