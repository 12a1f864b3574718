/*
 * Checks X509ChainBuilder with certificates made on the spot and revocation lists served over
 * loopback HTTP. A test publishes a list, signs a leaf whose distribution point names an address
 * on the server, then builds the chain and compares the result with OpenSSL's verification codes.
 * The fixture's authority signs both the leaves and the list, and TrustingTheAuthority makes it
 * the trusted root. The handler runs on a server thread, so the list and the fetch counter are
 * shared under the mutex.
 */
#include "engine/net/X509ChainBuilder.h"

#include "engine/net/LocalServer.h"
#include "engine/net/TestCertificates.h"

#include <openssl/x509_vfy.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Testing::Authority;
using Testing::CertificateRequest;
using ::testing::HasSubstr;
using Testing::LocalServer;
using Testing::MakeAuthority;
using Testing::MakeCrl;
using Testing::MakeLeaf;
using Testing::SilentServer;

// The authority publishes its revocation list on a local server; each case decides what the list says
// and where the leaf says to find it.
class X509ChainBuilderTest : public ::testing::Test {
protected:
    // The handler reads the list anew for each request, so a test can publish another one without
    // registering the route again.
    X509ChainBuilderTest()
    {
        server.Http().Get("/ca.crl", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex);
            ++fetches;
            response.set_content(crl, "application/pkix-crl");
        });
        server.Http().Get("/garbage.crl", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("not a list", "application/pkix-crl");
        });
    }

    // Replaces the served list; builds that fetch it from now on see the new one. The nextUpdate
    // offset counts from now, and a negative one makes a list that has already expired.
    void Publish(const std::vector<long>& revoked, std::chrono::seconds nextUpdate = 24h)
    {
        std::lock_guard lock(mutex);
        crl = MakeCrl(authority, revoked, nextUpdate);
    }

    // Sets the trust store alone, so revocation checking stays on as the policy's defaults have
    // it.
    [[nodiscard]] X509ChainPolicy TrustingTheAuthority() const
    {
        X509ChainPolicy policy;
        policy.CustomTrustStore = {authority.Certificate};
        return policy;
    }

    Authority authority = MakeAuthority();
    LocalServer server;
    SilentServer silent;
    std::mutex mutex;
    std::string crl;
    int fetches = 0;
};

TEST_F(X509ChainBuilderTest, RevocationIsCheckedOnlineForTheWholeChain)
{
    struct Case {
        const char* name;
        std::string crlUrl;
        std::vector<long> revoked;
        std::chrono::seconds nextUpdate;
        bool trusted;
        int status;
    };
    // The leaf keeps the default serial 2: a list that revokes 7 leaves it valid, and one that
    // revokes 2 rejects it. Nothing handles /none.crl, so the server answers 404. The cases
    // without a usable list must fail too: an unknown revocation state is not taken as good.
    const std::vector<Case> cases = {
        {"listed and not revoked", server.Url("/ca.crl"), {7}, 24h, true, X509_V_OK},
        {"revoked", server.Url("/ca.crl"), {2}, 24h, false, X509_V_ERR_CERT_REVOKED},
        {"list out of date", server.Url("/ca.crl"), {}, -1min, false, X509_V_ERR_CRL_HAS_EXPIRED},
        {"list not found", server.Url("/none.crl"), {}, 24h, false, X509_V_ERR_UNABLE_TO_GET_CRL},
        {"answer not a list", server.Url("/garbage.crl"), {}, 24h, false, X509_V_ERR_UNABLE_TO_GET_CRL},
        {"no distribution point", "", {}, 24h, false, X509_V_ERR_UNABLE_TO_GET_CRL},
    };
    for (const Case& c : cases) {
        Publish(c.revoked, c.nextUpdate);
        CertificateRequest request;
        request.CrlUrl = c.crlUrl;
        const Testing::Leaf leaf = MakeLeaf(authority, request);

        X509ChainBuilder builder(TrustingTheAuthority());
        EXPECT_EQ(builder.Build(leaf.Certificate), c.trusted) << c.name << ": " << builder.StatusText();
        EXPECT_EQ(builder.Status(), c.status) << c.name << ": " << builder.StatusText();
        // The leaf and the authority are reported even when the build fails.
        EXPECT_EQ(builder.ChainElements().size(), 2U) << c.name;
    }
}

// Other tests here change only the trust store or the time-out and count on these defaults for the
// rest.
TEST_F(X509ChainBuilderTest, TheDefaultsAreTheStrictRule)
{
    const X509ChainPolicy policy;
    EXPECT_TRUE(policy.CheckRevocation);
    EXPECT_TRUE(policy.RevocationOnline);
    EXPECT_EQ(policy.Timeout, std::chrono::minutes(1));
    EXPECT_TRUE(policy.CustomTrustStore.empty());
}

TEST_F(X509ChainBuilderTest, AnUntrustedAuthorityFailsBeforeAnyListIsFetched)
{
    Publish({});
    CertificateRequest request;
    request.CrlUrl = server.Url("/ca.crl");
    const Testing::Leaf leaf = MakeLeaf(authority, request);

    X509ChainPolicy otherRoot;
    // A second authority with its own name and key, so the leaf's issuer cannot be found in the
    // store.
    otherRoot.CustomTrustStore = {MakeAuthority("Someone Else").Certificate};
    X509ChainBuilder builder(otherRoot);
    EXPECT_FALSE(builder.Build(leaf.Certificate));
    EXPECT_EQ(builder.Status(), X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY);

    // The system's store knows nothing of a test authority either.
    X509ChainBuilder system;
    EXPECT_FALSE(system.Build(leaf.Certificate));
    std::lock_guard lock(mutex);
    // The leaf does name a list on the server, so zero fetches means the chain was judged first
    // and the address in an untrusted certificate was not contacted.
    EXPECT_EQ(fetches, 0);
}

