/*
 * Drives a PortalServer over real HTTP on the loopback address and checks what clients receive
 * against what the store holds. SetUp opens a store for the backend under test and starts a server
 * on it. Send and Get then make requests, and tests read the same Store object directly to see
 * whether a request changed it. The server answers on its own thread while the test body runs on
 * another. The last test needs no database: it uses a store whose data calls all throw, to see how
 * failures reach the sender and the log.
 */
#include "BoardFixture.h"

#include "portal/PortalLog.h"
#include "portal/PortalServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <thread>

namespace {

using Portal::PortalServer;
using PortalTest::Backend;
using ::testing::HasSubstr;
using ::testing::Not;

// Shared by the server's settings and by the header Send adds by default, so a plain Send is an
// authorized one.
constexpr const char* Token = "kQzTfWmpLxVbNcRtYhGjDsAeUiOo";
constexpr const char* FontFolder = "/usr/share/fonts/truetype/dejavu";

// Builds a record as the sender would. The device is the first argument, but the username comes
// first in the text, because ordered_json keeps the order in which members are written. dump also
// escapes the name, so quotes or markup in it still give valid JSON.
std::string Body(const std::string& device, const std::string& name, int score, int views = 0, double revenue = 0)
{
    return nlohmann::ordered_json{{"username", name}, {"device_id", device}, {"high_score", score},
        {"video_view_count", views}, {"revenue", revenue}}
        .dump();
}

// A running server on a free port of 127.0.0.1, serving the given store.
class RunningServer final {
public:
    explicit RunningServer(Portal::LeaderboardStore& store)
        : _server(store, Portal::BearerToken(Token), Portal::PortalServerSettings{{}, {}, FontFolder, 4})
    {
        // Port 0 lets the system pick a free port, and Bind returns the one it got. This happens
        // before the thread starts, so _port is set by the time the constructor returns and Client
        // can read it without a lock.
        _port = _server.Bind("127.0.0.1", 0);
        _thread = std::thread([this] { _server.Listen(); });
    }
    // The thread's lambda holds this, so the object must stay where it was built.
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;
    ~RunningServer()
    {
        // Listen occupies the thread until the server is told to stop, so joining first would wait
        // without end. Leaving out the join would end the program, because destroying a joinable
        // std::thread calls std::terminate.
        _server.Stop();
        _thread.join();
    }

    [[nodiscard]] httplib::Client Client() const
    {
        httplib::Client client("127.0.0.1", _port);
        // Ten seconds, after which a silent server gives a failed Result that ASSERT_TRUE reports,
        // instead of a test that hangs.
        client.set_read_timeout(10);
        return client;
    }

private:
    PortalServer _server;
    int _port = 0;
    std::thread _thread;
};

class PortalServerTest : public PortalTest::BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be checked here before a store is opened.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Store = Open();
        Server = std::make_unique<RunningServer>(*Store);
    }

    // An empty authorization sends no Authorization header at all, which is a different case from
    // a header with a wrong value.
    httplib::Result Send(const std::string& body, const std::string& authorization = std::string("Bearer ") + Token)
    {
        httplib::Headers headers;
        if (!authorization.empty()) {
            headers.emplace("Authorization", authorization);
        }
        return Server->Client().Post("/api/ternvale", headers, body, "application/json");
    }

    httplib::Result Get(const std::string& path) { return Server->Client().Get(path.c_str()); }

    // The server keeps using the store, so Store is declared first: members are destroyed in
    // reverse order, and Server has stopped and joined before the store goes.
    std::unique_ptr<Portal::LeaderboardStore> Store;
    std::unique_ptr<RunningServer> Server;
};

