/*
 * Runs a SpreadsheetClient against small HTTP servers on this machine and checks what reaches its
 * two notifications, answers and errors. A request leaves through a WebClient, its outcome waits
 * in a MainThreadQueue, and the handlers run when the test drains that queue, directly or through
 * PumpUntil and PumpFor. So a test attaches a Listener first, then requests, pumps, and looks at
 * what was collected. Reading an answer and building an address are also checked directly, with no
 * server involved.
 */
#include "engine/services/SpreadsheetClient.h"

#include "engine/net/LocalServer.h"
#include "engine/net/NetTestSupport.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Testing::LocalServer;
using Testing::PumpFor;
using Testing::PumpUntil;
using Testing::SilentServer;
using ::testing::UnorderedElementsAre;

// Collects what the notifications deliver, and on which thread.
struct Listener {
    std::vector<SpreadsheetAnswer> answers;
    std::vector<std::string> errors;
    std::vector<std::thread::id> threads;

    // The handlers keep a pointer to this object, so it must stay where it is for as long as the
    // client may still deliver. One listener can be attached to several clients; its vectors then
    // mix their deliveries in order of arrival.
    void Listen(SpreadsheetClient& client)
    {
        client.ResponseReceived.Add([this](const SpreadsheetAnswer& answer) {
            answers.push_back(answer);
            threads.push_back(std::this_thread::get_id());
        });
        client.ErrorReceived.Add([this](const std::string& error) {
            errors.push_back(error);
            threads.push_back(std::this_thread::get_id());
        });
    }
    // Answers and errors together, so that a wait for a count also ends when an error comes where
    // an answer was expected.
    [[nodiscard]] std::size_t Count() const { return answers.size() + errors.size(); }
};

std::string TableAnswer(const std::string& table, const nlohmann::json& rows)
{
    return nlohmann::json{{"kind", "table"}, {"message", "fetched " + table}, {"table", table}, {"rows", rows}}.dump();
}

// A stand-in spreadsheet service: "/sheet?table=<name>" answers with the table's rows; the stage table
// comes last, whatever the order of the requests.
class SpreadsheetClientTest : public ::testing::Test {
protected:
    // The route's handler runs on a thread of the server, not on the test's. The const tables are
    // read there without a lock, while requested changes and needs the mutex.
    SpreadsheetClientTest()
    {
        server.Http().Get("/sheet", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string table = request.get_param_value("table");
            {
                // The lock ends with this block, before the sleep below. Held longer, it would
                // make simultaneous requests wait for each other and spoil the order that the
                // delays produce.
                std::lock_guard lock(mutex);
                requested.push_back(table);
            }
            const auto found = tables.find(table);
            if (found == tables.end()) {
                response.status = 404;
                response.set_content(R"({"error":"no such table"})", "application/json");
                return;
            }
            // Requests for stage, game and skin sent together are answered after about 150, 50 and
            // 0 ms, so skin leads and stage ends.
            std::this_thread::sleep_for(table == "stage" ? 150ms : table == "game" ? 50ms : 0ms);
            response.set_content(TableAnswer(table, found->second), "application/json");
        });
    }

    // A failed ASSERT_TRUE leaves only this function, not the test that called it. Tests that
    // index into the answers therefore assert the size again afterwards.
    void Await(std::size_t count)
    {
        ASSERT_TRUE(PumpUntil(queue, [&] { return listener.Count() >= count; }));
        PumpFor(queue, 50ms); // and nothing more comes
    }

    const std::map<std::string, nlohmann::json> tables = {
        {"game", nlohmann::json::parse(R"([{"velocity":1.49,"hitPoints":3,"defaultSkinCode":"maki"}])")},
        {"stage", nlohmann::json::parse(R"([{"id":1,"minLevel":1,"maxLevel":3,"columnJoin":"C;;O;F"}])")},
        {"skin", nlohmann::json::parse(R"([{"code":"maki","coins":0},{"code":"uramaki","coins":500}])")},
    };
    LocalServer server;
    std::mutex mutex;
    std::vector<std::string> requested;
    // Members are destroyed from the bottom up, so the client goes before the web client it sends
    // through, and that one before the queue it was given.
    MainThreadQueue queue;
    WebClient web{queue};
    SpreadsheetClient client{web, server.Url("/sheet")};
    Listener listener;
};

