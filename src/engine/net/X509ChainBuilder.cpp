/*
 * Verifies a certificate chain in two passes, downloading revocation lists in between. The first
 * pass builds the chain without revocation; the distribution points of its elements name the lists
 * that FetchCrl then gets through libcurl, and the second pass verifies again with those lists.
 * One deadline, taken when Build starts, is shared by the downloads. Both passes write their
 * outcome into the builder's members, so these describe the latest Build only, and a builder must
 * not run two builds at the same time.
 */
#include "engine/net/X509ChainBuilder.h"

#include "engine/net/CurlLibrary.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <set>
#include <utility>

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

// Revocation lists of large authorities run to a few MiB; anything far beyond is not a list.
constexpr std::size_t MaxCrlBytes = 32U * 1024U * 1024U;

struct StoreFree {
    void operator()(X509_STORE* store) const noexcept { X509_STORE_free(store); }
};
struct ContextFree {
    void operator()(X509_STORE_CTX* context) const noexcept { X509_STORE_CTX_free(context); }
};
// Frees the stack but not its certificates: they are pushed without a reference of their own and
// still belong to the caller's list or the policy.
struct StackFree {
    void operator()(STACK_OF(X509) * stack) const noexcept { sk_X509_free(stack); }
};
// Unlike StackFree this also frees the elements, because the stack is the sole owner of the lists
// FetchCrl returned.
struct CrlStackFree {
    void operator()(STACK_OF(X509_CRL) * stack) const noexcept { sk_X509_CRL_pop_free(stack, X509_CRL_free); }
};
struct CurlFree {
    void operator()(CURL* curl) const noexcept { Detail::CurlLibrary::Get().easy_cleanup(curl); }
};

struct Download {
    std::string bytes;
    bool tooLarge = false;
};

// libcurl's write callback, called once for each piece of the body. Returning fewer bytes than
// were handed over makes libcurl abort the transfer, and tooLarge lets FetchCrl tell this case
// from other write errors. The limit is inclusive: 33554432 bytes in total are kept, one more ends
// the download.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* download = static_cast<Download*>(user);
    const std::size_t bytes = size * count;
    if (download->bytes.size() + bytes > MaxCrlBytes) {
        download->tooLarge = true;
        return 0;
    }
    download->bytes.append(data, bytes);
    return bytes;
}

// Fetches one revocation list; returns nullptr and sets error when it cannot.
X509_CRL* FetchCrl(const std::string& url, Clock::time_point deadline, std::string& error)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Less than a millisecond left is cut to 0, and libcurl reads a time-out of 0 as no time-out
    // at all, so this case must end here. With a limit of one minute and 45 seconds spent, the
    // transfer below gets 15000 ms.
    if (left.count() <= 0) {
        error = fmt::format("no time left to fetch the revocation list {}", url);
        return nullptr;
    }
    const Detail::CurlLibrary* library = nullptr;
    try {
        library = &Detail::CurlLibrary::Get();
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
    std::unique_ptr<CURL, CurlFree> curl(library->easy_init());
    if (!curl) {
        error = "cannot start a transfer";
        return nullptr;
    }
    Download download;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    library->easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    library->easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    library->easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    library->easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    library->easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 3L);
    // Keeps libcurl from using signals for its time-outs, which is needed in a program with
    // several threads.
    library->easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    library->easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    library->easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    library->easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    library->easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode code = library->easy_perform(curl.get());
    long status = 0;
    library->easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK) {
        error = fmt::format("cannot fetch the revocation list {}: {}", url,
            download.tooLarge ? "answer too large"
                              : (errorBuffer[0] != '\0' ? errorBuffer : library->easy_strerror(code)));
        return nullptr;
    }
    // libcurl reports success for an error page too, so the status has to be checked before the
    // body is parsed.
    if (status < 200 || status > 299) {
        error = fmt::format("cannot fetch the revocation list {}: HTTP status {}", url, status);
        return nullptr;
    }
    // Lists come as DER or as PEM; DER is tried first. d2i_X509_CRL may move the der pointer, so
    // the PEM attempt starts again from download.bytes.
    const auto* der = reinterpret_cast<const unsigned char*>(download.bytes.data());
    X509_CRL* crl = d2i_X509_CRL(nullptr, &der, static_cast<long>(download.bytes.size()));
    if (crl == nullptr) {
        BIO* bio = BIO_new_mem_buf(download.bytes.data(), static_cast<int>(download.bytes.size()));
        if (bio != nullptr) {
            crl = PEM_read_bio_X509_CRL(bio, nullptr, nullptr, nullptr);
            BIO_free(bio);
        }
    }
    if (crl == nullptr) {
        error = fmt::format("the answer of {} is not a revocation list", url);
    }
    return crl;
}

} // namespace

X509ChainBuilder::X509ChainBuilder(X509ChainPolicy policy) : _policy(std::move(policy)) {}