TEST_P(PortalServerTest, KeepsAPostWithTheTokenAndAnswersWithTheBestScore)
{
    auto first = Send(Body("dev-1", "Nori", 700, 2, 1.49));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(first->body, R"({"status":"ok","high_score":700})");

    // 300 after 700 is accepted, but the answer and the store both keep 700, since the reply
    // carries the best score and not the one just sent.
    auto lower = Send(Body("dev-1", "Nori", 300));
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->body, R"({"status":"ok","high_score":700})");
    EXPECT_EQ(Store->Find("dev-1")->HighScore, 700);
}

TEST_P(PortalServerTest, RefusesPostsWithoutTheRightTokenAndKeepsNothing)
{
    struct Case {
        const char* name;
        std::string authorization;
    };
    // Each case breaks one thing: the header, the token, the scheme or the length. In the last one
    // substr(1) drops the first character, so the rest of the token still matches its tail.
    const Case cases[] = {
        {"no Authorization header", ""},
        {"a wrong token", "Bearer wrong"},
        {"the token as Basic", std::string("Basic ") + Token},
        {"the token cut short", std::string("Bearer ") + std::string(Token).substr(1)},
    };
    for (const Case& c : cases) {
        auto answer = Send(Body("intruder", "X", 999999), c.authorization);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, 401) << c.name;
        EXPECT_THAT(answer->get_header_value("WWW-Authenticate"), HasSubstr("Bearer")) << c.name;
        EXPECT_EQ(nlohmann::json::parse(answer->body)["status"], "error") << c.name;
    }
    // Checked after all four refusals, so a record kept by any one of them would show here.
    EXPECT_EQ(Store->PlayerCount(), 0);
}

TEST_P(PortalServerTest, RefusesBodiesThatAreNotTheRecordWithTheReason)
{
    struct Case {
        const char* name;
        std::string body;
        const char* reason;
    };
    // The written-out bodies break one rule each: revenue left out, or the score given as the
    // string "1". The long name has 65 characters, one more than the 64 allowed.
    const Case cases[] = {
        {"not JSON", "high_score=5", "the body is not JSON"},
        {"a missing member", R"({"username":"x","device_id":"d","high_score":1,"video_view_count":0})",
            "\"revenue\" is missing"},
        {"a wrong type", R"({"username":"x","device_id":"d","high_score":"1","video_view_count":0,"revenue":0})",
            "\"high_score\" must be an integer"},
        {"a name too long", Body("d", std::string(65, 'x'), 1), "\"username\" must be at most 64 characters"},
    };
    for (const Case& c : cases) {
        auto answer = Send(c.body);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, 400) << c.name;
        // Parsing first undoes the escaping of the quotes inside the reason, so the text can be
        // compared whole.
        const auto json = nlohmann::json::parse(answer->body);
        EXPECT_EQ(json["status"], "error") << c.name;
        EXPECT_EQ(json["reason"], c.reason) << c.name;
    }
    EXPECT_EQ(Store->PlayerCount(), 0);
}

TEST_P(PortalServerTest, TakesBodiesUpToTheLimitAndRefusesLargerOnesWith413)
{
    const std::string record = Body("dev", "Nori", 5);
    // Spaces after a JSON value are allowed, so the padding changes the size and not the record.
    // This record takes 87 bytes, so with a limit of 4096 it gets 4009 spaces and lands exactly on
    // the limit.
    const std::string atLimit = record + std::string(PortalServer::MaxBodyBytes - record.size(), ' ');
    auto fits = Send(atLimit);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 200);

    // The padding alone fills the limit, so the record in front of it pushes the body over. The
    // score of 9 beats the stored 5, so the last check would notice if this body had been kept.
    auto tooLarge = Send(Body("dev", "Nori", 9) + std::string(PortalServer::MaxBodyBytes, ' '));
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);
    EXPECT_THAT(tooLarge->body, HasSubstr("larger than 4096 bytes"));
    EXPECT_EQ(Store->Find("dev")->HighScore, 5);
}

