#include "engine/net/CertificateValidation.h"

#include "engine/core/Debug.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// The mutex covers both the list and the token counter. Callbacks stay in order of registration,
// also after a removal.
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<CertificateValidation::Token, CertificateValidation::Callback>> callbacks;
    CertificateValidation::Token nextToken = 1;
};

Registry& TheRegistry()
{
    // Built on first use, with initialisation that is thread-safe by the language, so it also
    // works when called from another static's constructor.
    static Registry registry;
    return registry;
}

// OpenSSL calls this when a context is freed; deleting a null pointer is harmless, so contexts
// without a sender need no test.
void FreeSender(void*, void* pointer, CRYPTO_EX_DATA*, int, long, void*)
{
    delete static_cast<CertificateValidationSender*>(pointer);
}

// The slot number is allocated once and shared by storing and reading, which must use the same
// index.
int SenderIndex()
{
    // The context owns its copy of the sender, so a renegotiation late in a connection's life still
    // finds it after the transfer that opened the connection has ended.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, FreeSender);
    return index;
}

std::vector<X509Certificate> Certificates(STACK_OF(X509) * stack)
{
    std::vector<X509Certificate> certificates;
    certificates.reserve(static_cast<std::size_t>(std::max(sk_X509_num(stack), 0)));
    for (int i = 0; i < sk_X509_num(stack); ++i) {
        certificates.push_back(X509Certificate::Share(sk_X509_value(stack, i)));
    }
    return certificates;
}

bool IsNameError(int error) { return error == X509_V_ERR_HOSTNAME_MISMATCH || error == X509_V_ERR_IP_ADDRESS_MISMATCH; }

int VerifyWithHook(X509_STORE_CTX* store, void*)
{
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    const auto* sender = ssl == nullptr
        ? nullptr
        : static_cast<const CertificateValidationSender*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), SenderIndex()));
    // Stands in when no sender is attached, so callbacks still receive a valid reference.
    const CertificateValidationSender none;

    const X509Certificate certificate = X509Certificate::Share(X509_STORE_CTX_get0_cert(store));
    X509Chain chain;
    chain.Presented = Certificates(X509_STORE_CTX_get0_untrusted(store));

    SslPolicyErrors errors = SslPolicyErrors::None;
    if (certificate.Empty()) {
        errors |= SslPolicyErrors::RemoteCertificateNotAvailable;
        // X509_verify_cert does not run on this path, so an error has to be set by hand for the
        // status below to show a failure.
        X509_STORE_CTX_set_error(store, X509_V_ERR_UNSPECIFIED);
    } else {
        // The installed hook replaces OpenSSL's own verification entirely, so the standard check
        // happens only because it is called here.
        const bool verified = X509_verify_cert(store) == 1;
        const int status = X509_STORE_CTX_get_error(store);
        if (!verified && !IsNameError(status)) {
            errors |= SslPolicyErrors::RemoteCertificateChainErrors;
        }
        if (IsNameError(status) || !certificate.MatchesHost(sender != nullptr ? sender->Host : std::string())) {
            errors |= SslPolicyErrors::RemoteCertificateNameMismatch;
        }
        // Read after verification, because that is what builds the chain; Presented holds what the
        // peer sent instead.
        chain.Elements = Certificates(X509_STORE_CTX_get0_chain(store));
    }
    // Captured before Validate, since the store's error may be overwritten afterwards.
    chain.Status = X509_STORE_CTX_get_error(store);
    chain.StatusText = X509_verify_cert_error_string(chain.Status);

    if (CertificateValidation::Validate(sender != nullptr ? *sender : none, certificate, chain, errors)) {
        // The handshake and the transfer read the verdict from the store's error.
        X509_STORE_CTX_set_error(store, X509_V_OK);
        return 1;
    }
    // A callback can refuse a certificate that OpenSSL accepted; without this the handshake would
    // fail while the status still read as OK.
    if (X509_STORE_CTX_get_error(store) == X509_V_OK) {
        X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    }
    return 0;
}

} // namespace

CertificateValidation::Token CertificateValidation::Add(Callback callback)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // The first Add returns 1, the next 2; Remove does not wind the counter back.
    const Token token = registry.nextToken++;
    registry.callbacks.emplace_back(token, std::move(callback));
    return token;
}

bool CertificateValidation::Remove(Token token)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (auto it = registry.callbacks.begin(); it != registry.callbacks.end(); ++it) {
        if (it->first == token) {
            registry.callbacks.erase(it);
            return true;
        }
    }
    return false;
}

std::size_t CertificateValidation::Count()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.callbacks.size();
}

bool CertificateValidation::Validate(const CertificateValidationSender& sender, const X509Certificate& certificate,
    const X509Chain& chain, SslPolicyErrors sslPolicyErrors)
{
    // The callbacks are copied under the lock and run outside it, so one may call Add or Remove
    // without deadlocking. A callback removed meanwhile can still run from the copy.
    std::vector<Callback> callbacks;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        for (const auto& entry : registry.callbacks) {
            callbacks.push_back(entry.second);
        }
    }
    if (callbacks.empty()) {
        return sslPolicyErrors == SslPolicyErrors::None;
    }
    // Every callback must agree, and the first refusal ends the loop. Once callbacks exist, their
    // answer decides, even when errors were found.
    for (const Callback& callback : callbacks) {
        // Exceptions must not travel through OpenSSL's C code, so a throwing callback is logged
        // and counts as a refusal.
        try {
            if (!callback(sender, certificate, chain, sslPolicyErrors)) {
                return false;
            }
        } catch (const std::exception& exception) {
            Debug::LogError(fmt::format("Certificate validation for {} failed: {}", sender.Host, exception.what()));
            return false;
        } catch (...) {
            Debug::LogError(fmt::format("Certificate validation for {} failed", sender.Host));
            return false;
        }
    }
    return true;
}

void CertificateValidation::InstallInto(SSL_CTX* context, CertificateValidationSender sender)
{
    auto* copy = new CertificateValidationSender(std::move(sender));
    auto* previous = static_cast<CertificateValidationSender*>(SSL_CTX_get_ex_data(context, SenderIndex()));
    // Replacing the slot's pointer does not free the old one, so it is deleted here, but only
    // after the new copy is stored; on failure the slot keeps the old sender.
    if (SSL_CTX_set_ex_data(context, SenderIndex(), copy) == 1) {
        delete previous;
    } else {
        delete copy;
    }
    SSL_CTX_set_cert_verify_callback(context, VerifyWithHook, nullptr);
}

} // namespace Engine
