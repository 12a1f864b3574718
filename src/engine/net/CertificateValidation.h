#pragma once

#include "engine/net/X509Certificate.h"

#include <cstdint>
#include <functional>
#include <string>

#include <openssl/types.h>

namespace Engine {

// What the platform's own verification found wrong with a server's certificate; flags combine.
enum class SslPolicyErrors : std::uint32_t {
    None = 0,
    RemoteCertificateNotAvailable = 1,
    RemoteCertificateNameMismatch = 2,
    RemoteCertificateChainErrors = 4,
};

[[nodiscard]] constexpr SslPolicyErrors operator|(SslPolicyErrors a, SslPolicyErrors b) noexcept
{
    return static_cast<SslPolicyErrors>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr SslPolicyErrors operator&(SslPolicyErrors a, SslPolicyErrors b) noexcept
{
    return static_cast<SslPolicyErrors>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr SslPolicyErrors& operator|=(SslPolicyErrors& a, SslPolicyErrors b) noexcept { return a = a | b; }
[[nodiscard]] constexpr bool HasFlag(SslPolicyErrors errors, SslPolicyErrors flag) noexcept
{
    return (errors & flag) == flag && flag != SslPolicyErrors::None;
}

// The secure request that asks: the address it was made for and the host it connects to.
struct CertificateValidationSender {
    std::string Url;
    std::string Host;
};

// The process-wide server-certificate validation hook. Every secure web request of the process consults
// it during the TLS handshake, so it is process-wide by nature, like the platform's TLS settings.
// Callbacks are only ever added beside the ones before them, never substituted: with none installed a
// certificate is accepted only when the platform found no error; with some installed, every one of them
// must accept. A callback that throws counts as rejecting.
//
// Callbacks run on the web worker thread, in the middle of a handshake: they must read only their
// arguments and keep no shared state. OpenSSL's verification runs first, with peer and host checks on;
// a callback can overrule chain errors, but a host-name mismatch still fails the request, because the
// transfer checks the name again after the handshake.
class CertificateValidation final {
public:
    using Callback = std::function<bool(const CertificateValidationSender& sender, const X509Certificate& certificate,
        const X509Chain& chain, SslPolicyErrors sslPolicyErrors)>;
    using Token = std::uint64_t;

    CertificateValidation() = delete;

    static Token Add(Callback callback);
    // The game never removes its callback; tests that install one do.
    static bool Remove(Token token);
    [[nodiscard]] static std::size_t Count();

    // The hook's verdict on one certificate, as a handshake asks for it.
    [[nodiscard]] static bool Validate(const CertificateValidationSender& sender, const X509Certificate& certificate,
        const X509Chain& chain, SslPolicyErrors sslPolicyErrors);

    // Makes every handshake on context consult the hook, for a connection made for sender.
    static void InstallInto(SSL_CTX* context, CertificateValidationSender sender);
};

} // namespace Engine