TEST_F(SpreadsheetClientTest, ThreeTablesArriveInAnyOrderAtEveryHandlerOnTheMainThread)
{
    listener.Listen(client);
    // A second listener on the same client shows that adding a handler does not replace the
    // earlier one.
    Listener second;
    second.Listen(client);

    for (const char* table : {"stage", "game", "skin"}) {
        client.RequestTable(table);
    }
    Await(3);

    EXPECT_THAT(listener.errors, IsEmpty());
    std::vector<std::string> names;
    for (const SpreadsheetAnswer& answer : listener.answers) {
        names.push_back(answer.TableName);
        EXPECT_EQ(answer.QueryKind, SpreadsheetQueryKind::WholeTable);
        EXPECT_EQ(answer.Message, "fetched " + answer.TableName);
        // Compared as parsed JSON, so key order and spacing do not matter here; the exact text is
        // the next test's concern.
        EXPECT_EQ(nlohmann::json::parse(answer.RowsJson), tables.at(answer.TableName));
    }
    EXPECT_THAT(names, UnorderedElementsAre("game", "stage", "skin"));
    EXPECT_EQ(names.back(), "stage"); // answered last though asked first
    EXPECT_EQ(second.answers.size(), 3U);
    for (const std::thread::id thread : listener.threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
    // The server's threads fill this vector. The order in which the requests reach them is not
    // fixed, hence the unordered comparison.
    std::lock_guard lock(mutex);
    EXPECT_THAT(requested, UnorderedElementsAre("stage", "game", "skin"));
}

TEST_F(SpreadsheetClientTest, RowsKeepTheirNumbersExactly)
{
    listener.Listen(client);
    client.RequestTable("game");
    Await(1);
    ASSERT_EQ(listener.answers.size(), 1U);
    // nlohmann::json keeps object keys sorted, so velocity moves from first place in tables to
    // last here. The numbers must come through unchanged: 1.49 without extra digits, 3 without a
    // decimal point.
    EXPECT_EQ(listener.answers[0].RowsJson, R"([{"defaultSkinCode":"maki","hitPoints":3,"velocity":1.49}])");
}

TEST_F(SpreadsheetClientTest, AnAnswerOfAnotherKindIsDeliveredAsSuch)
{
    // The rows are an object, which is an error for the kind "table" (see the faulty cases below)
    // but is passed on as JSON text for another kind.
    server.Http().Get("/other", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"kind":"cell","message":"a single cell","table":"game","rows":{"A1":3}})",
            "application/json");
    });
    SpreadsheetClient other(web, server.Url("/other"));
    listener.Listen(other);
    other.RequestTable("game");
    Await(1);

    ASSERT_EQ(listener.answers.size(), 1U);
    const SpreadsheetAnswer& answer = listener.answers[0];
    EXPECT_EQ(answer.QueryKind, SpreadsheetQueryKind::Other);
    EXPECT_EQ(ToString(answer.QueryKind), "Other");
    EXPECT_EQ(ToString(SpreadsheetQueryKind::WholeTable), "WholeTable");
    EXPECT_EQ(answer.Message, "a single cell");
    EXPECT_EQ(answer.TableName, "game");
    EXPECT_EQ(answer.RowsJson, R"({"A1":3})");
}

TEST_F(SpreadsheetClientTest, FaultyAnswersGoToTheErrorNotificationNamingTheTable)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* error;
    };
    // The first body would be acceptable with status 200, so only the status can make it fail. The
    // other bodies arrive with status 200 and must be refused for their content.
    const std::vector<Case> cases = {
        {"error status", 503, R"({"kind":"table","rows":[]})", "HTTP status 503"},
        {"not JSON", 200, "<html>sign in</html>", "not a JSON object"},
        {"no kind", 200, R"({"table":"skin","rows":[]})", "no \"kind\""},
        {"rows not an array", 200, R"({"kind":"table","table":"skin","rows":{"code":"maki"}})", "not an array"},
        {"rows missing", 200, R"({"kind":"table","table":"skin"})", "not an array"},
        // Walking this recursively (writing "rows" back out as text, for one) would overflow the stack.
        {"nested too deep", 200,
            R"({"kind":"table","message":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"rows":[]})",
            "deeper than 64 levels"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string path = "/faulty/" + std::to_string(i);
        // The route outlives this pass of the loop, but c refers to an element of cases, not to a
        // copy local to the pass.
        server.Http().Get(path, [&c](const httplib::Request&, httplib::Response& response) {
            response.status = c.status;
            response.set_content(c.body, "application/json");
        });
        SpreadsheetClient faulty(web, server.Url(path));
        Listener heard;
        heard.Listen(faulty);
        faulty.RequestTable("skin");
        ASSERT_TRUE(PumpUntil(queue, [&] { return heard.Count() > 0; })) << c.name;
        EXPECT_THAT(heard.answers, IsEmpty()) << c.name;
        ASSERT_EQ(heard.errors.size(), 1U) << c.name;
        // Several of the bodies do not contain "skin" at all, so the name in the error has to come
        // from the request, not from the answer.
        EXPECT_THAT(heard.errors[0], HasSubstr("\"skin\"")) << c.name;
        EXPECT_THAT(heard.errors[0], HasSubstr(c.error)) << c.name;
    }
}

