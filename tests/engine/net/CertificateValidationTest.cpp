/*
 * Tests how installed callbacks, the certificate faults found and extra authority files together
 * decide whether a secure request goes through. Most tests start a local server with a certificate
 * from a test authority, fetch from it with a WebClient and pump the main thread queue until the
 * request is done. Meanwhile the callbacks run on the worker thread and record what they saw under
 * a lock. The callbacks are registered for the whole process, so tests install them through a
 * scope object, and the fixture starts by asserting that none are left.
 */
#include "engine/net/CertificateValidation.h"

#include "engine/core/Debug.h"
#include "engine/net/LocalServer.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/TestCertificates.h"
#include "engine/net/WebClient.h"
#include "engine/net/X509ChainBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <mutex>
#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Testing::Authority;
using Testing::CertificateRequest;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Testing::LocalServer;
using Testing::MakeAuthority;
using Testing::MakeLeaf;
using ::testing::Not;
using Testing::PumpUntil;
using Testing::TempFolder;

// Installs a callback for one test and takes it out again, so tests in one process do not see each
// other's callbacks (the game never removes its own).
class InstalledCallback final {
public:
    // Add returns the token that the destructor later hands to Remove, so exactly this
    // registration ends with the object.
    explicit InstalledCallback(CertificateValidation::Callback callback)
        : _token(CertificateValidation::Add(std::move(callback)))
    {
    }
    // Not copyable, because two objects holding one token would both remove it.
    InstalledCallback(const InstalledCallback&) = delete;
    InstalledCallback& operator=(const InstalledCallback&) = delete;
    // Tests keep this object as a local, so it is removed before the fixture's CallLog, which the
    // callback points to, is destroyed.
    ~InstalledCallback() { CertificateValidation::Remove(_token); }

private:
    CertificateValidation::Token _token;
};

// Keeps copies and counts, so nothing in it depends on the certificate and chain that the callback
// received by reference.
struct Call {
    CertificateValidationSender sender;
    std::string subject;
    std::size_t presented = 0;
    std::size_t elements = 0;
    SslPolicyErrors errors = SslPolicyErrors::None;
};

// What the callbacks saw; they run on the web worker thread.
class CallLog final {
public:
    // The returned callback holds a pointer to this log, so the log must outlive its installation.
    // Callbacks made from one log share its list: two of them asked about the same request add two
    // entries.
    CertificateValidation::Callback Answering(bool verdict)
    {
        return [this, verdict](const CertificateValidationSender& sender, const X509Certificate& certificate,
                   const X509Chain& chain, SslPolicyErrors errors) {
            std::lock_guard lock(_mutex);
            _calls.push_back({sender, certificate.Subject(), chain.Presented.size(), chain.Elements.size(), errors});
            return verdict;
        };
    }
    // Returns a copy made under the lock, so a test can walk through it without holding up the
    // worker thread or racing with it.
    [[nodiscard]] std::vector<Call> Calls() const
    {
        std::lock_guard lock(_mutex);
        return _calls;
    }

private:
    // Mutable so that the const reader can lock it too.
    mutable std::mutex _mutex;
    std::vector<Call> _calls;
};

// A secure local server whose certificate, issued by a test authority no system trusts, names the
// given host names.
class SecureServer final {
public:
    // The certificate and key must be on disk before the server is created with their paths. That
    // is why the server is an optional filled in here and not in the initialiser list.
    SecureServer(const Authority& authority, const std::string& altNames, const std::string& crlUrl = {})
    {
        CertificateRequest request;
        request.AltNames = altNames;
        request.CrlUrl = crlUrl;
        Testing::Leaf leaf = MakeLeaf(authority, request);
        // The server's own certificate has to come first and its issuer after it, the order in
        // which a TLS server sends its chain.
        Testing::WriteTextFile(_folder.Path() / "chain.pem", leaf.Certificate.ToPem() + authority.Certificate.ToPem());
        Testing::WriteTextFile(_folder.Path() / "key.pem", Testing::KeyPem(leaf.PrivateKey.get()));
        _server.emplace((_folder.Path() / "chain.pem").string(), (_folder.Path() / "key.pem").string());
        _server->Http().Get("/secure", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secure answer", "text/plain");
        });
    }

    // The host goes into the address and is what the certificate's names are checked against, so
    // one server can be asked under several names.
    [[nodiscard]] std::string Url(const std::string& host = "127.0.0.1") const { return _server->Url("/secure", host); }

