#include "player/PlayerModel.h"

#include "player/PlayerModelFixture.h"

#include "engine/storage/Files.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

extern char** environ;

// A child saves the player in a loop and is killed at random moments, again and again. After each kill
// the game must start with a player at least as new as the last save that returned (and at most the one
// save that was under way), and find nothing damaged and nothing left over.
namespace {

using namespace std::chrono_literals;

class SavingChild final {
public:
    SavingChild(const std::filesystem::path& data, const std::filesystem::path& tables,
        const std::filesystem::path& log)
    {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const std::string program = ZAREZORA_SAVE_LOOP;
        const std::string dataArgument = data.string();
        const std::string tablesArgument = tables.string();
        char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dataArgument.c_str()),
            const_cast<char*>(tablesArgument.c_str()), nullptr};
        const int spawned = ::posix_spawn(&_pid, program.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        _reports = pipe[0];
        if (spawned != 0) {
            ::close(_reports);
            throw std::runtime_error("cannot start " + program);
        }
    }
    ~SavingChild()
    {
        KillAndWait();
        ::close(_reports);
    }
    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;

    // Reads what the child reported until `until` has passed or its output ends, or with firstOnly
    // until one more report came; returns the last count.
    std::int64_t ReadReports(std::chrono::steady_clock::time_point until, bool firstOnly = false)
    {
        const std::int64_t before = _last;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd ready{_reports, POLLIN, 0};
            const int waitMs = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
            if (::poll(&ready, 1, waitMs) <= 0) {
                return _last;
            }
            char buffer[4096];
            const ssize_t count = ::read(_reports, buffer, sizeof buffer);
            if (count <= 0) {
                return _last;
            }
            for (ssize_t i = 0; i < count; ++i) {
                if (buffer[i] == '\n') {
                    _last = std::stoll(_line);
                    _line.clear();
                } else {
                    _line += buffer[i];
                }
            }
            if (firstOnly && _last != before) {
                return _last;
            }
        }
    }

    // Kills the child and takes in what it reported before it died.
    std::int64_t KillAndWait()
    {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _pid = -1;
            ReadReports(std::chrono::steady_clock::now() + 1s);
        }
        return _last;
    }

    [[nodiscard]] std::int64_t Last() const noexcept { return _last; }

private:
    pid_t _pid = -1;
    int _reports = -1;
    std::string _line;
    std::int64_t _last = -1;
};

using KillDuringSave = TestSupport::PlayerModelTest;

TEST_F(KillDuringSave, TheGameAlwaysLoadsAPlayerAtLeastAsNewAsTheLastSaveThatReturned)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const TestSupport::TempFolder logs;
    const std::filesystem::path childLog = logs / "child.log";

    std::int64_t confirmed = 0;
    int kills = 0;
    int killsAfterASave = 0;
    const auto deadline = std::chrono::steady_clock::now() + 12s;
    while (kills < 120 && std::chrono::steady_clock::now() < deadline) {
        {
            SavingChild child(_data.Path(), _tables->Root(), childLog);
            // A quarter of the kills land anywhere from the start, the rest once the child saves.
            if (random() % 4 == 0) {
                child.ReadReports(std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 30000));
            } else {
                const std::int64_t before = child.ReadReports(std::chrono::steady_clock::now() + 20s, true);
                ASSERT_GE(before, 0) << "the child reported no save: " << Engine::Storage::ReadAllText(childLog);
                child.ReadReports(std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 5000));
                ++killsAfterASave;
            }
            confirmed = std::max(confirmed, child.KillAndWait());
            ++kills;
        }

        // The game's next start.
        MakeModel();
        _model->Init();
        ASSERT_GE(_model->Coins(), confirmed) << "after " << kills << " kills";
        ASSERT_LE(_model->Coins(), confirmed + 1) << "after " << kills << " kills";
        confirmed = _model->Coins();
        for (const auto& entry : std::filesystem::directory_iterator(_data.Path())) {
            const std::string name = entry.path().filename().string();
            ASSERT_EQ(name.find("unreadable"), std::string::npos) << name << " after " << kills << " kills";
            ASSERT_EQ(name.find(".tmp-"), std::string::npos) << name << " is left after " << kills << " kills";
        }
    }
    EXPECT_GE(killsAfterASave, 10);
    EXPECT_GT(confirmed, 0);
}

} // namespace
