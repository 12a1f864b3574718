#include "engine/net/WebClient.h"

#include "engine/net/CertificateValidation.h"
#include "engine/net/CurlLibrary.h"
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <strings.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

namespace Engine {

namespace {
const Detail::CurlLibrary& Curl() { return Detail::CurlLibrary::Get(); }
} // namespace

namespace Detail {

// The field order matters: End's callers build this by position, as in { 0, {}, error, false }.
struct WebResult {
    std::int64_t ResponseCode = 0;
    std::string Text;
    std::string Error;
    bool Cancelled = false;
};

struct WebRequestState {
    explicit WebRequestState(std::string url) : Url(std::move(url)) {}

    const std::string Url;

    // Hand-over from the worker: written once under the mutex, then Ended.
    std::mutex Mutex;
    std::condition_variable EndedSignal;
    bool Ended = false;
    WebResult Pending;

    // Main thread only; Result is written once, before Done.
    std::atomic<bool> Done = false;
    WebResult Result;
    std::vector<WebRequest::CompletionCallback> Callbacks;
};

enum class WebMethod { Post, GetText, GetFile };

struct WebTransfer {
    std::shared_ptr<WebRequestState> State;
    WebMethod Method = WebMethod::GetText;
    std::string Url;
    std::string Body;
    std::vector<WebHeader> Headers;
    std::chrono::milliseconds Timeout{0};
    WebLimits Limits;
    std::filesystem::path Target;
    std::shared_ptr<const std::vector<X509Certificate>> TrustedAuthorities;