TEST(SpreadsheetAnswerTest, AMessageThatIsNoTextIsNamedNotWrittenOut)
{
    // An unusable message does not cost the rows: the answer is still delivered, with the
    // message's JSON type in place of its 100000 characters.
    const auto reading = SpreadsheetClient::ReadAnswer("game",
        R"({"kind":"table","message":{"long":")" + std::string(100000, 'x') + R"("},"rows":[{"hitPoints":3}]})");
    ASSERT_TRUE(reading.Answer);
    EXPECT_EQ(reading.Answer->Message, "(a message that is object)");
    EXPECT_EQ(reading.Answer->RowsJson, R"([{"hitPoints":3}])");
}

TEST_F(SpreadsheetClientTest, AnUnreachableOrUnsetServiceIsAnError)
{
    SpreadsheetClient refused(web, "http://127.0.0.1:" + std::to_string(Testing::ClosedPort()) + "/sheet");
    SpreadsheetClient unset(web, "");
    // Both clients report to one listener, so the count of two below stands for one error from
    // each.
    listener.Listen(refused);
    listener.Listen(unset);
    refused.RequestTable("game");
    unset.RequestTable("stage");
    EXPECT_EQ(listener.Count(), 0U); // even the unset address answers inside the frame loop
    Await(2);
    EXPECT_THAT(listener.answers, IsEmpty());
    EXPECT_THAT(listener.errors,
        UnorderedElementsAre(HasSubstr("\"game\""), HasSubstr("no spreadsheet service address")));
}

TEST_F(SpreadsheetClientTest, AServiceThatNeverAnswersReportsNothingAndHoldsNothingUp)
{
    SilentServer silent;
    // A web client of its own, because this test destroys it while requests are pending; the
    // fixture's must live until the end.
    auto web2 = std::make_unique<WebClient>(queue);
    auto quiet = std::make_unique<SpreadsheetClient>(*web2, silent.Url("/sheet"));
    listener.Listen(*quiet);
    for (const char* table : {"stage", "game", "skin"}) {
        quiet->RequestTable(table);
    }

    // Counted in frames, not by the clock: a frame loop that went on draining while the requests
    // hang is what must hold, however slow the machine.
    for (int frame = 0; frame < 100; ++frame) {
        queue.Drain();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(listener.Count(), 0U);

    // Going away must not wait for the silent server's stall limit (tens of seconds); the bound is
    // generous so that only that wait can exceed it.
    const auto stopping = std::chrono::steady_clock::now();
    // The spreadsheet client was built on *web2, so it has to go first.
    quiet.reset();
    web2.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 10s);
    PumpFor(queue, 50ms);
    EXPECT_EQ(listener.Count(), 0U); // the cancellations find the client gone
}

TEST_F(SpreadsheetClientTest, AClientDestroyedBeforeItsAnswerIsNotCalled)
{
    auto shortLived = std::make_unique<SpreadsheetClient>(web, server.Url("/sheet"));
    listener.Listen(*shortLived);
    shortLived->RequestTable("game");
    // The answer is in the queue, not yet delivered, when the client goes.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Only looks at the queue and does not drain it, since draining would deliver the answer while
    // the client still exists.
    while (queue.Empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    // Without this check a request that timed out would let the test pass without having tried
    // anything.
    ASSERT_FALSE(queue.Empty());
    shortLived.reset();
    PumpFor(queue, 50ms);
    EXPECT_EQ(listener.Count(), 0U);
}

TEST(SpreadsheetClientUrlTest, TheTableNameBecomesAnEncodedQueryParameter)
{
    MainThreadQueue queue;
    WebClient web(queue);
    struct Case {
        std::string service;
        std::string table;
        std::string url;
    };
    // The separator is "?" for an address without a query and "&" for one that has a query
    // already. In the last case the name's own "&", "=" and "/" are escaped so that they cannot
    // split the query, and é becomes its two UTF-8 bytes, %C3%A9.
    const std::vector<Case> cases = {
        {"https://sheets.example/exec", "stage", "https://sheets.example/exec?table=stage"},
        {"https://sheets.example/exec?key=k1", "skin", "https://sheets.example/exec?key=k1&table=skin"},
        {"https://sheets.example/exec", "a b&c=d/é", "https://sheets.example/exec?table=a%20b%26c%3Dd%2F%C3%A9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpreadsheetClient(web, c.service).TableUrl(c.table), c.url);
    }
}

} // namespace
} // namespace Engine
