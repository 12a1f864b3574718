#pragma once

// Servers on 127.0.0.1 for the web tests: a real HTTP(S) server on an ephemeral port, and a socket that
// takes connections and never answers.

#include "support/LoopbackPort.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace Engine::Testing {

class LocalServer final {
public:
    LocalServer() : LocalServer(std::make_unique<httplib::Server>(), "http") {}
    LocalServer(const std::string& certificatePath, const std::string& keyPath)
        : LocalServer(std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str()), "https")
    {
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer()
    {
        _server->stop();
        _thread.join();
    }

    [[nodiscard]] httplib::Server& Http() { return *_server; }
    [[nodiscard]] int Port() const noexcept { return _port; }
    [[nodiscard]] std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const
    {
        return _scheme + "://" + host + ":" + std::to_string(_port) + path;
    }

private:
    LocalServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : _server(std::move(server)), _scheme(std::move(scheme))
    {
        if (!_server->is_valid()) {
            throw std::runtime_error("the local test server could not be set up");
        }
        // The client keeps connections for reuse; a server thread that waits on each of them would leave
        // the small pool empty while many requests run at once.
        _server->set_keep_alive_max_count(1);
        _port = _server->bind_to_any_port("127.0.0.1");
        if (_port <= 0) {
            throw std::runtime_error("the local test server found no port");
        }
        _thread = std::thread([this] { _server->listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server->is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::unique_ptr<httplib::Server> _server;
    std::string _scheme;
    int _port = 0;
    std::thread _thread;
};

// Listens on an ephemeral port and never accepts: connections complete in the kernel's backlog, the
// request is sent, and no answer ever comes.
class SilentServer final {
public:
    SilentServer()
    {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(_socket, 16) != 0
            || ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("the silent test server could not listen");
        }
        _port = ntohs(address.sin_port);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ~SilentServer() { ::close(_socket); }

    [[nodiscard]] std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    int _socket = -1;
    int _port = 0;
};

// A port on 127.0.0.1 where nobody listens: connecting to it is refused.
inline int ClosedPort() { return TestSupport::UnusedLoopbackPort(); }

} // namespace Engine::Testing
