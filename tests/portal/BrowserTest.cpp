/*
 * Starts a real portal process, fills its board over HTTP and lets headless Chromium load the
 * pages, so the tests judge what a browser makes of them. SetUp posts five players before each
 * test; the tests then pass page addresses to RunChromium and look at the dumped DOM or at the
 * picture files. The folder of the fixture holds the portal's data as well as the browser's
 * profiles and output, so both live only as long as the test.
 */
#include "PortalProcess.h"
#include "portal/PostgresCluster.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

namespace {

using PortalTest::PortalEnvironment;
using PortalTest::PortalProcess;
using PortalTest::ReadText;
using PortalTest::TemporaryFolder;
using ::testing::HasSubstr;
using ::testing::Not;

// The portal gets this value through its environment and SetUp sends it in the Authorization
// header, so both sides have to use the same constant.
constexpr const char* Token = "BrowserTestTokenVq3Nd8Rk";
constexpr const char* Chromium = "/usr/bin/chromium";

// Runs the browser with a profile of its own and gives back what it wrote to standard output; the
// browser is killed if it has not finished within a minute.
std::string RunChromium(const TemporaryFolder& folder, std::vector<std::string> arguments)
{
    // The counter gives each launch in this program a new profile folder, so no cache or profile
    // lock is carried from one run to the next.
    static int run = 0;
    const auto profile = folder.Path() / ("profile-" + std::to_string(run++));
    std::vector<std::string> command{Chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--user-data-dir=" + profile.string()};
    // Chromium's sandbox cannot start as root; an ordinary user keeps it.
    if (::geteuid() == 0) {
        command.push_back("--no-sandbox");
    }
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The pointers are taken only once the command is complete: adding a string later could move
    // the others and leave argv dangling. posix_spawn wants writable char pointers and a null
    // pointer at the end.
    std::vector<char*> argv;
    for (std::string& text : command) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    // Both files have fixed names and are truncated by each launch, so runs in one folder must
    // follow one another, and only the latest output can be read.
    const auto output = folder.Path() / "chromium.out";
    const auto errors = folder.Path() / "chromium.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    // posix_spawn returns an error number instead of setting errno. On failure there is no child
    // to wait for, and the empty result makes the caller's expectations fail.
    const int started = posix_spawn(&child, Chromium, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return {};
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG, waitpid answers 0 while the child still runs, so the loop looks every 20 ms
    // until it ends or the minute is over. After the kill a blocking wait collects the child,
    // which would otherwise stay a zombie. The exit status is not examined; callers judge the
    // output or the picture.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "Chromium did not finish within a minute:\n" << ReadText(errors);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ReadText(output);
}

// The board's rows as the browser built them: rank, name and score of each, in page order.
std::vector<std::string> Rows(const std::string& dom)
{
    // The name is matched lazily so that it stops at its own closing tag and does not run on into
    // later rows. The names come out still escaped, as they stand in the DOM text.
    static const std::regex row(
        R"re(<td class="rank"><span class="medal">(\d+)</span></td><td class="name"><bdi>(.*?)</bdi></td><td class="score">(\d+)</td>)re");
    std::vector<std::string> rows;
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), row); it != std::sregex_iterator(); ++it) {
        rows.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
    }
    return rows;
}

