/*
 * Runs WebClient against loopback servers while the test plays the part of the frame loop. A
 * request's result is posted to the MainThreadQueue, and the request turns done, with its
 * callbacks run, when the queue is drained or when Wait is called on it. Await pumps the queue for
 * the tests that only care about the outcome; others drain by hand to see what holds before and
 * after. SilentServer stands for a peer that never answers, in the tests of time-outs, limits and
 * cancellation. The shutdown tests destroy the client, or the world that owns it, with requests
 * still open.
 */
#include "engine/net/WebClient.h"

#include "engine/core/World.h"

#include "engine/net/CurlLibrary.h"
#include "engine/net/LocalServer.h"
#include "engine/net/NetTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Testing::LocalServer;
using ::testing::Not;
using Testing::PumpFor;
using Testing::PumpUntil;
using Testing::SilentServer;
using Testing::TempFolder;

// Binary mode keeps the bytes as they are, so contents can be compared exactly. A file that cannot
// be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Members are destroyed in reverse order, so the client goes first, while the server and the queue
// it posts to still exist. Keep the client declared last.
class WebClientTest : public ::testing::Test {
protected:
    // Pumps frames for up to PumpUntil's default of ten seconds. On a time-out it records a
    // failure and still returns the request, so the caller's own checks run and show what state it
    // was in.
    WebRequest Await(WebRequest request)
    {
        EXPECT_TRUE(PumpUntil(queue, [&] { return request.IsDone(); })) << request.Url();
        return request;
    }

    MainThreadQueue queue;
    LocalServer server;
    std::unique_ptr<WebClient> web = std::make_unique<WebClient>(queue);
};

TEST_F(WebClientTest, PostSendsTheRawBodyAndHeadersAndReturnsTheAnswer)
{
    struct Seen {
        std::string method, body, contentType, authorization, expect;
    } seen;
    // The handler runs on a server thread while the test reads the captured values on its own, so
    // both sides take this lock.
    std::mutex mutex;
    server.Http().Post("/api/board", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        // A header that was not sent reads as an empty string, which is how the test sees that no
        // Expect header arrived.
        seen = {request.method, request.body, request.get_header_value("Content-Type"),
            request.get_header_value("Authorization"), request.get_header_value("Expect")};
        response.status = 201;
        response.set_content("stored \xC3\xA9", "text/plain");
    });
    // Over a kilobyte, so a client that waits for "100 Continue" would stall here.
    const std::string body = R"({"username":"Wasabi\u00e9","device_id":"x","pad":")" + std::string(3000, 'p') + "\"}";

    const WebRequest request = Await(web->Post(server.Url("/api/board"), body,
        {{"Content-Type", "application/json"}, {"Authorization", "Bearer abc"}}));

    EXPECT_THAT(request.Error(), IsEmpty());
    EXPECT_EQ(request.ResponseCode(), 201);
    // The two bytes C3 A9 are one character in UTF-8; the text has to keep them unchanged.
    EXPECT_EQ(request.Text(), "stored \xC3\xA9");
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.contentType, "application/json");
    EXPECT_EQ(seen.authorization, "Bearer abc");
    EXPECT_THAT(seen.expect, IsEmpty());
}

TEST_F(WebClientTest, TheWebLibraryIsLoadedOnlyByTheFirstRequest)
{
    // Whether the library is mapped is a property of the whole process, so the test can only say
    // something when no earlier test has made a request.
    if (Detail::CurlLibrary::IsMapped()) {
        GTEST_SKIP() << "an earlier test in this process loaded the web library";
    }
    server.Http().Get("/hello",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("hello", "text/plain"); });
    // With the fixture's own client there are now two, and creating them must not load the
    // library.
    const auto idle = std::make_unique<WebClient>(queue);
    EXPECT_FALSE(Detail::CurlLibrary::IsMapped()) << "clients that made no request";
    const WebRequest request = Await(web->GetText(server.Url("/hello")));
    EXPECT_TRUE(Detail::CurlLibrary::IsMapped());
    EXPECT_THAT(request.Error(), IsEmpty());
    EXPECT_EQ(request.Text(), "hello");
}

