#pragma once

#include "engine/net/X509Certificate.h"

#include <chrono>
#include <string>
#include <vector>

namespace Engine {

// How a chain is rebuilt. The defaults are the strict rule: revocation checked for every certificate of
// the chain, revocation lists fetched online, one minute for the whole build, no check relaxed.
struct X509ChainPolicy {
    bool CheckRevocation = true;
    // Fetch each certificate's revocation list from its CRL distribution points (http and https).
    bool RevocationOnline = true;
    // For the whole build, fetching included.
    std::chrono::milliseconds Timeout = std::chrono::minutes(1);
    // When not empty, the only trusted roots; otherwise the system's trust store.
    std::vector<X509Certificate> CustomTrustStore;
    // Further intermediate certificates to build from, beside the ones given to Build.
    std::vector<X509Certificate> ExtraStore;
};

// Rebuilds and verifies a certificate chain with OpenSSL: X509_verify_cert with CRL checking over the
// entire chain (X509_V_FLAG_CRL_CHECK | X509_V_FLAG_CRL_CHECK_ALL) and OpenSSL's default flags otherwise.
//
// What it can do: build the chain from the given intermediates and the trust store; fetch the CRL of
// each certificate from its distribution points, within the time-out, and verify it (signature, validity
// period, issuer) as OpenSSL does. What it cannot do: OCSP (a certificate that names only an OCSP
// responder has no revocation information here, and fails), fetching missing intermediates through
// the authority information access extension, or CRLs published only over LDAP. A certificate without
// any reachable revocation list fails: unknown revocation is an error under the strict rule.
//
// Build blocks its thread while it fetches; on the web worker it holds up the other transfers meanwhile.
class X509ChainBuilder final {
public:
    explicit X509ChainBuilder(X509ChainPolicy policy = {});

    // Whether certificate is trusted under the policy. intermediates are untrusted helpers, such as the
    // certificates a server presented.
    [[nodiscard]] bool Build(const X509Certificate& certificate,
        const std::vector<X509Certificate>& intermediates = {});

    [[nodiscard]] const X509ChainPolicy& Policy() const noexcept { return _policy; }
    // The chain of the last build, leaf first, as far as it got.
    [[nodiscard]] const std::vector<X509Certificate>& ChainElements() const noexcept { return _elements; }
    // OpenSSL's X509_V_ code of the last build (0 when it passed) and a text that explains it.
    [[nodiscard]] int Status() const noexcept { return _status; }
    [[nodiscard]] const std::string& StatusText() const noexcept { return _statusText; }

private:
    X509ChainPolicy _policy;
    std::vector<X509Certificate> _elements;
    int _status = 0;
    std::string _statusText;
};

} // namespace Engine
