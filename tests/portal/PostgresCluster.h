#pragma once

// A throwaway PostgreSQL cluster for the portal's tests and benchmark: initdb and pg_ctl from
// Debian's postgresql package, in a temporary folder, on a free port of 127.0.0.1. PostgreSQL will
// not run as root, so under root the cluster runs as the user "nobody".

#include "support/LoopbackPort.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace PortalTest {

// Runs a program with its output appended to a log file, and returns its exit code (-1 when it could
// not be started or did not exit normally).
inline int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& log)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// A port of 127.0.0.1 that was free a moment ago.
inline int FreePort() { return TestSupport::UnusedLoopbackPort(); }

class PostgresCluster final {
public:
    // The folder of initdb and pg_ctl, newest version first; empty when the package is missing.
    static std::optional<std::filesystem::path> FindBinaries()
    {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
            if (std::filesystem::exists(entry.path() / "bin" / "initdb")
                && std::filesystem::exists(entry.path() / "bin" / "pg_ctl")) {
                found.push_back(entry.path() / "bin");
            }
        }
        if (found.empty()) {
            return std::nullopt;
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return std::stoi(a.parent_path().filename().string()) > std::stoi(b.parent_path().filename().string());
        });
        return found.front();
    }

    // Makes and starts a cluster in the folder (which must not exist yet). A durable cluster syncs
    // its writes like a production one; the tests' cluster does not, for speed. Throws
    // std::runtime_error with the server's log when it does not come up.
    PostgresCluster(std::filesystem::path folder, bool durable) : _folder(std::move(folder))
    {
        const auto binaries = FindBinaries();
        if (!binaries) {
            throw std::runtime_error("PostgreSQL is not installed (Debian package postgresql)");
        }
        _binaries = *binaries;
        std::filesystem::create_directories(_folder);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr) {
                throw std::runtime_error("running as root, and there is no user \"nobody\" to run PostgreSQL as");
            }
            _runAs = {"setpriv", fmt::format("--reuid={}", nobody->pw_uid), fmt::format("--regid={}", nobody->pw_gid),
                "--clear-groups", "--"};
            if (::chown(_folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                throw std::runtime_error("cannot give the cluster folder to the user nobody");
            }
        }
        std::filesystem::permissions(_folder, std::filesystem::perms::owner_all);
        const std::filesystem::path log = _folder / "setup.log";
        if (Run({(_binaries / "initdb").string(), "-D", Data().string(), "-U", "portal", "-A", "trust", "-E", "UTF8",
                    "--locale=C", "-N"},
                log)
            != 0) {
            throw std::runtime_error("initdb failed:\n" + ReadText(log));
        }
        const std::string settings = durable ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
        for (int attempt = 0; attempt < 5; ++attempt) {
            _port = FreePort();
            const std::string options = fmt::format(
                "-p {} -k {} -c listen_addresses=127.0.0.1 -c max_connections=300 -c shared_buffers=32MB{}", _port,
                _folder.string(), settings);
            if (Run({(_binaries / "pg_ctl").string(), "-D", Data().string(), "-l", (_folder / "server.log").string(),
                        "-w", "-t", "60", "-o", options, "start"},
                    log)
                == 0) {
                _running = true;
                return;
            }
        }
        throw std::runtime_error(
            "the PostgreSQL server did not start:\n" + ReadText(log) + ReadText(_folder / "server.log"));
    }

    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    ~PostgresCluster()
    {
        if (_detached) {
            return;
        }
        Stop();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }

    void Stop()
    {
        if (_running) {
            Run({(_binaries / "pg_ctl").string(), "-D", Data().string(), "-m", "immediate", "-w", "stop"},
                _folder / "setup.log");
            _running = false;
        }
    }

    // Leaves the cluster running after this object is gone, for a later StopLeftOver.
    void Detach() noexcept
    {
        _running = false;
        _detached = true;
    }

    // Stops the cluster that a previous run left in the folder, if any; for a run that ended without
    // cleaning up.
    static void StopLeftOver(const std::filesystem::path& folder)
    {
        const auto binaries = FindBinaries();
        std::error_code error;
        if (binaries && std::filesystem::exists(folder / "data" / "postmaster.pid", error)) {
            std::vector<std::string> command;
            if (::geteuid() == 0) {
                if (const passwd* nobody = ::getpwnam("nobody")) {
                    command = {"setpriv", fmt::format("--reuid={}", nobody->pw_uid),
                        fmt::format("--regid={}", nobody->pw_gid), "--clear-groups", "--"};
                }
            }
            command.insert(command.end(),
                {(*binaries / "pg_ctl").string(), "-D", (folder / "data").string(), "-m", "immediate", "-w", "stop"});
            RunProgram(command, "/dev/null");
        }
        std::filesystem::remove_all(folder, error);
    }

    [[nodiscard]] int Port() const noexcept { return _port; }
    [[nodiscard]] std::string Url(const std::string& database = "postgres") const
    {
        return fmt::format("postgresql://portal@127.0.0.1:{}/{}", _port, database);
    }

private:
    [[nodiscard]] std::filesystem::path Data() const { return _folder / "data"; }

    int Run(std::vector<std::string> command, const std::filesystem::path& log) const
    {
        command.insert(command.begin(), _runAs.begin(), _runAs.end());
        return RunProgram(command, log);
    }

    std::filesystem::path _folder;
    std::filesystem::path _binaries;
    std::vector<std::string> _runAs;
    int _port = 0;
    bool _running = false;
    bool _detached = false;
};

// A temporary folder for one test, or one benchmark, removed afterwards.
class TemporaryFolder final {
public:
    explicit TemporaryFolder(const std::string& name)
    {
        static std::atomic<int> counter = 0;
        _path = std::filesystem::temp_directory_path()
            / fmt::format("zarezora-portal-{}-{}-{}", name, ::getpid(), counter++);
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace PortalTest