TEST(WebLibrary, OneThatCannotBeLoadedOrLacksAFunctionIsNamedInTheError)
{
    struct Case {
        const char* library;
        const char* says;
    };
    // The first name is expected to match no file, so loading itself fails. The second is the C
    // library, which does load but has no curl functions, so the failure comes from looking up the
    // first symbol.
    for (const Case& c :
        {Case{"libzarezora-no-such-library.so.9", "cannot be loaded"}, Case{"libc.so.6", "has no curl_global_init"}}) {
        try {
            (void)Detail::CurlLibrary::Load(c.library);
            // Reached only when Load returns; without it a load that wrongly succeeds would pass
            // unnoticed.
            ADD_FAILURE() << c.library << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.library));
            EXPECT_THAT(error.what(), HasSubstr(c.says));
        }
    }
}

TEST_F(WebClientTest, AnHttpErrorStatusIsAnAnswerNotATransportError)
{
    for (const int status : {200, 204, 404, 500, 503}) {
        // The status is captured by value because the handler runs long after this loop variable
        // is gone.
        server.Http().Get("/status/" + std::to_string(status),
            [status](const httplib::Request&, httplib::Response& response) {
                response.status = status;
                response.set_content("s" + std::to_string(status), "text/plain");
            });
    }
    for (const int status : {200, 204, 404, 500, 503}) {
        const WebRequest request = Await(web->GetText(server.Url("/status/" + std::to_string(status))));
        EXPECT_EQ(request.ResponseCode(), status);
        EXPECT_THAT(request.Error(), IsEmpty()) << status;
        EXPECT_FALSE(request.IsCancelled());
        // A 204 answer has no body by the rules of HTTP, so the text set by the handler is not
        // expected back.
        if (status != 204) {
            EXPECT_EQ(request.Text(), "s" + std::to_string(status));
        }
    }
}

TEST_F(WebClientTest, TransportFailuresCompleteWithAnErrorAndNoStatus)
{
    const std::vector<std::string> addresses = {
        "http://127.0.0.1:" + std::to_string(Testing::ClosedPort()) + "/refused",
        "file:///etc/hostname", // only the web is reachable through an address
        "not an address",
        "",
    };
    for (const std::string& address : addresses) {
        const WebRequest request = Await(web->GetText(address));
        EXPECT_THAT(request.Error(), Not(IsEmpty())) << address;
        // Zero is the code of a request that got no HTTP answer, which tells these failures apart
        // from a 404 or 500.
        EXPECT_EQ(request.ResponseCode(), 0) << address;
        EXPECT_THAT(request.Text(), IsEmpty()) << address;
    }
}

TEST_F(WebClientTest, HeadersThatWouldSplitTheRequestAreRefused)
{
    bool reached = false;
    server.Http().Post("/h", [&](const httplib::Request&, httplib::Response&) { reached = true; });
    // A line break in a value or a name would start a new header line, and a colon would end the
    // name early: "X-Te:st" would be read as a header X-Te with the value "st: a".
    for (const WebHeader& header :
        std::vector<WebHeader>{{"X-Test", "a\r\nInjected: yes"}, {"X-Te:st", "a"}, {"X\nTest", "a"}}) {
        const WebRequest request = Await(web->Post(server.Url("/h"), "{}", {header}));
        EXPECT_THAT(request.Error(), HasSubstr("not a valid header"));
    }
    // The handler never ran, so the requests were refused before they reached the server.
    EXPECT_FALSE(reached);
}

