/*
 * Runs a local HTTPS server whose POST handler copies the request into a list, waits for the set
 * delay and answers with a fixed JSON body and the status given at construction. The handler runs
 * on a server thread while the test reads the list through Requests, so both take the same mutex
 * and the test gets a copy. A client reaches it through BaseUrl and has to accept the authority
 * passed to the constructor.
 */
#pragma once

// A stand-in for the game's portal on 127.0.0.1 over HTTPS, with a certificate of a test authority: it
// writes down every request that reaches it and answers as it is told.

#include "engine/net/LocalServer.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/TestCertificates.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

class RecordingPortal final {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string contentType;
        std::string authorization;
        std::string body;
    };

    explicit RecordingPortal(const Engine::Testing::Authority& authority, int status = 200,
        const std::string& location = {})
    {
        Engine::Testing::Leaf leaf = Engine::Testing::MakeLeaf(authority, {});
        // The leaf comes first and its issuer after it, the order a TLS server expects in a chain
        // file.
        Engine::Testing::WriteTextFile(_folder.Path() / "chain.pem",
            leaf.Certificate.ToPem() + authority.Certificate.ToPem());
        Engine::Testing::WriteTextFile(_folder.Path() / "key.pem", Engine::Testing::KeyPem(leaf.PrivateKey.get()));
        // The server is made only now because it is given the paths of the two files written
        // above.
        _server.emplace((_folder.Path() / "chain.pem").string(), (_folder.Path() / "key.pem").string());
        _server->Http().Post(".*",
            [this, status, location](const httplib::Request& request, httplib::Response& response) {
                {
                    // The lock ends before the sleep, so a request can be read from the list while
                    // its answer is still held back.
                    std::lock_guard lock(_mutex);
                    _received.push_back({request.method, request.path, request.get_header_value("Content-Type"),
                        request.get_header_value("Authorization"), request.body});
                }
                std::this_thread::sleep_for(_answerDelay.load());
                response.status = status;
                // With a redirect status, a location tells the client where to go next; when it is
                // empty the header is left out.
                if (!location.empty()) {
                    response.set_header("Location", location);
                }
                response.set_content(R"({"ok":true})", "application/json");
            });
    }

    [[nodiscard]] std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(_server->Port()); }
    // A portal that takes its time: the answers to later requests leave after delay.
    void DelayAnswers(std::chrono::milliseconds delay) { _answerDelay.store(delay); }

    [[nodiscard]] std::vector<Received> Requests() const
    {
        std::lock_guard lock(_mutex);
        return _received;
    }

private:
    Engine::Testing::TempFolder _folder;
    std::optional<Engine::Testing::LocalServer> _server;
    mutable std::mutex _mutex;
    std::vector<Received> _received;
    std::atomic<std::chrono::milliseconds> _answerDelay{std::chrono::milliseconds(0)};
};

} // namespace Testing
