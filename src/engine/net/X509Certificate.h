#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <openssl/types.h>

namespace Engine {

// An X.509 certificate, sharing OpenSSL's own reference count: copies refer to the same certificate.
class X509Certificate final {
public:
    X509Certificate() = default;
    // Takes over one reference of certificate.
    explicit X509Certificate(X509* certificate) noexcept : _certificate(certificate) {}
    // Adds a reference of its own; the caller keeps its reference.
    [[nodiscard]] static X509Certificate Share(X509* certificate) noexcept;
    // Reads the first certificate of a PEM text; throws std::invalid_argument when there is none.
    [[nodiscard]] static X509Certificate FromPem(std::string_view pem);

    X509Certificate(const X509Certificate& other) noexcept;
    X509Certificate& operator=(const X509Certificate& other) noexcept;
    X509Certificate(X509Certificate&&) noexcept = default;
    X509Certificate& operator=(X509Certificate&&) noexcept = default;
    ~X509Certificate() = default;

    [[nodiscard]] bool Empty() const noexcept { return _certificate == nullptr; }
    [[nodiscard]] X509* Native() const noexcept { return _certificate.get(); }

    // Distinguished names in OpenSSL's one-line form ("CN=example, O=Example").
    [[nodiscard]] std::string Subject() const;
    [[nodiscard]] std::string Issuer() const;
    [[nodiscard]] std::string ToPem() const;
    // Whether the certificate names host: a DNS name (wildcards as TLS allows them) or an IP address.
    [[nodiscard]] bool MatchesHost(std::string_view host) const;
    // The http and https addresses of the certificate's CRL distribution points, in certificate order.
    [[nodiscard]] std::vector<std::string> CrlDistributionPoints() const;

private:
    struct Free {
        void operator()(X509* certificate) const noexcept;
    };
    std::unique_ptr<X509, Free> _certificate;
};

// The certificates of one TLS handshake, leaf first.
struct X509Chain {
    // As the server sent them; the first is the server's own certificate.
    std::vector<X509Certificate> Presented;
    // The chain the platform's verification built from them, as far as it got.
    std::vector<X509Certificate> Elements;
    // The platform verification's outcome (OpenSSL's X509_V_ code and text; 0 and "ok" when it passed).
    int Status = 0;
    std::string StatusText;
};

} // namespace Engine
