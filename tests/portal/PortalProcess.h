#pragma once

// The real zarezora-portal program as a child process: started with arguments and environment of the
// test's choosing, its log read back, and stopped with a signal.

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace PortalTest {

// The environment of the caller without anything that would make the portal read the developer's
// own settings, with the given "NAME=value" entries added.
inline std::vector<std::string> PortalEnvironment(const std::filesystem::path& folder,
    const std::vector<std::string>& entries)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        if (!entry.starts_with("ZAREZORA_PORTAL_") && !entry.starts_with("XDG_CONFIG_HOME=")
            && !entry.starts_with("XDG_DATA_HOME=")) {
            environment.push_back(entry);
        }
    }
    environment.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    environment.insert(environment.end(), entries.begin(), entries.end());
    return environment;
}

class PortalProcess final {
public:
    // Starts the program and, when waitForListening, waits until it says where it listens (or ends).
    PortalProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
        bool waitForListening = true)
    {
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe for the portal's output");
        }
        std::vector<std::string> argvText{ZAREZORA_PORTAL_EXECUTABLE};
        argvText.insert(argvText.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& text : argvText) {
            argv.push_back(text.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> envText = environment;
        std::vector<char*> envp;
        for (std::string& text : envText) {
            envp.push_back(text.data());
        }
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        const int started = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (started != 0) {
            ::close(pipeEnds[0]);
            throw std::runtime_error("the portal program could not be started");
        }
        _reader = std::thread([this, readEnd = pipeEnds[0]] {
            char buffer[4096];
            for (;;) {
                const ssize_t read = ::read(readEnd, buffer, sizeof buffer);
                if (read < 0 && errno == EINTR) {
                    continue;
                }
                const std::lock_guard lock(_mutex);
                if (read <= 0) {
                    _closed = true;
                    _changed.notify_all();
                    break;
                }
                _output.append(buffer, static_cast<std::size_t>(read));
                _changed.notify_all();
            }
            ::close(readEnd);
        });
        if (waitForListening) {
            WaitForListening();
        }
    }

    PortalProcess(const PortalProcess&) = delete;
    PortalProcess& operator=(const PortalProcess&) = delete;

    ~PortalProcess()
    {
        if (_pid > 0 && !_exited) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_reader.joinable()) {
            _reader.join();
        }
    }

    // Port of the "listening on" line; throws with the output so far when the program ended first.
    int WaitForListening()
    {
        static const std::regex listening(R"(listening on (https?)://[^\s]*:(\d+))");
        std::unique_lock lock(_mutex);
        std::smatch match;
        const bool found = _changed.wait_for(lock, std::chrono::seconds(60),
            [&] { return std::regex_search(_output, match, listening) || _closed; });
        if (!found || !std::regex_search(_output, match, listening)) {
            throw std::runtime_error("the portal did not start listening:\n" + _output);
        }
        _scheme = match[1];
        _port = std::stoi(match[2]);
        return _port;
    }

    // Waits for the program to end and returns its exit code (-1 after a signal), with the output. A
    // program that has not ended within the time is killed, so that a fault cannot hang the test.
    int Wait(std::chrono::seconds patience = std::chrono::seconds(60))
    {
        if (!_exited) {
            int status = 0;
            const auto deadline = std::chrono::steady_clock::now() + patience;
            while (::waitpid(_pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(_pid, SIGKILL);
                    ::waitpid(_pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            _exited = true;
        }
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _closed; });
        return _exitCode;
    }

    int Signal(int signal)
    {
        ::kill(_pid, signal);
        return Wait();
    }

    [[nodiscard]] std::string Output()
    {
        const std::lock_guard lock(_mutex);
        return _output;
    }
    [[nodiscard]] int Port() const noexcept { return _port; }
    [[nodiscard]] std::string BaseUrl(const std::string& host = "127.0.0.1") const
    {
        return _scheme + "://" + host + ":" + std::to_string(_port);
    }

private:
    pid_t _pid = -1;
    bool _exited = false;
    int _exitCode = -1;
    std::thread _reader;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::string _output;
    bool _closed = false;
    std::string _scheme = "http";
    int _port = 0;
};

// Runs the program to its end and gives back its exit code and everything it printed.
struct PortalRun {
    int ExitCode = -1;
    std::string Output;
};

inline PortalRun RunPortal(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    PortalProcess process(arguments, environment, false);
    const int code = process.Wait();
    return {code, process.Output()};
}

} // namespace PortalTest
