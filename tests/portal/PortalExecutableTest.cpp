/*
 * Runs the real portal program as a child process and checks what shows from outside: its log,
 * exit codes and HTTP answers. PortalProcess returns from its constructor once the listening line
 * has been read, so Port() holds the port the system chose for "--port 0"; RunPortal serves the
 * runs that should end by themselves. The environment is built by PortalEnvironment, directly or
 * through WithToken, and carries the same Token that the posts send as their bearer value.
 */
#include "BoardFixture.h"
#include "PortalProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using PortalTest::PortalEnvironment;
using PortalTest::PortalProcess;
using PortalTest::RunPortal;
using PortalTest::TemporaryFolder;
using ::testing::HasSubstr;
using ::testing::Not;

// Tests search the log for this text, so it must be something no ordinary message would contain.
constexpr const char* Token = "ExecutableTestTokenZq8Xw2Lp";

std::string Body(const std::string& device, const std::string& name, int score)
{
    return nlohmann::ordered_json{{"username", name}, {"device_id", device}, {"high_score", score},
        {"video_view_count", 0}, {"revenue", 0}}
        .dump();
}

// Returns -1 when no HTTP answer came, so a failed connection shows as a mismatch with 200 instead
// of a read through an empty result.
int PostTo(httplib::Client& client, const std::string& body)
{
    const auto answer = client.Post("/api/ternvale",
        httplib::Headers{{"Authorization", std::string("Bearer ") + Token}}, body, "application/json");
    return answer ? answer->status : -1;
}

// PortalEnvironment first drops inherited ZAREZORA_PORTAL_ variables, so the program sees this
// token and no other.
std::vector<std::string> WithToken(const TemporaryFolder& folder)
{
    return PortalEnvironment(folder.Path(), {std::string("ZAREZORA_PORTAL_TOKEN=") + Token});
}

TEST(PortalExecutable, StopsOnSigtermOrSigintAfterAnsweringAndKeepsTheBoard)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        // A new folder for each signal keeps the board saved in the SIGTERM round from satisfying
        // the SIGINT round.
        TemporaryFolder folder("stop");
        const std::vector<std::string> arguments{"--port", "0", "--data-dir", (folder.Path() / "portal").string()};
        {
            PortalProcess portal(arguments, WithToken(folder));
            httplib::Client client("127.0.0.1", portal.Port());
            EXPECT_EQ(PostTo(client, Body("dev", "Nori", 321)), 200);
            // Signal() waits for the exit and for the output pipe to close, so the log read next
            // is complete. It gives -1 for a program killed by the signal, so 0 shows that the
            // portal handled it and ended normally.
            EXPECT_EQ(portal.Signal(signal), 0) << portal.Output();
            const std::string log = portal.Output();
            EXPECT_THAT(log, HasSubstr(signal == SIGTERM ? "stopping on SIGTERM" : "stopping on SIGINT"));
            EXPECT_THAT(log, HasSubstr("info stopped"));
            EXPECT_THAT(log, Not(HasSubstr(Token)));
        }
        // The same arguments lead to the same data folder; the score can only come from what the
        // first process stored.
        PortalProcess again(arguments, WithToken(folder));
        httplib::Client client("127.0.0.1", again.Port());
        const auto top = client.Get("/api/ternvale/top");
        ASSERT_TRUE(top);
        EXPECT_THAT(top->body, HasSubstr(R"("username":"Nori","high_score":321)"));
    }
}

TEST(PortalExecutable, ServesHttpsWithTheLocalAuthority)
{
    TemporaryFolder folder("https");
    const auto data = folder.Path() / "portal";
    PortalProcess portal({"--port", "0", "--local-tls", "--data-dir", data.string()}, WithToken(folder));
    EXPECT_THAT(portal.Output(), HasSubstr("listening on https://"));
    // Nothing waits for further output, so the path must be logged by the time the listening line
    // is read.
    EXPECT_THAT(portal.Output(), HasSubstr((data / "ca.pem").string()));
    httplib::SSLClient client("localhost", portal.Port());
    client.set_ca_cert_path((data / "ca.pem").c_str());
    client.enable_server_certificate_verification(true);
    const auto answer = client.Post("/api/ternvale",
        httplib::Headers{{"Authorization", std::string("Bearer ") + Token}}, Body("dev", "Nori", 5),
        "application/json");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
}

