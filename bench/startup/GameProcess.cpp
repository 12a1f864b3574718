/*
 * Runs a program as a child process and measures it from outside, and supplies what such runs may
 * need: an X server and an empty data folder. The child's two output streams share one pipe, which
 * the calling thread reads to its end while a second thread samples memory from /proc. Only then
 * is the child reaped, and its usage and exit status complete the result. The server and the
 * folder last as long as the objects that own them, so a caller keeps those alive throughout the
 * run.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace Bench {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers lead into the strings themselves, so `texts` must outlive them and stay unchanged
// until the spawn is done. The closing null marks the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& added)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        bool replaced = false;
        for (const auto& [name, value] : added) {
            // The equals sign is part of the comparison: adding DISPLAY drops "DISPLAY=:0" but
            // keeps "DISPLAY_MODE=1". An inherited entry must go, or the name would stand in the
            // list twice.
            replaced = replaced || text.rfind(name + "=", 0) == 0;
        }
        if (!replaced) {
            result.push_back(text);
        }
    }
    for (const auto& [name, value] : added) {
        result.push_back(name + "=" + value);
    }
    return result;
}

// The resident anonymous memory of a running process, from its status file; 0 once it is gone.
double AnonymousMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) {
            // The 8 skips "RssAnon:"; strtod passes over the blanks and stops at the unit, so
            // "RssAnon: 51200 kB" gives 50.
            return std::strtod(line.c_str() + 8, nullptr) / 1024.0;
        }
    }
    return 0.0;
}

} // namespace

GameRun RunGame(const std::vector<std::string>& arguments, const std::vector<std::string>& awaited,
    const std::vector<std::pair<std::string, std::string>>& environment)
{
    int output[2];
    if (::pipe(output) != 0) {
        throw std::runtime_error("no pipe for the game's output");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // Another build's executable, for figures of the same runs before and after a change.
    const char* other = std::getenv("ZAREZORA_BENCH_GAME");
    // An empty variable counts as unset.
    std::vector<std::string> argv{other != nullptr && *other != '\0' ? other : ZAREZORA_EXECUTABLE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = EnvironmentWith(environment);
    auto argPointers = Pointers(argv);
    auto envPointers = Pointers(envp);
    pid_t pid = -1;
    // Taken before the spawn, so the times include creating and loading the process.
    const Clock::time_point start = Clock::now();
    const int spawned = ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argPointers.data(), envPointers.data());
    // The parent's writing end is closed right after this; while it stayed open, the read loop
    // below would never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        // posix_spawn returns the error number instead of setting errno.
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
    }

    GameRun run;
    std::atomic<bool> reading{true};
    std::atomic<double> peakAnonymous{0.0};
    // This thread is the only writer of the peak, so the separate load and store lose nothing.
    std::thread sampler([&] {
        while (reading) {
            peakAnonymous = std::max(peakAnonymous.load(), AnonymousMiB(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::string pending;
    std::string tail;
    char buffer[4096];
    for (ssize_t read; (read = ::read(output[0], buffer, sizeof(buffer))) > 0;) {
        // One time serves for all lines completed by this read.
        const auto now = Clock::now();
        pending.append(buffer, static_cast<std::size_t>(read));
        // A line split between reads waits in `pending` until its newline arrives.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            for (const std::string& wanted : awaited) {
                if (line.rfind(wanted, 0) == 0 && !run.linesAt.contains(wanted)) {
                    run.linesAt[wanted] = now - start;
                }
            }
            tail += line + "\n";
            // Keeps only the last 2000 characters, so the first line kept may be cut.
            if (tail.size() > 2000) {
                tail.erase(0, tail.size() - 2000);
            }
        }
    }
    ::close(output[0]);
    // The sampler ends before wait4 reaps the child: until then the pid cannot pass to another
    // process whose memory would be read instead.
    reading = false;
    sampler.join();
    run.peakAnonymousMiB = peakAnonymous;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.total = Clock::now() - start;
    run.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    // Death by a signal follows the shell's convention: signal 11 gives 139.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.lastLines = tail;
    return run;
}

VirtualDisplay::VirtualDisplay(int width, int height)
{
    for (const char* program : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
        if (::access(program, X_OK) != 0) {
            continue;
        }
        // A display number of this process's own, away from those people start by hand.
        const int number = 300 + static_cast<int>(::getpid() % 600);
        // Numbers lie between 300 and 899; pid 12345 gives 300 + 345, so ":645".
        const std::string display = ":" + std::to_string(number);
        std::vector<std::string> argv{program, display, "-screen", "0",
            std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"};
        auto pointers = Pointers(argv);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            return;
        }
        // Kept before the wait, so the destructor stops the server even if it never comes up; the
        // name stays empty then.
        _pid = pid;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        // Looks for the server's socket up to 100 times, 50 ms apart, so for about five seconds.
        for (int wait = 0; wait < 100; ++wait) {
            if (::access(socket.c_str(), F_OK) == 0) {
                _name = display;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return;
    }
}

VirtualDisplay::~VirtualDisplay()
{
    // The check matters: kill with -1 would signal every process this one may signal. Waiting
    // afterwards leaves no zombie.
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
}

DataFolder::DataFolder()
{
    // The counter separates folders within a process, the pid those of different processes.
    // Leftovers under the same name are cleared first.
    static std::atomic<int> next{0};
    _path = std::filesystem::temp_directory_path()
        / ("zarezora-bench-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

DataFolder::~DataFolder()
{
    // The overload with an error code does not throw on a failed removal, as befits a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace Bench