private:
    // Declared before the server so that it is destroyed after it: the files stay in place as long
    // as the server lives.
    TempFolder _folder;
    std::optional<LocalServer> _server;
};

class CertificateValidationTest : public ::testing::Test {
protected:
    // A callback left behind by another test would take part in the decisions here, so the test
    // stops at once if there is one.
    void SetUp() override { ASSERT_EQ(CertificateValidation::Count(), 0U); }

    // Blocks until the request is finished by pumping the queue on this thread. Running out of
    // time is recorded as a failure but does not end the test, so the caller still gets the
    // unfinished request.
    WebRequest Fetch(const std::string& url)
    {
        WebRequest request = web.GetText(url);
        EXPECT_TRUE(PumpUntil(queue, [&] { return request.IsDone(); }));
        return request;
    }

    LogCapture log;
    Authority authority = MakeAuthority();
    MainThreadQueue queue;
    // Built from the queue, so it must stay declared after it: members are constructed in this
    // order and destroyed in reverse.
    WebClient web{queue};
    CallLog calls;
};

TEST_F(CertificateValidationTest, WithoutCallbacksOnlyAFaultlessCertificateIsAccepted)
{
    const X509Certificate certificate = MakeLeaf(authority, {}).Certificate;
    const X509Chain chain;
    const CertificateValidationSender sender{"https://127.0.0.1/", "127.0.0.1"};
    // Validate is called directly with an empty chain, so without callbacks the verdict has to
    // follow from the reported errors alone.
    EXPECT_TRUE(CertificateValidation::Validate(sender, certificate, chain, SslPolicyErrors::None));
    for (const SslPolicyErrors errors : {SslPolicyErrors::RemoteCertificateChainErrors,
             SslPolicyErrors::RemoteCertificateNameMismatch, SslPolicyErrors::RemoteCertificateNotAvailable}) {
        EXPECT_FALSE(CertificateValidation::Validate(sender, certificate, chain, errors));
    }

    // The same rule in a real handshake. The address is among the certificate's names, so the
    // unknown authority is the only fault.
    SecureServer server(authority, "IP:127.0.0.1");
    const WebRequest request = Fetch(server.Url());
    EXPECT_THAT(request.Error(), HasSubstr("certificate"));
    // The handshake fails before any HTTP answer, so there is no status code.
    EXPECT_EQ(request.ResponseCode(), 0);
}

TEST_F(CertificateValidationTest, ACallbackSeesTheHandshakeAndCanAcceptChainErrors)
{
    SecureServer server(authority, "IP:127.0.0.1,DNS:localhost");
    const InstalledCallback installed(calls.Answering(true));

    // One certificate names both hosts, so neither request has a name fault to report.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        const WebRequest request = Fetch(server.Url(host));
        EXPECT_THAT(request.Error(), IsEmpty()) << host;
        EXPECT_EQ(request.ResponseCode(), 200) << host;
        EXPECT_EQ(request.Text(), "secure answer") << host;
    }

    const std::vector<Call> seen = calls.Calls();
    // The callback must have run once for each host. This is an assertion because the loop below
    // reads entries by index.
    ASSERT_EQ(seen.size(), 2U);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Call& call = seen[i];
        EXPECT_EQ(call.sender.Host, i == 0 ? "127.0.0.1" : "localhost");
        EXPECT_THAT(call.sender.Url, HasSubstr("/secure"));
        EXPECT_THAT(call.subject, HasSubstr("localhost"));
        EXPECT_EQ(call.presented, 2U); // the server sends its certificate and the authority's
        // How far a chain to an unknown authority can be built is left open; at least one element
        // has to be there.
        EXPECT_GE(call.elements, 1U);
        // Compared for equality and not with HasFlag, so an unexpected second fault would fail the
        // test too.
        EXPECT_EQ(call.errors, SslPolicyErrors::RemoteCertificateChainErrors);
    }
}

