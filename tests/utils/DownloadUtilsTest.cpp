/*
 * Checks a blocking file download against a local HTTP server, so no outside network is needed.
 * The fixture serves one good address and one that answers 404, and puts an old file at the
 * destination. The tests then compare the return value, the file's content and the captured log
 * messages for success and for failure.
 */
#include "utils/DownloadUtils.h"

#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/LocalServer.h"
#include "engine/net/NetTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace Utils {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

// Binary mode keeps the bytes as they were written. A file that cannot be opened reads as an empty
// string, which differs from both contents the tests expect.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DownloadUtilsTest : public testing::Test {
protected:
    DownloadUtilsTest()
    {
        server.Http().Get("/table.json", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            // The target includes the query, which lets the test see the number added to the
            // address. The handler runs while the server answers, so the lock guards the string
            // against the test reading it.
            target = request.target;
            response.set_content("[{\"level\":1}]", "application/json");
        });
        server.Http().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        Engine::Testing::WriteTextFile(path, "old");
    }

    Engine::Testing::LocalServer server;
    Engine::MainThreadQueue queue;
    // The client is built on the queue, so the queue has to be declared before it.
    Engine::WebClient web{queue};
    Engine::Testing::TempFolder folder;
    std::filesystem::path path = folder.Path() / "table.json";
    std::mutex mutex;
    std::string target;
};

TEST_F(DownloadUtilsTest, WritesTheAnswerAndLogsBothEnds)
{
    Engine::LogCapture capture;
    EXPECT_TRUE(DownloadUtils::DownloadFile(web, server.Url("/table.json"), path));
    EXPECT_EQ(ReadFile(path), "[{\"level\":1}]");
    {
        const std::lock_guard lock(mutex);
        EXPECT_THAT(target, MatchesRegex(R"(/table\.json\?=[0-9]+)")) << "no cache can answer";
    }
    const auto messages = capture.Messages(Engine::LogType::Log);
    ASSERT_EQ(messages.size(), 2U);
    // The port differs from run to run, so the pattern accepts any digits there and for the added
    // number.
    EXPECT_THAT(messages[0], MatchesRegex(R"(Downloading file! url=http://127\.0\.0\.1:[0-9]+/table\.json\?=[0-9]+)"));
    EXPECT_EQ(messages[1], "File downloaded! path=" + path.string());
}

TEST_F(DownloadUtilsTest, AFailureIsLoggedAndLeavesTheFileAlone)
{
    struct Case {
        const char* name;
        std::string url;
    };
    // The two ways to fail differ: the first gets a complete answer with status 404, the second
    // gets no answer at all.
    const std::vector<Case> cases = {
        {"error status", server.Url("/missing")},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(Engine::Testing::ClosedPort()) + "/table.json"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of one error from including the case before.
        Engine::LogCapture capture;
        EXPECT_FALSE(DownloadUtils::DownloadFile(web, c.url, path)) << c.name;
        // The 404 answer has a body, "not here", which must not replace the old content.
        EXPECT_EQ(ReadFile(path), "old") << c.name;
        const auto errors = capture.Messages(Engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1U) << c.name;
        EXPECT_THAT(errors[0], HasSubstr("Error downloading file! url=" + c.url + "?=")) << c.name;
        EXPECT_FALSE(capture.Contains("File downloaded!")) << c.name;
    }
}

} // namespace
} // namespace Utils