bool X509ChainBuilder::Build(const X509Certificate& certificate, const std::vector<X509Certificate>& intermediates)
{
    // Taken before any work, so that verification and all downloads count against the same
    // time-out.
    const Clock::time_point deadline = Clock::now() + _policy.Timeout;
    _elements.clear();
    // Set to a failure at once, so that an early return cannot leave the code of an earlier,
    // successful build behind.
    _status = X509_V_ERR_UNSPECIFIED;
    _statusText.clear();
    if (certificate.Empty()) {
        _statusText = "no certificate to build a chain for";
        return false;
    }

    std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
    std::unique_ptr<STACK_OF(X509), StackFree> untrusted(sk_X509_new_null());
    if (!store || !untrusted) {
        _statusText = "out of memory";
        return false;
    }
    if (_policy.CustomTrustStore.empty()) {
        X509_STORE_set_default_paths(store.get());
    } else {
        for (const X509Certificate& root : _policy.CustomTrustStore) {
            // The store takes a reference of its own to each root.
            X509_STORE_add_cert(store.get(), root.Native());
        }
    }
    // std::as_const gives both pointers the same type, which the braced list needs.
    for (const std::vector<X509Certificate>* list : {&intermediates, &std::as_const(_policy.ExtraStore)}) {
        for (const X509Certificate& intermediate : *list) {
            sk_X509_push(untrusted.get(), intermediate.Native());
        }
    }

    // Runs one verification with a fresh context and replaces _status, _statusText and _elements
    // with its outcome, also when it fails. The context borrows the store, the untrusted stack and
    // the lists, all of which outlive it.
    const auto verify = [&](unsigned long flags, STACK_OF(X509_CRL) * crls) {
        std::unique_ptr<X509_STORE_CTX, ContextFree> context(X509_STORE_CTX_new());
        if (!context || X509_STORE_CTX_init(context.get(), store.get(), certificate.Native(), untrusted.get()) != 1) {
            _status = X509_V_ERR_UNSPECIFIED;
            _statusText = "cannot set up the chain verification";
            return false;
        }
        if (flags != 0) {
            X509_STORE_CTX_set_flags(context.get(), flags);
        }
        if (crls != nullptr) {
            X509_STORE_CTX_set0_crls(context.get(), crls);
        }
        const bool verified = X509_verify_cert(context.get()) == 1;
        _status = X509_STORE_CTX_get_error(context.get());
        _statusText = X509_verify_cert_error_string(_status);
        _elements.clear();
        // The chain belongs to the context, which is freed on return, so each element is shared. A
        // null chain has a count of -1 and skips the loop.
        STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(context.get());
        for (int i = 0; i < sk_X509_num(chain); ++i) {
            _elements.push_back(X509Certificate::Share(sk_X509_value(chain, i)));
        }
        return verified;
    };

    // First the chain alone: it tells which certificates need a revocation list. The verdict comes only
    // from the second, full verification.
    if (!verify(0, nullptr)) {
        return false;
    }
    if (!_policy.CheckRevocation) {
        return true;
    }

    std::unique_ptr<STACK_OF(X509_CRL), CrlStackFree> crls(sk_X509_CRL_new_null());
    std::string fetchErrors;
    if (_policy.RevocationOnline) {
        std::set<std::string> fetched;
        for (const X509Certificate& element : std::vector<X509Certificate>(_elements)) {
            for (const std::string& url : element.CrlDistributionPoints()) {
                // An address is marked before it is fetched, so one named by several certificates
                // is tried once, even if that try fails.
                if (!fetched.insert(url).second) {
                    continue;
                }
                std::string error;
                if (X509_CRL* crl = FetchCrl(url, deadline, error)) {
                    sk_X509_CRL_push(crls.get(), crl);
                } else {
                    // A failed download does not end the build: another address may supply the
                    // same list, and the second pass decides. The texts are kept to explain a
                    // failure.
                    fetchErrors += (fetchErrors.empty() ? "" : "; ") + error;
                }
            }
        }
    }
    if (Clock::now() > deadline) {
        // The first pass left the code for success here, so it must be overwritten. _elements
        // keeps the chain that pass found.
        _status = X509_V_ERR_UNSPECIFIED;
        _statusText = "chain building timed out" + (fetchErrors.empty() ? std::string() : " (" + fetchErrors + ")");
        return false;
    }
    const bool verified = verify(X509_V_FLAG_CRL_CHECK | X509_V_FLAG_CRL_CHECK_ALL, crls.get());
    // Gives the cause beside OpenSSL's verdict, for example "unable to get certificate CRL (cannot
    // fetch the revocation list ...: HTTP status 404)".
    if (!verified && !fetchErrors.empty()) {
        _statusText += " (" + fetchErrors + ")";
    }
    return verified;
}

} // namespace Engine