class Browser : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(Chromium)) {
            GTEST_SKIP() << "Chromium is not installed (Debian package chromium); the browser test is skipped";
        }
        // Port 0 lets the system pick a free port, so the real one has to be asked for afterwards.
        Portal = std::make_unique<PortalProcess>(
            std::vector<std::string>{"--port", "0", "--data-dir", (Folder.Path() / "portal").string()},
            PortalEnvironment(Folder.Path(), {std::string("ZAREZORA_PORTAL_TOKEN=") + Token}));
        httplib::Client client("127.0.0.1", Portal->Port());
        // The order matters for the two players with 1850 points: me-device is posted before
        // third, so it takes rank 2 and third takes rank 3.
        const std::vector<std::tuple<const char*, const char*, int>> players{{"leader", "Tobiko", 2400},
            {"me-device", "Wasabi4711", 1850}, {"tricky", "<script>document.title='owned'</script>", 1200},
            {"third", "Ikura", 1850}, {"last", "Ebi", 300}};
        for (const auto& [device, name, score] : players) {
            const auto body = nlohmann::json{{"username", name}, {"device_id", device}, {"high_score", score},
                {"video_view_count", 1},
                {"revenue", 0.99}}.dump();
            const auto answer = client.Post("/api/ternvale",
                httplib::Headers{{"Authorization", std::string("Bearer ") + Token}}, body, "application/json");
            ASSERT_TRUE(answer && answer->status == 200);
        }
    }

    // Declared before the process so that it is destroyed after it: the portal ends while its data
    // folder still exists.
    TemporaryFolder Folder{"browser"};
    std::unique_ptr<PortalProcess> Portal;
};

TEST_F(Browser, RendersTheTopPageAndThePlayersPageWithNameRankAndScore)
{
    const std::string top = RunChromium(Folder, {"--dump-dom", Portal->BaseUrl() + "/ternvale/top"});
    // The name holding a script is expected with &lt; and &gt;, which shows that the browser took
    // it as text and built no element from it.
    EXPECT_EQ(Rows(top),
        (std::vector<std::string>{"1 Tobiko 2400", "2 Wasabi4711 1850", "3 Ikura 1850",
            "4 &lt;script&gt;document.title='owned'&lt;/script&gt; 1200", "5 Ebi 300"}))
        << top;
    EXPECT_THAT(top, HasSubstr("<title>Top 100 · Zarezora</title>")) << "the name's script did not run";
    EXPECT_THAT(top, HasSubstr("5 players on the board"));

    const std::string user = RunChromium(Folder, {"--dump-dom", Portal->BaseUrl() + "/ternvale/user/me-device"});
    EXPECT_THAT(user, HasSubstr(R"(<span class="big-rank">#2</span>)")) << user;
    EXPECT_THAT(user,
        HasSubstr(R"(<span class="you-name"><bdi>Wasabi4711</bdi></span><span class="you-score">1850 points</span>)"));
    // With only five players, the page of the player in second place shows the whole board.
    EXPECT_EQ(Rows(user),
        (std::vector<std::string>{"1 Tobiko 2400", "2 Wasabi4711 1850", "3 Ikura 1850",
            "4 &lt;script&gt;document.title='owned'&lt;/script&gt; 1200", "5 Ebi 300"}));
    EXPECT_THAT(user, HasSubstr(R"(<tr class="place-2 you">)"));
}

// Pictures of both pages at the size of a phone and of a desktop window, kept in the build folder to
// be looked at.
TEST_F(Browser, TakesScreenshotsOfBothPagesOnAPhoneAndADesktop)
{
    const std::filesystem::path shots = ZAREZORA_PORTAL_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    for (const auto& [size, device] : {std::pair{"390,844", "phone"}, std::pair{"1280,800", "desktop"}}) {
        for (const auto& [path, page] :
            {std::pair{"/ternvale/top", "top"}, std::pair{"/ternvale/user/me-device", "user"}}) {
            const auto shot = shots / (std::string(page) + "-" + device + ".png");
            // A picture left by an earlier run would satisfy the existence check below, so it is
            // removed first.
            std::filesystem::remove(shot);
            (void)RunChromium(Folder,
                {"--hide-scrollbars", std::string("--window-size=") + size, "--virtual-time-budget=5000",
                    "--screenshot=" + shot.string(), Portal->BaseUrl() + path});
            ASSERT_TRUE(std::filesystem::exists(shot)) << shot;
            // The size is only a rough sign of content: a page of one plain colour compresses to a
            // small PNG.
            EXPECT_GT(std::filesystem::file_size(shot), 20'000U) << shot << " looks blank";
        }
    }
}

} // namespace