TEST_P(PortalServerTest, TopPageAndJsonListTheBoardInOrderWithNamesAsText)
{
    // The two scores of 300 tie, and the expected order puts "a", sent first, before "c". The name
    // with markup has to come out as text in the page.
    ASSERT_EQ(Send(Body("a", "<script>alert(1)</script>", 300))->status, 200);
    ASSERT_EQ(Send(Body("b", "Tobiko", 500))->status, 200);
    ASSERT_EQ(Send(Body("c", "Ikura", 300))->status, 200);

    auto page = Get("/ternvale/top");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_THAT(page->body, Not(HasSubstr("<script>")));
    const std::size_t tobiko = page->body.find("Tobiko");
    const std::size_t script = page->body.find("&lt;script&gt;alert(1)&lt;/script&gt;");
    const std::size_t ikura = page->body.find("Ikura");
    EXPECT_TRUE(tobiko < script && script < ikura) << page->body;

    // The limit of 2 cuts between the tied players. The name appears unescaped here because JSON
    // gives angle brackets no meaning; escaping belongs to the HTML page.
    auto json = Get("/api/ternvale/top?limit=2");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->status, 200);
    EXPECT_EQ(json->body,
        R"({"players":[{"rank":1,"username":"Tobiko","high_score":500},{"rank":2,"username":"<script>alert(1)</script>","high_score":300}]})");
    EXPECT_EQ(nlohmann::json::parse(Get("/api/ternvale/top")->body)["players"].size(), 3U);
}

TEST_P(PortalServerTest, JsonBoardRefusesALimitOutsideOneToAThousand)
{
    // 0 and 1001 lie just outside the range. "5abc" begins with a valid number and so checks that
    // the whole value is read, and the last case sends limit with nothing after the equals sign.
    for (const char* limit : {"0", "1001", "-1", "x", "5abc", ""}) {
        auto answer = Get(std::string("/api/ternvale/top?limit=") + limit);
        ASSERT_TRUE(answer) << limit;
        EXPECT_EQ(answer->status, 400) << limit;
        EXPECT_THAT(answer->body, HasSubstr("limit must be a whole number from 1 to 1000")) << limit;
    }
}

TEST_P(PortalServerTest, UserPageShowsThePlayersPlaceAndUnknownPlayersGetAFriendly404)
{
    ASSERT_EQ(Send(Body("first", "First", 900))->status, 200);
    ASSERT_EQ(Send(Body("me", "Me & You", 500))->status, 200);
    ASSERT_EQ(Send(Body("last", "Last", 100))->status, 200);

    // With scores of 900, 500 and 100 this player is second, and the page also names the players
    // above and below.
    auto page = Get("/ternvale/user/me");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_THAT(page->body, HasSubstr("#2"));
    EXPECT_THAT(page->body, HasSubstr("Me &amp; You"));
    EXPECT_THAT(page->body, HasSubstr("500 points"));
    EXPECT_THAT(page->body, HasSubstr("First"));
    EXPECT_THAT(page->body, HasSubstr("Last"));

    // The second path decodes to a script tag, which the 404 page must not echo as markup.
    for (const char* path : {"/ternvale/user/stranger", "/ternvale/user/%3Cscript%3E"}) {
        auto unknown = Get(path);
        ASSERT_TRUE(unknown) << path;
        EXPECT_EQ(unknown->status, 404) << path;
        EXPECT_THAT(unknown->body, HasSubstr("Not on the board yet")) << path;
        EXPECT_THAT(unknown->body, Not(HasSubstr("<script>"))) << path;
    }
    // %2F is an encoded slash, so the name decodes to "../me". The player "me" exists, yet this
    // address must not lead to that page.
    EXPECT_EQ(Get("/ternvale/user/..%2Fme")->status, 404);
}