TEST_F(X509ChainBuilderTest, AnExpiredCertificateFailsWhateverItsRevocation)
{
    Publish({});
    CertificateRequest request;
    request.CrlUrl = server.Url("/ca.crl");
    // Starts 48 hours ago and lasts 24, so it ended a day ago. The list is current and empty,
    // which leaves the expiry as the only reason to fail.
    request.ValidFrom = -48h;
    request.ValidFor = 24h;
    X509ChainBuilder builder(TrustingTheAuthority());
    EXPECT_FALSE(builder.Build(MakeLeaf(authority, request).Certificate));
    EXPECT_EQ(builder.Status(), X509_V_ERR_CERT_HAS_EXPIRED);
}

TEST_F(X509ChainBuilderTest, AListThatDoesNotComeInTimeFailsTheBuildWithinTheTimeOut)
{
    CertificateRequest request;
    request.CrlUrl = silent.Url("/ca.crl");
    X509ChainPolicy policy = TrustingTheAuthority();
    // The silent server takes the connection and sends nothing, so only this limit can end the
    // fetch. The bound of three seconds below is ten times as long, to allow for slow machines.
    policy.Timeout = 300ms;
    X509ChainBuilder builder(policy);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(builder.Build(MakeLeaf(authority, request).Certificate));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    // The message has to name the address that failed, or the cause could not be found from it.
    EXPECT_THAT(builder.StatusText(), HasSubstr(silent.Url("/ca.crl")));
}

TEST_F(X509ChainBuilderTest, WithoutRevocationCheckingOnlyTheChainCounts)
{
    X509ChainPolicy policy = TrustingTheAuthority();
    policy.CheckRevocation = false;
    X509ChainBuilder builder(policy);
    // This leaf has no distribution point, which fails with X509_V_ERR_UNABLE_TO_GET_CRL when
    // checking is on.
    EXPECT_TRUE(builder.Build(MakeLeaf(authority, {}).Certificate)) << builder.StatusText();
}

TEST_F(X509ChainBuilderTest, IntermediatesComeFromTheCallerOrThePolicy)
{
    // root -> intermediate -> leaf, each with its issuer's list.
    const Authority root = MakeAuthority("Test Root");
    Testing::Key intermediateKey = Testing::MakeKey();
    CertificateRequest intermediateRequest;
    intermediateRequest.CommonName = "Test Intermediate";
    intermediateRequest.AltNames.clear();
    intermediateRequest.CrlUrl = server.Url("/root.crl");
    // The root's list revokes the intermediate by this number at the end of the test.
    intermediateRequest.Serial = 10;
    // Sign is called directly because MakeAuthority makes only self-signed certificates. The last
    // argument gives the intermediate the right to sign certificates and lists of its own.
    X509Certificate intermediateCertificate = Testing::Sign(intermediateRequest, intermediateKey.get(),
        root.Certificate.Native(), root.PrivateKey.get(), true);
    // The key can only be moved, so intermediateKey is empty from here on.
    const Authority intermediate{std::move(intermediateKey), std::move(intermediateCertificate)};
    std::string rootCrl = MakeCrl(root, {});
    // Captures the list by reference and reads it under the lock, because the test replaces it
    // later. The intermediate's list never changes and needs no lock.
    server.Http().Get("/root.crl", [&](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(mutex);
        response.set_content(rootCrl, "application/pkix-crl");
    });
    const std::string intermediateCrl = MakeCrl(intermediate, {});
    server.Http().Get("/intermediate.crl", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(intermediateCrl, "application/pkix-crl");
    });
    CertificateRequest leafRequest;
    leafRequest.CrlUrl = server.Url("/intermediate.crl");
    const Testing::Leaf leaf = MakeLeaf(intermediate, leafRequest);

    X509ChainPolicy policy;
    policy.CustomTrustStore = {root.Certificate};
    // Only the root is known here, so nothing links the leaf to it.
    EXPECT_FALSE(X509ChainBuilder(policy).Build(leaf.Certificate));

    X509ChainBuilder fromCaller(policy);
    EXPECT_TRUE(fromCaller.Build(leaf.Certificate, {intermediate.Certificate})) << fromCaller.StatusText();
    // Leaf, intermediate and root.
    EXPECT_EQ(fromCaller.ChainElements().size(), 3U);

    policy.ExtraStore = {intermediate.Certificate};
    X509ChainBuilder fromPolicy(policy);
    EXPECT_TRUE(fromPolicy.Build(leaf.Certificate)) << fromPolicy.StatusText();

    // Revocation counts above the leaf too: the root withdraws the intermediate.
    {
        std::lock_guard lock(mutex);
        rootCrl = MakeCrl(root, {10});
    }
    // The policy is the one that just succeeded; only the root's list has changed. A list kept
    // from the earlier builds would let this one pass.
    X509ChainBuilder revokedIntermediate(policy);
    EXPECT_FALSE(revokedIntermediate.Build(leaf.Certificate));
    EXPECT_EQ(revokedIntermediate.Status(), X509_V_ERR_CERT_REVOKED);
}

} // namespace
} // namespace Engine