    // Worker side.
    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    std::string Host;
    std::string Response;
    // Set by CollectText when it refuses data, so that Finish can name the real cause instead of
    // curl's general write error.
    bool TooLarge = false;
    std::string TemporaryPath;
    // Non-null only while an unpublished download is open; Publish clears it when it takes the
    // file over.
    std::FILE* File = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    WebTransfer() = default;
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;
    ~WebTransfer()
    {
        if (File != nullptr) {
            std::fclose(File);
            std::remove(TemporaryPath.c_str());
        }
        // Without a handle or a list the library may never have been loaded.
        if (Easy != nullptr) {
            Curl().easy_cleanup(Easy);
        }
        if (HeaderList != nullptr) {
            Curl().slist_free_all(HeaderList);
        }
    }
};

} // namespace Detail

// Lets this file's helpers make handles without widening the public interface.
struct WebRequestAccess {
    static WebRequest Make(std::shared_ptr<Detail::WebRequestState> state) { return WebRequest(std::move(state)); }
};

namespace {

using Detail::WebMethod;
using Detail::WebRequestState;
using Detail::WebResult;
using Detail::WebTransfer;

// Answers kept in memory are tables and small documents; a runaway answer must not eat the heap.
constexpr std::size_t MaxTextBytes = std::size_t{64} * 1024 * 1024;

// The accessors return references, so they need a lasting object to refer to when there is no
// result yet.
const std::string EmptyText;

// Reached both from the posted work and from WebRequest::Wait, in either order; whichever comes
// first after End does the job and the other returns at the Done check. A Wait that timed out
// leaves at the Ended check instead.
void Complete(const std::shared_ptr<WebRequestState>& state)
{
    {
        std::lock_guard lock(state->Mutex);
        if (!state->Ended || state->Done.load()) {
            return;
        }
        state->Result = std::move(state->Pending);
        state->Done.store(true);
    }
    // The callbacks are taken out and run without the mutex, so one of them may call OnCompleted
    // or Wait on the same request. Done is already true by then, so a callback added from inside
    // runs at once and does not change the list being walked.
    std::vector<WebRequest::CompletionCallback> callbacks;
    callbacks.swap(state->Callbacks);
    for (const auto& callback : callbacks) {
        callback(WebRequestAccess::Make(state));
    }
}

std::size_t CollectText(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<WebTransfer*>(user);
    const std::size_t bytes = size * count;
    // The total may reach exactly 64 MiB (67,108,864 bytes); the block that would pass it is
    // dropped whole. Returning fewer bytes than were offered makes curl abort the transfer.
    if (transfer->Response.size() + bytes > MaxTextBytes) {
        transfer->TooLarge = true;
        return 0;
    }
    transfer->Response.append(data, bytes);
    return bytes;
}

std::size_t CollectFile(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<WebTransfer*>(user);
    // fwrite counts items, while curl expects bytes. A short write, such as on a full disk, gives
    // a smaller number and so ends the transfer with an error.
    return std::fwrite(data, size, count, transfer->File) * size;
}

CURLcode PrepareTls(CURL*, void* sslContext, void* user)
{
    auto* transfer = static_cast<WebTransfer*>(user);
    auto* context = static_cast<SSL_CTX*>(sslContext);
    if (transfer->TrustedAuthorities) {
        X509_STORE* store = SSL_CTX_get_cert_store(context);
        for (const X509Certificate& authority : *transfer->TrustedAuthorities) {
            // An authority the store already holds is not an error.
            X509_STORE_add_cert(store, authority.Native());
        }
    }
    CertificateValidation::InstallInto(context, {transfer->Url, transfer->Host});
    return CURLE_OK;
}

std::string HostOf(const std::string& url)
{
    std::string host;
    CURLU* parsed = Curl().url();
    if (parsed == nullptr) {
        return host;
    }
    char* part = nullptr;
    if (Curl().url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
        && Curl().url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        Curl().free(part);
    }
    Curl().url_cleanup(parsed);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    return host;
}

std::string SystemError(int error) { return std::error_code(error, std::system_category()).message(); }

// Sets the transfer up; returns an error text when it cannot start.
std::string Start(WebTransfer& transfer)
{
    transfer.Easy = Curl().easy_init();
    if (transfer.Easy == nullptr) {
        return "cannot start a transfer";
    }
    CURL* easy = transfer.Easy;
    transfer.Host = HostOf(transfer.Url);
    Curl().easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    Curl().easy_setopt(easy, CURLOPT_URL, transfer.Url.c_str());
    // Addresses come from settings and servers; nothing but the web is reachable through them.
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorBuffer);
    Curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    Curl().easy_setopt(easy, CURLOPT_USERAGENT, "zarezora");
    Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, PrepareTls);
    Curl().easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &transfer);
    if (transfer.Timeout.count() > 0) {
        Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.Timeout.count()));
    }
    Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
        static_cast<long>(std::max<std::int64_t>(transfer.Limits.ConnectTimeout.count(), 1)));
    const auto stallSeconds = std::chrono::ceil<std::chrono::seconds>(transfer.Limits.StallTimeout).count();
    Curl().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<std::int64_t>(stallSeconds, 1)));

    bool hasExpect = false;
    for (const WebHeader& header : transfer.Headers) {
        if (header.Name.find_first_of("\r\n:") != std::string::npos
            || header.Value.find_first_of("\r\n") != std::string::npos) {
            return fmt::format("header \"{}\" is not a valid header", header.Name);
        }
        hasExpect = hasExpect || strcasecmp(header.Name.c_str(), "Expect") == 0;
        const std::string line = header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value;
        transfer.HeaderList = Curl().slist_append(transfer.HeaderList, line.c_str());
    }
    if (transfer.Method == WebMethod::Post && !hasExpect) {
        // Without this, a body over 1 KiB waits a second for a "100 Continue" that many servers never send.
        transfer.HeaderList = Curl().slist_append(transfer.HeaderList, "Expect:");
    }
    Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.HeaderList);

    switch (transfer.Method) {
    case WebMethod::Post:
        Curl().easy_setopt(easy, CURLOPT_POST, 1L);
        Curl().easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.Body.data());
        Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.Body.size()));
        [[fallthrough]];
    case WebMethod::GetText:
        Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectText);
        Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        break;
    case WebMethod::GetFile: {
        // The answer goes to a temporary file beside the target, which replaces the target only once
        // the whole answer is in: a failed download never leaves a half-written file behind.
        std::string pattern = transfer.Target.string() + ".download-XXXXXX";
        const int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) {
            return fmt::format("cannot write {}: {}", transfer.Target.string(), SystemError(errno));
        }
        transfer.TemporaryPath = pattern;
        transfer.File = fdopen(descriptor, "wb");
        if (transfer.File == nullptr) {
            const int error = errno;
            ::close(descriptor);
            std::remove(pattern.c_str());
            return fmt::format("cannot write {}: {}", transfer.Target.string(), SystemError(error));
        }
        Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectFile);
        Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        break;
    }
    }
    return {};
}

// Moves the downloaded file over the target; returns an error text when it cannot.
std::string Publish(WebTransfer& transfer)
{
    std::FILE* file = transfer.File;
    // From here on this function owns the file; the destructor must neither close it again nor
    // remove the published result.
    transfer.File = nullptr;
    // The data is forced to disk before the rename. Otherwise a power loss could leave the
    // target's name pointing at incomplete content.
    const bool written = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(transfer.TemporaryPath.c_str());
        return fmt::format("cannot write {}: {}", transfer.Target.string(), SystemError(written ? errno : writeError));
    }
    // rename replaces an existing target in one step, so a reader opening it finds either the old
    // file or the complete new one.
    if (std::rename(transfer.TemporaryPath.c_str(), transfer.Target.c_str()) != 0) {
        const int error = errno;
        std::remove(transfer.TemporaryPath.c_str());
        return fmt::format("cannot write {}: {}", transfer.Target.string(), SystemError(error));
    }
    // Syncing the folder makes the rename itself durable. A bare file name has no parent path, so
    // the current folder is used. A failure here is not reported, since the new file is already in
    // place.
    const std::filesystem::path folder = transfer.Target.has_parent_path() ? transfer.Target.parent_path() : ".";
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return {};
}