TEST_F(WebClientTest, CompletionArrivesOnlyWhenTheFrameLoopDrainsTheQueue)
{
    server.Http().Get("/t",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    const WebRequest request = web->GetText(server.Url("/t"));
    // Recording the thread of each call lets one comparison check both how often the callback ran
    // and where.
    std::vector<std::thread::id> callbackThreads;
    request.OnCompleted([&](const WebRequest& done) {
        EXPECT_TRUE(done.IsDone());
        callbackThreads.push_back(std::this_thread::get_id());
    });

    // Wait until the worker has handed the result over, without draining.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Only looks at the queue. Draining here would deliver the completion and defeat the checks
    // that follow.
    while (queue.Empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    // The result is already waiting in the queue, yet the caller's handle must not change until
    // the drain.
    EXPECT_FALSE(request.IsDone());
    EXPECT_THAT(request.Text(), IsEmpty());
    EXPECT_THAT(callbackThreads, IsEmpty());

    queue.Drain();
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Text(), "ok");
    // Exactly one entry, equal to the test's own thread: the callback ran once, inside Drain and
    // not on a worker.
    EXPECT_EQ(callbackThreads, std::vector<std::thread::id>{std::this_thread::get_id()});

    // Added after completion, a callback runs at once.
    int late = 0;
    request.OnCompleted([&](const WebRequest&) { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(WebClientTest, ManyRequestsRunSideBySideAndEachGetsItsOwnAnswer)
{
    // The number in the path is the first capture group, so /n/7 is answered with "answer 7". The
    // pause keeps several requests open at the same time.
    server.Http().Get(R"(/n/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        std::this_thread::sleep_for(20ms);
        response.set_content("answer " + request.matches[1].str(), "text/plain");
    });
    std::vector<WebRequest> requests;
    for (int i = 0; i < 24; ++i) {
        requests.push_back(web->GetText(server.Url("/n/" + std::to_string(i))));
    }
    ASSERT_TRUE(PumpUntil(queue,
        [&] { return std::all_of(requests.begin(), requests.end(), [](const WebRequest& r) { return r.IsDone(); }); }));
    // The answers may come in any order; comparing by index shows that none was handed to another
    // request.
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(requests[static_cast<std::size_t>(i)].Text(), "answer " + std::to_string(i));
    }
    EXPECT_EQ(web->PendingCount(), 0U);
}

TEST_F(WebClientTest, WaitBlocksUntilTheExchangeEndsAndCompletesAtOnce)
{
    server.Http().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(100ms);
        response.set_content("late", "text/plain");
    });
    const WebRequest request = web->GetText(server.Url("/slow"));
    int calls = 0;
    request.OnCompleted([&](const WebRequest&) { ++calls; });

    // The queue has not been drained, so the callback counted below must have been run by Wait
    // itself on this thread.
    EXPECT_TRUE(request.Wait(10s));
    EXPECT_EQ(request.Text(), "late");
    EXPECT_EQ(calls, 1);
    queue.Drain(); // the posted completion finds the request done and does not run it again
    EXPECT_EQ(calls, 1);
}

// Adds a folder that holds only the target file, with known old content. The target's initialiser
// uses the folder, so the folder must stay declared before it.
class WebClientFileTest : public WebClientTest {
protected:
    TempFolder folder;
    std::filesystem::path target = folder.Path() / "table.json";

    void SetUp() override
    {
        Testing::WriteTextFile(target, "old content");
        server.Http().Get("/file", [](const httplib::Request&, httplib::Response& response) {
            // 100,003 bytes that finish with "end", so a file that was cut short cannot compare
            // equal.
            response.set_content(std::string(100000, 'z') + "end", "application/octet-stream");
        });
        server.Http().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
    }

