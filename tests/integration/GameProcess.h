#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace IntegrationTest {

struct ProcessResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// `text` as one word for the shell, whatever it holds.
inline std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs a shell command line and collects what it printed.
inline ProcessResult RunCommand(const std::string& commandLine)
{
    const std::string command = "(" + commandLine + ") 2>&1";
    ProcessResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, read);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

#ifdef ZAREZORA_EXECUTABLE
// Runs the game executable with the given arguments (already shell-quoted) and collects what it printed.
inline ProcessResult RunGame(const std::string& arguments)
{
    return RunCommand(ShellQuote(ZAREZORA_EXECUTABLE) + " " + arguments);
}
#endif

// A data folder of its own for one test, removed afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() / ("zarezora-it-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() { std::filesystem::remove_all(_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace IntegrationTest