WebResult Finish(WebTransfer& transfer, CURLcode code)
{
    WebResult result;
    long status = 0;
    Curl().easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
    result.ResponseCode = status;
    if (code != CURLE_OK) {
        if (transfer.TooLarge) {
            result.Error = fmt::format("the answer is larger than {} bytes", MaxTextBytes);
        } else {
            result.Error = transfer.ErrorBuffer[0] != '\0' ? transfer.ErrorBuffer : Curl().easy_strerror(code);
        }
        return result;
    }
    if (transfer.Method == WebMethod::GetFile) {
        if (status < 200 || status > 299) {
            result.Error = fmt::format("HTTP status {}", status);
        } else {
            result.Error = Publish(transfer);
        }
        return result;
    }
    result.Text = std::move(transfer.Response);
    return result;
}

} // namespace

bool WebRequest::IsDone() const noexcept { return _state != nullptr && _state->Done.load(); }

bool WebRequest::IsCancelled() const noexcept { return IsDone() && _state->Result.Cancelled; }

std::int64_t WebRequest::ResponseCode() const noexcept { return IsDone() ? _state->Result.ResponseCode : 0; }

const std::string& WebRequest::Text() const noexcept { return IsDone() ? _state->Result.Text : EmptyText; }

const std::string& WebRequest::Error() const noexcept { return IsDone() ? _state->Result.Error : EmptyText; }

const std::string& WebRequest::Url() const noexcept { return _state != nullptr ? _state->Url : EmptyText; }

// Without a request or with an empty callback nothing happens. If the exchange has ended but
// Complete has not run yet, the callback is still queued and Complete picks it up.
void WebRequest::OnCompleted(CompletionCallback callback) const
{
    if (_state == nullptr || !callback) {
        return;
    }
    if (IsDone()) {
        callback(*this);
        return;
    }
    _state->Callbacks.push_back(std::move(callback));
}

bool WebRequest::Wait(std::chrono::milliseconds timeout) const
{
    if (_state == nullptr) {
        return false;
    }
    {
        std::unique_lock lock(_state->Mutex);
        // The predicate covers an exchange that ended before the wait began, as well as spurious
        // wake-ups. A zero timeout just polls.
        _state->EndedSignal.wait_for(lock, timeout, [this] { return _state->Ended; });
    }
    Complete(_state);
    return IsDone();
}

WebClient::WebClient(MainThreadQueue& mainThread, WebLimits limits) : _mainThread(mainThread), _limits(limits) {}

WebClient::~WebClient()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    if (!_worker.joinable()) {
        return;
    }
    Curl().multi_wakeup(static_cast<CURLM*>(_multi));
    _worker.join();
    for (auto& transfer : _incoming) {
        End(*transfer, {0, {}, "cancelled: the web client shut down", true});
    }
    _incoming.clear();
    Curl().multi_cleanup(static_cast<CURLM*>(_multi));
}

WebRequest WebClient::Post(std::string url, std::string body, std::vector<WebHeader> headers,
    std::chrono::milliseconds timeout)
{
    auto transfer = std::make_unique<WebTransfer>();
    transfer->Method = WebMethod::Post;
    transfer->Url = std::move(url);
    transfer->Body = std::move(body);
    transfer->Headers = std::move(headers);
    transfer->Timeout = timeout;
    return Submit(std::move(transfer));
}

WebRequest WebClient::GetText(std::string url, std::vector<WebHeader> headers, std::chrono::milliseconds timeout)
{
    auto transfer = std::make_unique<WebTransfer>();
    transfer->Method = WebMethod::GetText;
    transfer->Url = std::move(url);
    transfer->Headers = std::move(headers);
    transfer->Timeout = timeout;
    return Submit(std::move(transfer));
}

WebRequest WebClient::GetFile(std::string url, std::filesystem::path target, std::chrono::milliseconds timeout)
{
    auto transfer = std::make_unique<WebTransfer>();
    transfer->Method = WebMethod::GetFile;
    transfer->Url = std::move(url);
    transfer->Target = std::move(target);
    transfer->Timeout = timeout;
    return Submit(std::move(transfer));
}

// The count drops in End, before the completion has run on the main thread, so zero does not mean
// that all callbacks have been called.
std::size_t WebClient::PendingCount() const
{
    std::lock_guard lock(_mutex);
    return _pending;
}