    // Lists the whole folder, so a temporary file left beside the target shows up as an extra
    // name.
    [[nodiscard]] std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(WebClientFileTest, AWholeAnswerReplacesTheFile)
{
    const WebRequest request = Await(web->GetFile(server.Url("/file"), target, 10s));

    EXPECT_THAT(request.Error(), IsEmpty());
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(ReadFile(target), std::string(100000, 'z') + "end");
    // Whatever the client wrote on the way, only the target remains.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"table.json"});
}

TEST_F(WebClientFileTest, AFailedDownloadLeavesTheFileAsItWasAndNoLeftovers)
{
    SilentServer silent;
    struct Case {
        const char* name;
        std::string url;
        std::chrono::milliseconds timeout;
        const char* error;
    };
    // For a download a 404 is an error, unlike for GetText, because its body must not replace the
    // file. The text "imed out" leaves off the first letter so that it matches with either a
    // capital or a small one.
    const std::vector<Case> cases = {
        {"error status", server.Url("/missing"), 10s, "404"},
        {"time-out", silent.Url("/file"), 300ms, "imed out"},
        {"refused", "http://127.0.0.1:" + std::to_string(Testing::ClosedPort()) + "/file", 10s, ""},
    };
    for (const Case& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        const WebRequest request = Await(web->GetFile(c.url, target, c.timeout));
        EXPECT_THAT(request.Error(), HasSubstr(c.error)) << c.name;
        EXPECT_THAT(request.Error(), Not(IsEmpty())) << c.name;
        // Five seconds is half the time-out of the first and last cases, so those must fail by
        // themselves and not by running out of time.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << c.name;
        EXPECT_EQ(ReadFile(target), "old content") << c.name;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"table.json"}) << c.name;
    }
}

TEST_F(WebClientFileTest, AFolderThatDoesNotExistIsAnError)
{
    const WebRequest request = Await(web->GetFile(server.Url("/file"), folder.Path() / "no" / "such.json", 10s));
    EXPECT_THAT(request.Error(), HasSubstr("cannot write"));
    // The missing parent folder is reported and not created.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no"));
}

TEST_F(WebClientTest, AServerThatNeverAnswersLeavesTheRequestOpenWithoutHoldingUpTheFrames)
{
    SilentServer silent;
    const WebRequest request = web->Post(silent.Url("/api"), "{}", {});
    bool called = false;
    request.OnCompleted([&](const WebRequest&) { called = true; });

    const auto framesStarted = std::chrono::steady_clock::now();
    // The frames should take about 400 ms; the wide limit of two seconds only catches a Drain that
    // blocks on the open request.
    PumpFor(queue, 400ms);
    EXPECT_LT(std::chrono::steady_clock::now() - framesStarted, 2s);
    EXPECT_FALSE(request.IsDone());
    EXPECT_FALSE(called);
    EXPECT_EQ(web->PendingCount(), 1U);

    const auto stopStarted = std::chrono::steady_clock::now();
    // Destroying the client has to abandon the exchange, since waiting for this server would never
    // end.
    web.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stopStarted, 1s);

    // The cancellation comes through the frame loop like every other completion.
    EXPECT_FALSE(request.IsDone());
    // The queue outlives the client, so the cancellation posted during destruction can still be
    // delivered.
    queue.Drain();
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.IsCancelled());
    EXPECT_THAT(request.Error(), HasSubstr("cancelled"));
    EXPECT_TRUE(called);
}

TEST_F(WebClientTest, WaitingForPendingRequestsEndsWithTheLastAnswerOrAtTheLimit)
{
    server.Http().Post("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(300ms);
        response.set_content("late", "text/plain");
    });
    const WebRequest slow = web->Post(server.Url("/slow"), "{}", {});
    const WebRequest other = web->Post(server.Url("/slow"), "{}", {});
    // Waits for the exchanges to end, not for their completions: the pending count is zero
    // afterwards while the requests are still not done.
    EXPECT_TRUE(web->WaitForPending(10s));
    EXPECT_EQ(web->PendingCount(), 0U);
    // The answers still arrive through the frame loop.
    EXPECT_FALSE(slow.IsDone());
    queue.Drain();
    EXPECT_EQ(slow.Text(), "late");
    EXPECT_EQ(other.Text(), "late") << other.Error();

    SilentServer silent;
    const WebRequest stuck = web->Post(silent.Url("/api"), "{}", {});
    // At the limit it gives up with false and leaves the request running, so it still counts as
    // pending.
    EXPECT_FALSE(web->WaitForPending(200ms));
    EXPECT_EQ(web->PendingCount(), 1U);
    EXPECT_TRUE(WebClient(queue).WaitForPending(0ms)); // nothing sent, nothing to wait for
}

