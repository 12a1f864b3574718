/*
 * Posts a score to an HTTPS server started by the test and checks what the server received and
 * what the sender logged. The fixture registers settings and a web client with a world, and its
 * Post helper runs the sender's coroutine on a component while stepping the world until the
 * routine ends. The server's authority is unknown to the client until a test adds it, so success
 * and certificate failure differ by one call. Results are read from two sides, the recorded
 * requests and the filtered log lines, and many tests also check that the token stays out of the
 * log.
 */
#include "services/LeaderboardSender.h"

#include "engine/net/NetTestSupport.h"
#include "engine/net/TestCertificates.h"
#include "support/RecordingPortal.h"

#include "app/CommonApplication.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "engine/services/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

namespace {

using Testing::RecordingPortal;
using Received = Testing::RecordingPortal::Received;
using namespace std::chrono_literals;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// 58 ASCII letters, as the shipped token is.
constexpr const char* Token = "QwErTyUiOpAsDfGhJkLzXcVbNmQwErTyUiOpAsDfGhJkLzXcVbNmQwErTy";
// The device id is filled in, so the sender has no reason to alter this text and tests may compare
// the received body with it character for character.
constexpr const char* Body =
    R"({"username":"Wasabi262362","device_id":"5b9e1c7a-0d3f-4e2a-9c1b-7f6e5d4c3b2a","high_score":1200,)"
    R"("video_view_count":2,"revenue":4.99})";

// Coroutines need a component to run on; this one adds nothing of its own.
struct RoutineHost final : Engine::Behaviour {};

class LeaderboardSenderTest : public ::testing::Test {
protected:
    LeaderboardSenderTest()
    {
        settings.PortalToken = Engine::Secret(Token);
        settings.PlaceholderDeviceId = "00000000-0000-4000-8000-000000000000";
        world.SetService(&settings);
        world.SetService(&web);
        // The certificate is written to disk but not yet given to the client. A test that wants
        // the connection to succeed has to call TrustThePortal before it posts.
        Engine::Testing::WriteTextFile(folder.Path() / "portal-ca.pem", authority.Certificate.ToPem());
    }

    void TrustThePortal() { web.AddTrustedAuthorities(folder.Path() / "portal-ca.pem"); }

    // Runs the post as a screen does, on a component, until the routine has ended.
    void Post(const std::string& body, std::chrono::milliseconds timeout = LeaderboardSender::DefaultTimeout)
    {
        auto& host = world.CreateGameObject("Screen").AddComponent<RoutineHost>();
        {
            // The sender lives in its own block and is gone before the first world step. The
            // routine must therefore carry whatever it needs and not refer back to the sender.
            const LeaderboardSender sender(world, timeout);
            host.StartCoroutine(sender.CallLogin(body));
        }
        // The limit is in real time, because the network exchange does not follow the world's
        // clock. It turns a routine that hangs into a failed check and not an endless test.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        do {
            // Stepping the world lets the routine advance, and the short sleep leaves the network
            // time to work between steps.
            world.Step(1.0F / 60.0F);
            std::this_thread::sleep_for(1ms);
        } while (world.RoutineCount() > 0 && std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(world.RoutineCount(), 0U) << "the post ends after the answer";
    }