TEST_P(PortalServerTest, ServesTheTextsTheStyleAndTheFontAndAnswersUnknownAddresses)
{
    struct Case {
        const char* path;
        int status;
        const char* type;
        const char* says;
    };
    // Unknown addresses under /api are answered in JSON and the others with a page. The last case
    // is a known address asked with GET, hence 405 and not 404.
    const Case cases[] = {
        {"/en/eula", 200, "text/html; charset=utf-8", "End-user licence agreement"},
        {"/en/privacy", 200, "text/html; charset=utf-8", "What the portal stores"},
        {"/ternvale/assets/portal.css", 200, "text/css; charset=utf-8", "@font-face"},
        {"/ternvale/nothing-here", 404, "text/html; charset=utf-8", "Page not found"},
        {"/api/nothing-here", 404, "application/json", "there is nothing at this address"},
        {"/api/ternvale", 405, "application/json", "records are sent with POST"},
    };
    for (const Case& c : cases) {
        auto answer = Get(c.path);
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, c.status) << c.path;
        EXPECT_EQ(answer->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_THAT(answer->body, HasSubstr(c.says)) << c.path;
    }
    // The font belongs to the machine and may be absent, so it is checked only where it exists,
    // and its size is compared with the file on disk.
    if (std::filesystem::exists(std::filesystem::path(FontFolder) / "DejaVuSans-Bold.ttf")) {
        auto font = Get("/ternvale/assets/DejaVuSans-Bold.ttf");
        ASSERT_TRUE(font);
        EXPECT_EQ(font->status, 200);
        EXPECT_EQ(font->get_header_value("Content-Type"), "font/ttf");
        EXPECT_EQ(font->body.size(),
            std::filesystem::file_size(std::filesystem::path(FontFolder) / "DejaVuSans-Bold.ttf"));
    }
    // The httplib client does not follow redirects unless told to, so the 302 itself is seen here.
    auto root = Get("/");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->status, 302);
    EXPECT_EQ(root->get_header_value("Location"), "/ternvale/top");
}

// Runs every TEST_P above once per backend, with BackendName supplying the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, PortalServerTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
    PortalTest::BackendName);

// A board whose database has gone away: the sender is told to come back, never that it was kept.
class UnreachableStore final : public Portal::LeaderboardStore {
public:
    // This message differs from the others so that the test can look for it in the log and make
    // sure it is missing from the answer.
    std::int32_t Save(const Portal::LeaderboardPost&) override { throw Portal::StorageError("the disk is full"); }
    std::vector<Portal::BoardEntry> Top(int) override { throw Portal::StorageError("gone"); }
    std::optional<Portal::PlayerStanding> Standing(std::string_view, int) override
    {
        throw Portal::StorageError("gone");
    }
    std::optional<Portal::PlayerRecord> Find(std::string_view) override { throw Portal::StorageError("gone"); }
    std::int64_t PlayerCount() override { throw Portal::StorageError("gone"); }
    std::string Description() const override { return "nowhere"; }
};

TEST(PortalServer, AnswersStorageFailuresWith503)
{
    // The stream is set before the server starts, and log and store are declared before server, so
    // both outlive the thread that uses them.
    std::ostringstream log;
    Portal::PortalLog::SetStream(log);
    UnreachableStore store;
    RunningServer server(store);
    httplib::Headers headers{{"Authorization", std::string("Bearer ") + Token}};
    auto post = server.Client().Post("/api/ternvale", headers, Body("d", "N", 1), "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 503);
    EXPECT_EQ(post->get_header_value("Retry-After"), "5");
    EXPECT_THAT(post->body, Not(HasSubstr("disk is full"))) << "the sender learns nothing of the server's insides";
    for (const char* path : {"/ternvale/top", "/ternvale/user/d", "/api/ternvale/top"}) {
        auto answer = server.Client().Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 503) << path;
    }
    // log is a local variable, so the logger must be pointed elsewhere before the test returns.
    Portal::PortalLog::SetStream(std::cerr);
    EXPECT_THAT(log.str(), HasSubstr("error a record was not kept: the disk is full"));
}

} // namespace
