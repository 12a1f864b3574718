#pragma once

#include "engine/core/MainThreadQueue.h"
#include "engine/net/X509Certificate.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

struct WebHeader {
    std::string Name;
    std::string Value;
};

namespace Detail {
struct WebRequestState;
struct WebResult;
struct WebTransfer;
} // namespace Detail

// A handle on one web request. Copies share the request; the results are filled in on the main thread,
// inside the frame loop, when the client's queue is drained, so reading them there needs no locking.
// After completion exactly one of these holds: Error() is empty (the exchange took place, whatever its
// status code), or Error() names the transport failure, the time-out or the cancellation.
class WebRequest final {
public:
    using CompletionCallback = std::function<void(const WebRequest&)>;

    WebRequest() = default;

    [[nodiscard]] bool IsValid() const noexcept { return _state != nullptr; }
    [[nodiscard]] bool IsDone() const noexcept;
    [[nodiscard]] bool IsCancelled() const noexcept;
    // The HTTP status code; 0 when no answer arrived.
    [[nodiscard]] std::int64_t ResponseCode() const noexcept;
    // The answer body of a text request (POST or GET of text).
    [[nodiscard]] const std::string& Text() const noexcept;
    // Empty when the exchange succeeded.
    [[nodiscard]] const std::string& Error() const noexcept;
    [[nodiscard]] const std::string& Url() const noexcept;

    // Runs callback once, on the main thread, when the request completes; at once when it already has.
    void OnCompleted(CompletionCallback callback) const;

    // Blocks the calling (main) thread until the exchange has ended or timeout has passed, and then
    // completes the request at once, running its callbacks. Returns IsDone().
    bool Wait(std::chrono::milliseconds timeout) const;

    friend bool operator==(const WebRequest& a, const WebRequest& b) noexcept { return a._state == b._state; }

private:
    friend class WebClient;
    friend struct WebRequestAccess;
    explicit WebRequest(std::shared_ptr<Detail::WebRequestState> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::WebRequestState> _state;
};

// What every request of a client is held to, besides its own time-out: a server that has not accepted
// the connection after ConnectTimeout, or that sends nothing for StallTimeout once connected (the
// tester's server that accepts and never answers), ends the request with an error instead of holding
// it open for ever. A client made for a quicker service may lower them; the stall is counted in whole
// seconds.
struct WebLimits {
    std::chrono::milliseconds ConnectTimeout = std::chrono::seconds(15);
    std::chrono::milliseconds StallTimeout = std::chrono::seconds(30);
};

// HTTP(S) client. One worker thread drives all transfers, started with the web library at the first
// request (a request made when the library cannot be loaded completes with an error saying so);
// completions are posted to the main-thread queue given at construction, so callbacks run in the frame
// loop. Only http and https addresses are
// accepted, and redirects are not followed. Secure requests go through the process-wide
// CertificateValidation hook.
//
// Destruction stops the worker at once (only a certificate callback that is running is waited for: a
// strict chain rebuild can take up to its time-out); requests still running complete as cancelled
// through the queue, which must outlive the client, and nothing calls back into the client.
class WebClient final {
public:
    // No time-out of the request's own: only the client's limits end it.
    static constexpr std::chrono::milliseconds NoTimeout{0};
    // The system's whole bundle of authorities is a few hundred kilobytes.
    static constexpr std::size_t MaxAuthorityFileBytes = std::size_t{16} * 1024 * 1024;

    explicit WebClient(MainThreadQueue& mainThread, WebLimits limits = {});
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;
    ~WebClient();

    // POST of a raw body; headers are sent in the given order.
    WebRequest Post(std::string url, std::string body, std::vector<WebHeader> headers,
        std::chrono::milliseconds timeout = NoTimeout);
    // GET whose answer body is kept as text.
    WebRequest GetText(std::string url, std::vector<WebHeader> headers = {},
        std::chrono::milliseconds timeout = NoTimeout);
    // GET whose answer body replaces the file at target, only when the whole answer arrived with a
    // 2xx status; otherwise the file is left as it was and Error() says why.
    WebRequest GetFile(std::string url, std::filesystem::path target, std::chrono::milliseconds timeout);

    // Trusts the certificate authorities of a PEM file beside the system's, for the secure requests made
    // after the call: how a private portal with an authority of its own is reached. The checks stay as
    // strict as ever (chain, validity, host name). Throws std::runtime_error naming the file when it
    // cannot be read (also when it is no regular file or larger than MaxAuthorityFileBytes) or holds no
    // certificate; what was trusted before stays trusted.
    void AddTrustedAuthorities(const std::filesystem::path& pemFile);

    // The queue completions go through; work that belongs with them can be posted there too.
    [[nodiscard]] MainThreadQueue& MainThread() const noexcept { return _mainThread; }

    // Requests handed to the worker that have not ended yet.
    [[nodiscard]] std::size_t PendingCount() const;

    // Blocks the calling thread until every request handed to the worker has ended, or limit has passed;
    // returns whether none is left. Their completions are posted as ever: the caller drains the queue to
    // run them. For a game that is quitting, so that a post just sent is not cut off.
    bool WaitForPending(std::chrono::milliseconds limit) const;

private:
    WebRequest Submit(std::unique_ptr<Detail::WebTransfer> transfer);
    // Loads the web library and starts the worker, at the first request; called under _mutex. Returns
    // why it cannot, or nothing.
    std::string StartWorker();
    void End(Detail::WebTransfer& transfer, Detail::WebResult result);
    void Run();

    MainThreadQueue& _mainThread;
    const WebLimits _limits;
    mutable std::mutex _mutex;
    std::deque<std::unique_ptr<Detail::WebTransfer>> _incoming;
    std::size_t _pending = 0;
    mutable std::condition_variable _noneLeft;
    // Shared with the transfers made since; replaced, never changed, when more are added.
    std::shared_ptr<const std::vector<X509Certificate>> _trustedAuthorities;
    bool _stopping = false;
    // Made with the worker, at the first request.
    void* _multi = nullptr; // CURLM*, kept opaque so users need no curl headers
    std::thread _worker;
};

} // namespace Engine