    // The sender's own lines, in order.
    [[nodiscard]] std::vector<std::string> SenderLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : log.Messages()) {
            // Keeps the sender's four kinds of line by their beginnings, so messages from the
            // engine or the web client cannot upset tests that count lines. A new kind of line in
            // the sender has to be added here to be seen.
            if (line.starts_with("LeaderboardSender") || line.starts_with("All OK") || line.starts_with("Status Code")
                || line.starts_with("Error: ")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Looking for "Bearer" as well as the token also catches a logged authorization header whose
    // token was cut short or masked.
    void ExpectNoTokenAnywhere() const
    {
        for (const std::string& line : log.Messages()) {
            EXPECT_THAT(line, Not(HasSubstr(Token)));
            EXPECT_THAT(line, Not(HasSubstr("Bearer")));
        }
    }

    Engine::LogCapture log;
    Engine::Testing::TempFolder folder;
    Engine::Testing::Authority authority = Engine::Testing::MakeAuthority("Portal Test Authority");
    Engine::Settings settings;
    Engine::World world;
    // The client is built on the world's main thread queue, so it has to stay declared after the
    // world; it is then also destroyed before it.
    Engine::WebClient web{world.GetMainThreadQueue()};
    // The game's certificate rule, as the application installs it.
    Corvane::Common::CommonApplication application{world};
};

TEST_F(LeaderboardSenderTest, APortalWithATrustedAuthorityReceivesOnePostWithTheTokenAndTheExactBody)
{
    RecordingPortal portal(authority);
    settings.PortalUrl = portal.BaseUrl();
    TrustThePortal();
    Post(Body);
    const std::vector<Received> received = portal.Requests();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/api/ternvale");
    EXPECT_EQ(received[0].contentType, "application/json");
    EXPECT_EQ(received[0].authorization, std::string("Bearer ") + Token);
    EXPECT_EQ(received[0].body, Body);
    // The comparison is exact in number and order: body, sending, answer, status. An extra or
    // repeated line fails it.
    EXPECT_THAT(SenderLines(),
        ElementsAre(std::string("LeaderboardSender: saving...") + Body, "LeaderboardSender: request send", "All OK",
            "Status Code: 200"));
    ExpectNoTokenAnywhere();
}

TEST_F(LeaderboardSenderTest, TheAnswerIsLoggedEvenWhenTheScreenThatPostedHasClosed)
{
    struct Case {
        bool trusted;
        const char* last;
    };
    RecordingPortal portal(authority);
    settings.PortalUrl = portal.BaseUrl();
    // The failing case comes first because the authority, once added to the client, stays there
    // for the rest of the test.
    for (const Case& c : {Case{false, "Error: "}, Case{true, "Status Code: 200"}}) {
        if (c.trusted) {
            TrustThePortal();
        }
        log.Clear();
        auto& screen = world.CreateGameObject("Screen").AddComponent<RoutineHost>();
        screen.StartCoroutine(LeaderboardSender(world).CallLogin(Body));
        // A popup that closes goes inactive, and its routines stop.
        screen.GetGameObject().SetActive(false);
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // The routine has stopped with its screen, so its end says nothing about the answer and
        // the log is watched instead. The failing case ends with three lines and the successful
        // one with four, yet the loop leaves at three: "All OK" and the status line must be logged
        // in the same step for the last line to be the status.
        while (SenderLines().size() < 3 && std::chrono::steady_clock::now() < deadline) {
            world.Step(1.0F / 60.0F);
            std::this_thread::sleep_for(1ms);
        }
        const auto lines = SenderLines();
        ASSERT_GE(lines.size(), 3U) << "trusted " << c.trusted;
        EXPECT_THAT(lines.back(), HasSubstr(c.last)) << "trusted " << c.trusted;
    }
    EXPECT_EQ(portal.Requests().size(), 1U) << "only the trusted portal got the body";
    ExpectNoTokenAnywhere();
}

TEST_F(LeaderboardSenderTest, AnEmptyDeviceIdIsReplacedByThePlaceholderAndAnyOtherIsSentAsItIs)
{
    RecordingPortal portal(authority);
    // The added slash checks how the address is joined: the recorded path must still begin with a
    // single slash.
    settings.PortalUrl = portal.BaseUrl() + "/";
    TrustThePortal();
    const std::string withoutId =
        R"({"username":"Nori","device_id":"","high_score":5,"video_view_count":0,"revenue":0})";
    Post(withoutId);
    Post(Body);
    const std::vector<Received> received = portal.Requests();
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0].path, "/api/ternvale") << "a base address with a slash at the end";
    // Only the empty value changes. The order of the fields and all other characters must stay the
    // same, so the body cannot be rebuilt with a different layout.
    EXPECT_EQ(received[0].body,
        R"({"username":"Nori","device_id":"00000000-0000-4000-8000-000000000000",)"
        R"("high_score":5,"video_view_count":0,"revenue":0})");
    EXPECT_EQ(received[1].body, Body);
    const auto lines = SenderLines();
    // Two posts were made but one lacked an id, so the line appears once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "LeaderboardSender: no device id"), 1);
}