TEST_F(CertificateValidationTest, ANameMismatchIsReportedAndFailsEvenWhenACallbackAccepts)
{
    SecureServer server(authority, "DNS:other.example");
    const InstalledCallback installed(calls.Answering(true));

    const WebRequest request = Fetch(server.Url());

    EXPECT_THAT(request.Error(), Not(IsEmpty()));
    EXPECT_THAT(request.Text(), IsEmpty());
    const std::vector<Call> seen = calls.Calls();
    ASSERT_EQ(seen.size(), 1U);
    // Both faults are present at once, so each flag is tested separately.
    EXPECT_TRUE(HasFlag(seen[0].errors, SslPolicyErrors::RemoteCertificateNameMismatch));
    EXPECT_TRUE(HasFlag(seen[0].errors, SslPolicyErrors::RemoteCertificateChainErrors));
}

TEST_F(CertificateValidationTest, AuthoritiesOfAFileAreTrustedBesideTheSystemsAndTheNameIsStillChecked)
{
    // The two servers share an authority and differ only in the name, which separates the question
    // of trust from that of the name.
    SecureServer server(authority, "IP:127.0.0.1");
    SecureServer misnamed(authority, "DNS:other.example");
    TempFolder folder;
    const auto bundle = folder.Path() / "authorities.pem";
    // The authority that matters comes second in the file, so reading only the first certificate
    // would not be enough.
    Testing::WriteTextFile(bundle,
        MakeAuthority("Unrelated Authority").Certificate.ToPem() + authority.Certificate.ToPem());

    EXPECT_THAT(Fetch(server.Url()).Error(), HasSubstr("certificate")) << "not trusted before";
    // The client has already made a request, so the added authorities must take effect on later
    // requests of an existing client.
    web.AddTrustedAuthorities(bundle);
    const WebRequest trusted = Fetch(server.Url());
    EXPECT_THAT(trusted.Error(), IsEmpty());
    EXPECT_EQ(trusted.Text(), "secure answer");
    EXPECT_THAT(Fetch(misnamed.Url()).Error(), Not(IsEmpty())) << "a trusted authority does not excuse the name";

    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    // A FIFO would block the start in open() for ever, where no stop signal reaches.
    const char* const fifo = "a FIFO";
    // The key is well-formed PEM text but holds no certificate, so finding a PEM block is not
    // enough to accept a file.
    const std::vector<Case> cases = {
        {"missing", "", "cannot be read"},
        {"not a certificate", "this is no PEM file\n", "holds no PEM certificate"},
        {"a key only", Testing::KeyPem(authority.PrivateKey.get()), "holds no PEM certificate"},
        {fifo, "", "it is a FIFO, not a file"},
    };
    for (const Case& c : cases) {
        const auto file = folder.Path() / (std::string(c.name) + ".pem");
        // Empty content means that no file is written. The "missing" case relies on that, and so
        // does mkfifo, which fails if the path already exists.
        if (!c.content.empty()) {
            Testing::WriteTextFile(file, c.content);
        }
        // Compares pointers, not text. It works because the case was filled from this same
        // variable; a second literal with the same words might have another address.
        if (c.name == fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        // Caught by hand and not with EXPECT_THROW, because the message must give both the reason
        // and the path of the file.
        try {
            web.AddTrustedAuthorities(file);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.name;
            EXPECT_THAT(error.what(), HasSubstr(file.string())) << c.name;
        }
    }
    // The failed loads must leave the earlier authorities in place.
    EXPECT_THAT(Fetch(server.Url()).Error(), IsEmpty()) << "what was trusted before stays trusted";
}

TEST_F(CertificateValidationTest, EveryInstalledCallbackMustAccept)
{
    SecureServer server(authority, "IP:127.0.0.1");
    // An exception from a callback counts as a rejection: the request fails, and the message is
    // expected in the log at the end of the test.
    const auto throwing = [](const CertificateValidationSender&, const X509Certificate&, const X509Chain&,
                              SslPolicyErrors) -> bool { throw std::runtime_error("callback broke"); };
    struct Case {
        const char* name;
        CertificateValidation::Callback first;
        CertificateValidation::Callback second;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"both accept", calls.Answering(true), calls.Answering(true), true},
        {"second rejects", calls.Answering(true), calls.Answering(false), false},
        {"first rejects", calls.Answering(false), calls.Answering(true), false},
        {"one throws", throwing, calls.Answering(true), false},
    };
    for (const Case& c : cases) {
        // Both are removed at the end of each round, so every case runs with exactly its own two
        // callbacks.
        const InstalledCallback first(c.first);
        const InstalledCallback second(c.second);
        const WebRequest request = Fetch(server.Url());
        EXPECT_EQ(request.Error().empty(), c.succeeds) << c.name << ": " << request.Error();
    }
    EXPECT_TRUE(log.Contains("callback broke"));
}