TEST_F(WebClientTest, ATimeOutEndsARequestWithAnError)
{
    SilentServer silent;
    const WebRequest request = Await(web->GetText(silent.Url("/t"), {}, 200ms));
    EXPECT_THAT(request.Error(), HasSubstr("imed out"));
    // A time-out is a failure of its own; only a request ended by the client's shutdown counts as
    // cancelled.
    EXPECT_FALSE(request.IsCancelled());
}

TEST_F(WebClientTest, AServerThatStaysSilentEndsTheRequestEvenWithoutATimeOut)
{
    // The client's limits hold every request; the default stall is half a minute, this client's one second.
    SilentServer silent;
    WebClient quick(queue, WebLimits{std::chrono::seconds(15), std::chrono::seconds(1)});
    const WebRequest request = Await(quick.GetText(silent.Url("/t")));
    // The wording differs from the "timed out" of a request's own time-out, so the message tells
    // which limit ended it.
    EXPECT_THAT(request.Error(), HasSubstr("too slow"));
    EXPECT_FALSE(request.IsCancelled());
    EXPECT_EQ(request.ResponseCode(), 0);
}

TEST(WebClientShutdown, PendingCompletionsOutliveTheClientAndTheirCallers)
{
    MainThreadQueue queue;
    LocalServer server;
    server.Http().Get("/x",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("x", "text/plain"); });
    auto web = std::make_unique<WebClient>(queue);
    std::vector<WebRequest> requests;
    for (int i = 0; i < 8; ++i) {
        requests.push_back(web->GetText(server.Url("/x")));
    }
    // Some have finished and sit in the queue, some are in flight, some not started: all must end.
    std::this_thread::sleep_for(5ms);
    web.reset();
    // A single drain must finish every request, so the client has to post all completions before
    // its destructor returns.
    queue.Drain();
    for (const WebRequest& request : requests) {
        EXPECT_TRUE(request.IsDone());
        // How far each request got depends on timing, so either outcome is accepted, but not one
        // that is neither cancelled nor answered.
        EXPECT_TRUE(request.IsCancelled() || request.Text() == "x");
    }
}

// As the game wires it: the world owns the client, whose completions go through the world's own queue.
TEST(WebClientShutdown, AWorldOwningAClientWithARequestInFlightGoesCleanly)
{
    SilentServer silent;
    auto token = std::make_shared<int>(0);
    // After the move below, the callback holds the only strong reference, so this expires exactly
    // when the callback is destroyed.
    const std::weak_ptr<int> held = token;
    auto world = std::make_unique<World>();
    auto& web = world->OwnService(std::make_unique<WebClient>(world->GetMainThreadQueue()));
    WebRequest request = web.Post(silent.Url("/api"), "{}", {});
    request.OnCompleted([token = std::move(token)](const WebRequest&) { (void)token; });
    // Makes sure the request is still open when the world goes, so that the teardown really has
    // something to cancel.
    ASSERT_TRUE(PumpUntil(world->GetMainThreadQueue(), [&] { return web.PendingCount() == 1; }));
    world.reset();
    EXPECT_FALSE(request.IsDone()) << "the world's teardown runs no game code any more";
    // Lets go of the test's own handle. If anything else still held the request, its callback and
    // token would stay alive and the next check would fail.
    request = {};
    EXPECT_TRUE(held.expired()) << "the cancellation posted on shutdown went with the world's queue";
}

} // namespace
} // namespace Engine