TEST_F(LeaderboardSenderTest, AnErrorStatusIsAnAnswerAndARedirectIsNotFollowed)
{
    RecordingPortal elsewhere(authority);
    // A 307 answer asks the client to repeat the same method and body at the new address, so a
    // client that followed it would deliver the post, and possibly the token, to the second
    // server.
    RecordingPortal portal(authority, 307, elsewhere.BaseUrl() + "/api/ternvale");
    settings.PortalUrl = portal.BaseUrl();
    TrustThePortal();
    Post(Body);
    EXPECT_THAT(elsewhere.Requests(), IsEmpty()) << "the token does not travel to another host";
    // "All OK" means that an answer came back, whatever its status; the status line carries the
    // 307.
    EXPECT_THAT(SenderLines(),
        ElementsAre(std::string("LeaderboardSender: saving...") + Body, "LeaderboardSender: request send", "All OK",
            "Status Code: 307"));
}

TEST_F(LeaderboardSenderTest, AnUntrustedPortalGetsNoBodyAndTheLogSaysWhyWithoutTheToken)
{
    RecordingPortal portal(authority);
    settings.PortalUrl = portal.BaseUrl();
    // The authority was not added, so the certificate check fails during the handshake, before any
    // HTTP request is sent. That is why the server has nothing recorded.
    Post(Body);
    EXPECT_THAT(portal.Requests(), IsEmpty());
    const auto lines = SenderLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_THAT(lines[2], HasSubstr("Error: "));
    EXPECT_THAT(lines[2], HasSubstr("certificate"));
    ExpectNoTokenAnywhere();
}

TEST_F(LeaderboardSenderTest, WithoutAPortalAddressOrWithoutHttpsNothingIsSent)
{
    struct Case {
        const char* url;
        const char* line;
    };
    RecordingPortal portal(authority);
    // The authority is added even though nothing should be sent, so a certificate failure cannot
    // be what keeps the server's list empty.
    TrustThePortal();
    std::string plain = portal.BaseUrl();
    // Replaces the five letters of "https" and leaves the rest, so the address still points at the
    // running server and differs in its scheme alone.
    plain.replace(0, 5, "http");
    for (const Case& c : {Case{"", "no portal address is set (setting portalUrl); the post is skipped"},
             Case{plain.c_str(), "the portal address is not https"}}) {
        log.Clear();
        settings.PortalUrl = c.url;
        Post(Body);
        const auto lines = SenderLines();
        // Two lines mean that the sender stopped before "request send": the first announces the
        // save and the second gives the reason.
        ASSERT_EQ(lines.size(), 2U) << c.url;
        EXPECT_THAT(lines[1], HasSubstr(c.line)) << c.url;
        EXPECT_EQ(web.PendingCount(), 0U) << c.url;
        ExpectNoTokenAnywhere();
    }
    EXPECT_THAT(portal.Requests(), IsEmpty());
}

TEST_F(LeaderboardSenderTest, APortalThatStallsIsGivenUpAfterTheTimeOut)
{
    const Engine::Testing::SilentServer silent;
    std::string url = silent.Url("");
    // The server's address starts with "http", and exchanging those four letters gives an https
    // address. It passes the sender's scheme check, so the wait happens in the transport.
    url.replace(0, 4, "https");
    settings.PortalUrl = url;
    // The 300 milliseconds are far below the 30 seconds that Post allows, so it is the sender's
    // own limit that ends the routine.
    Post(Body, 300ms);
    const auto lines = SenderLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_THAT(lines[2], HasSubstr("Error: "));
    // The transport names the phase it was in when the time ran out, and words it per phase: "Operation
    // timed out after", "Connection timed out after", "SSL connection timeout" (a loaded machine can still be
    // in the handshake). Any of them is a time-out, and none is what a refused or failed exchange says.
    EXPECT_THAT(lines[2], ContainsRegex("[Tt]imed? ?-?out"));
}

TEST_F(LeaderboardSenderTest, WithoutNetworkTheTransportErrorIsLogged)
{
    // A closed port on the local machine refuses the connection, which gives a transport error
    // without depending on a real network.
    settings.PortalUrl = "https://127.0.0.1:" + std::to_string(Engine::Testing::ClosedPort());
    Post(Body);
    const auto lines = SenderLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_THAT(lines[2], HasSubstr("Error: "));
}

} // namespace