// The game's rule, as its callback applies it: accept a faultless certificate; reject any other fault
// than chain errors; otherwise accept only when the strict rebuild with online revocation succeeds.
TEST_F(CertificateValidationTest, TheStrictRebuildRuleDecidesOnChainErrors)
{
    // Started before the secure server, whose certificate has to contain the address of this
    // revocation list.
    LocalServer crlServer;
    std::mutex mutex;
    std::string crl;
    crlServer.Http().Get("/ca.crl", [&](const httplib::Request&, httplib::Response& response) {
        std::lock_guard lock(mutex);
        response.set_content(crl, "application/pkix-crl");
    });
    const X509Certificate root = authority.Certificate;
    // The root is captured by value, so the callback, which runs on the worker thread, does not
    // reach into the fixture.
    const InstalledCallback rule([root](const CertificateValidationSender&, const X509Certificate& certificate,
                                     const X509Chain& chain, SslPolicyErrors errors) {
        if (errors == SslPolicyErrors::None) {
            return true;
        }
        // An exact comparison: chain errors together with a name mismatch are a different value
        // and are rejected here.
        if (errors != SslPolicyErrors::RemoteCertificateChainErrors) {
            return false;
        }
        X509ChainPolicy policy; // strict defaults; only the trust anchor is the test's own
        policy.CustomTrustStore = {root};
        // The certificates sent by the server are passed along so that the rebuild can use them,
        // and its result is the callback's answer.
        return X509ChainBuilder(policy).Build(certificate, chain.Presented);
    });
    SecureServer server(authority, "IP:127.0.0.1", crlServer.Url("/ca.crl"));

    {
        // The lock is confined to this block. The list is served under the same mutex while Fetch
        // waits for the answer, so holding it any longer would leave both sides waiting.
        std::lock_guard lock(mutex);
        // A list without entries is still needed: the online check must obtain one to learn that
        // the certificate is not revoked.
        crl = Testing::MakeCrl(authority, {});
    }
    const WebRequest good = Fetch(server.Url());
    EXPECT_THAT(good.Error(), IsEmpty());
    EXPECT_EQ(good.Text(), "secure answer");

    {
        std::lock_guard lock(mutex);
        crl = Testing::MakeCrl(authority, {2}); // the server's certificate
    }
    // A new client, so no connection or session of the first exchange is reused.
    WebClient fresh(queue);
    // Fetch uses the fixture's own client, so the request and the pumping are written out here;
    // the new client shares the same queue.
    WebRequest revoked = fresh.GetText(server.Url());
    ASSERT_TRUE(PumpUntil(queue, [&] { return revoked.IsDone(); }));
    EXPECT_THAT(revoked.Error(), HasSubstr("certificate")) << revoked.Error();
}

TEST(SslPolicyErrorsTest, FlagsCombine)
{
    const SslPolicyErrors both = SslPolicyErrors::RemoteCertificateNameMismatch
        | SslPolicyErrors::RemoteCertificateChainErrors;
    EXPECT_TRUE(HasFlag(both, SslPolicyErrors::RemoteCertificateNameMismatch));
    EXPECT_TRUE(HasFlag(both, SslPolicyErrors::RemoteCertificateChainErrors));
    EXPECT_FALSE(HasFlag(both, SslPolicyErrors::RemoteCertificateNotAvailable));
    // None stands for the absence of faults, so it does not count as a flag that is set, not even
    // in itself.
    EXPECT_FALSE(HasFlag(SslPolicyErrors::None, SslPolicyErrors::None));
    // Fixes the numeric value of the combination, so renumbering these flags would show up here.
    EXPECT_EQ(static_cast<std::uint32_t>(both), 6U);
}

} // namespace
} // namespace Engine
