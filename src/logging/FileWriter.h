#pragma once

#include "logging/Writer.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Corvane::Libraries::Logging::Writers {

// Writes every passed line of the engine log to "log.txt" in a folder, by default the persistent data
// folder. Entries are added after what the file already holds: writing over an older, longer log from its
// start would leave the tail of the old one behind the new entries. Each entry is written whole under a
// lock, so entries from different threads never mix.
class FileWriter final : public Writer {
public:
    static constexpr std::string_view FileName = "/log.txt";

    // Throws std::system_error when the file cannot be opened or created.
    explicit FileWriter(LogLevel logLevel);
    FileWriter(LogLevel logLevel, const std::filesystem::path& folder,
        Engine::Logger& logger = Engine::Debug::DefaultLogger());
    ~FileWriter() override;

    [[nodiscard]] const std::filesystem::path& FilePath() const noexcept { return _path; }

protected:
    // Throws std::system_error when the file refuses the entry.
    void WriteLogMessage(const std::string& tag, const std::string& description, const std::string& stacktrace,
        Engine::LogType type) override;
    void OnDispose() override;

private:
    std::filesystem::path _path;
    std::mutex _mutex;
    int _mFileStream = -1;
};

} // namespace Corvane::Libraries::Logging::Writers
