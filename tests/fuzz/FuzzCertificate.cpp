// A certificate in PEM text, as the web client reads the authorities it is given and the certificates a
// server presents.

#include "FuzzSupport.h"

#include "engine/net/X509Certificate.h"

// Text that FromPem refuses with std::invalid_argument ends the run as a normal result. An
// exception of another type leaves the function and counts as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = FuzzSupport::Quiet();
    (void)quiet;
    Engine::X509Certificate certificate;
    try {
        certificate = Engine::X509Certificate::FromPem(FuzzSupport::Text(data, size));
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const std::string subject = certificate.Subject();
    (void)certificate.Issuer();
    (void)certificate.MatchesHost("example.com");
    (void)certificate.MatchesHost("*.example.com");
    (void)certificate.MatchesHost("127.0.0.1");
    (void)certificate.MatchesHost("::1");
    (void)certificate.CrlDistributionPoints();
    // The round trip compares the subject alone. A refusal here is a failure, unlike the one
    // above, because this text comes from ToPem and not from the fuzzer.
    try {
        if (Engine::X509Certificate::FromPem(certificate.ToPem()).Subject() != subject) {
            FuzzSupport::Broken("a certificate written as PEM reads back with another subject");
        }
    } catch (const std::invalid_argument&) {
        FuzzSupport::Broken("a certificate written as PEM cannot be read back");
    }
    return 0;
}