bool WebClient::WaitForPending(std::chrono::milliseconds limit) const
{
    std::unique_lock lock(_mutex);
    return _noneLeft.wait_for(lock, limit, [this] { return _pending == 0; });
}

void WebClient::AddTrustedAuthorities(const std::filesystem::path& pemFile)
{
    // Read as every file from outside is: a FIFO named in the settings would otherwise block the start
    // in open(), where no stop signal reaches, and a device would be read for ever.
    std::string pem;
    try {
        pem = Storage::ReadAllText(pemFile, MaxAuthorityFileBytes);
    } catch (const std::exception& error) {
        throw std::runtime_error(
            fmt::format("The certificate authority file {} cannot be read ({})", pemFile.string(), error.what()));
    }
    std::vector<X509Certificate> read;
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr) {
        throw std::bad_alloc();
    }
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        read.emplace_back(certificate);
    }
    BIO_free(bio);
    // The loop ends on the first block that is no certificate; that is how the file ends, not a fault.
    ERR_clear_error();
    if (read.empty()) {
        throw std::runtime_error(
            fmt::format("The certificate authority file {} holds no PEM certificate", pemFile.string()));
    }
    std::lock_guard lock(_mutex);
    auto authorities = std::make_shared<std::vector<X509Certificate>>();
    if (_trustedAuthorities) {
        *authorities = *_trustedAuthorities;
    }
    authorities->insert(authorities->end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    _trustedAuthorities = std::move(authorities);
}

std::string WebClient::StartWorker()
{
    if (_worker.joinable()) {
        return {};
    }
    try {
        _multi = Curl().multi_init();
    } catch (const std::exception& error) {
        return error.what();
    }
    if (_multi == nullptr) {
        return "cannot start the web client";
    }
    _worker = std::thread([this] { Run(); });
    return {};
}

WebRequest WebClient::Submit(std::unique_ptr<WebTransfer> transfer)
{
    transfer->Limits = _limits;
    transfer->State = std::make_shared<WebRequestState>(transfer->Url);
    WebRequest request(transfer->State);
    std::unique_lock lock(_mutex);
    const std::string failure = StartWorker();
    transfer->TrustedAuthorities = _trustedAuthorities;
    ++_pending;
    if (!failure.empty()) {
        lock.unlock();
        End(*transfer, {0, {}, failure, false});
        return request;
    }
    _incoming.push_back(std::move(transfer));
    lock.unlock();
    Curl().multi_wakeup(static_cast<CURLM*>(_multi));
    return request;
}

void WebClient::End(WebTransfer& transfer, WebResult result)
{
    const std::shared_ptr<WebRequestState> state = transfer.State;
    {
        std::lock_guard lock(state->Mutex);
        state->Pending = std::move(result);
        state->Ended = true;
    }
    state->EndedSignal.notify_all();
    // The posted work holds the request's state only, never the client, so it is safe to run after
    // the client has gone. It is posted before the request stops counting as pending, so whoever sees
    // none pending finds every completion in the queue.
    _mainThread.Post([state] { Complete(state); });
    {
        std::lock_guard lock(_mutex);
        --_pending;
    }
    _noneLeft.notify_all();
}

void WebClient::Run()
{
    auto* multi = static_cast<CURLM*>(_multi);
    std::vector<std::unique_ptr<WebTransfer>> active;
    const auto release = [&](WebTransfer* finished) {
        Curl().multi_remove_handle(multi, finished->Easy);
        for (auto it = active.begin(); it != active.end(); ++it) {
            if (it->get() == finished) {
                active.erase(it);
                break;
            }
        }
    };

    while (true) {
        std::deque<std::unique_ptr<WebTransfer>> arrived;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) {
                break;
            }
            arrived.swap(_incoming);
        }
        for (auto& transfer : arrived) {
            const std::string error = Start(*transfer);
            if (!error.empty()) {
                End(*transfer, {0, {}, error, false});
                continue;
            }
            if (Curl().multi_add_handle(multi, transfer->Easy) != CURLM_OK) {
                End(*transfer, {0, {}, "cannot start a transfer", false});
                continue;
            }
            active.push_back(std::move(transfer));
        }

        int running = 0;
        Curl().multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = Curl().multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            WebTransfer* finished = nullptr;
            Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
            const CURLcode code = message->data.result;
            End(*finished, Finish(*finished, code));
            release(finished);
        }
        Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    for (auto& transfer : active) {
        Curl().multi_remove_handle(multi, transfer->Easy);
        End(*transfer, {0, {}, "cancelled: the web client shut down", true});
    }
    active.clear();
}

} // namespace Engine