TEST(PortalExecutable, FailsWithACodeAndAReasonWhenItCannotServe)
{
    TemporaryFolder folder("fail");
    // A plain file where a parent folder is needed makes the database path below it impossible,
    // whatever rights the test runs with.
    std::ofstream(folder.Path() / "not-a-folder") << "x";
    httplib::Server occupant;
    // The occupant lives until the end of the test and so holds its port while the cases run.
    const int taken = occupant.bind_to_any_port("127.0.0.1");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        std::string says;
    };
    // Exit code 2 stands for options that were refused, 1 for options that were accepted but could
    // not be carried out.
    const Case cases[] = {
        {"a bad option", {"--bogus"}, 2, "--bogus"},
        {"a certificate that is not there",
            {"--port", "0", "--cert", (folder.Path() / "none.pem").string(), "--key",
                (folder.Path() / "none-key.pem").string(), "--data-dir", (folder.Path() / "a").string()},
            1, "the certificate " + (folder.Path() / "none.pem").string() + " cannot be used"},
        {"a board that cannot be made",
            {"--port", "0", "--database", (folder.Path() / "not-a-folder" / "b.db").string()}, 1, "cannot"},
        {"a port that is taken", {"--port", std::to_string(taken), "--data-dir", (folder.Path() / "c").string()}, 1,
            "cannot listen on 127.0.0.1:" + std::to_string(taken)},
    };
    for (const Case& c : cases) {
        // RunPortal kills a program that is still running after 60 seconds and reports -1, so a
        // case that wrongly starts serving fails instead of hanging.
        const auto run = RunPortal(c.arguments, WithToken(folder));
        EXPECT_EQ(run.ExitCode, c.exitCode) << c.name << "\n" << run.Output;
        EXPECT_THAT(run.Output, HasSubstr(c.says)) << c.name;
        EXPECT_THAT(run.Output, Not(HasSubstr(Token))) << c.name;
    }
}

// Several portals on one PostgreSQL database are one board: a post to either shows on both.
TEST(PortalExecutable, ProcessesSharingAPostgresDatabaseServeOneBoard)
{
    const auto& cluster = PortalTest::SharedCluster();
    // A SkipReason skips the test, while a Failure fails it, so a cluster that broke does not pass
    // unnoticed.
    if (!cluster.SkipReason.empty()) {
        GTEST_SKIP() << cluster.SkipReason;
    }
    ASSERT_TRUE(cluster.Failure.empty()) << cluster.Failure;
    // Declared before the processes, so it outlives them even when an assertion leaves the test
    // early.
    PortalTest::TestDatabase database(cluster.Url);
    TemporaryFolder folder("shared");
    const std::vector<std::string> environment = PortalEnvironment(folder.Path(),
        {std::string("ZAREZORA_PORTAL_TOKEN=") + Token, "ZAREZORA_PORTAL_DATABASE=" + database.Url()});
    PortalProcess first({"--port", "0", "--threads", "2", "--data-dir", folder.Path().string()}, environment);
    PortalProcess second({"--port", "0", "--threads", "2", "--data-dir", folder.Path().string()}, environment);
    EXPECT_THAT(first.Output(), HasSubstr("board: PostgreSQL database"));
    // A database address can hold a password, so the log names only the kind of board.
    EXPECT_THAT(first.Output(), Not(HasSubstr("postgresql://")));

    httplib::Client one("127.0.0.1", first.Port());
    httplib::Client two("127.0.0.1", second.Port());
    EXPECT_EQ(PostTo(one, Body("a", "Alpha", 100)), 200);
    EXPECT_EQ(PostTo(two, Body("b", "Beta", 100)), 200);
    // Device "a" has 100 through the first process and now sends 50 through the second. The
    // expected board still shows 100, so the best score is kept across processes, and Alpha stays
    // ahead of Beta at equal scores.
    EXPECT_EQ(PostTo(two, Body("a", "Alpha", 50)), 200);
    for (httplib::Client* client : {&one, &two}) {
        const auto top = client->Get("/api/ternvale/top");
        ASSERT_TRUE(top);
        EXPECT_EQ(top->body,
            R"({"players":[{"rank":1,"username":"Alpha","high_score":100},{"rank":2,"username":"Beta","high_score":100}]})");
    }
    EXPECT_EQ(first.Signal(SIGTERM), 0);
    EXPECT_EQ(second.Signal(SIGTERM), 0);
}

} // namespace
