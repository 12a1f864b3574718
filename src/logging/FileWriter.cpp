/*
 * Appends log entries to a file through a POSIX descriptor. The constructor opens the file before
 * it calls StartWriting. Writing and closing take the same mutex, and a descriptor of -1 means
 * closed, so entries that arrive after disposal are dropped.
 */
#include "logging/FileWriter.h"

#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Corvane::Libraries::Logging::Writers {

namespace {

constexpr std::string_view LineEnd = "\n";

} // namespace

FileWriter::FileWriter(LogLevel logLevel) : FileWriter(logLevel, Engine::Storage::PersistentDataPath()) {}

FileWriter::FileWriter(LogLevel logLevel, const std::filesystem::path& folder, Engine::Logger& logger)
    : Writer(logLevel, logger), _path(folder.string() + std::string(FileName))
{
    _mFileStream = ::open(_path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (_mFileStream < 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot open the log file " + _path.string());
    }
    StartWriting();
}

// Has to happen in this destructor, because a base class destructor can no longer reach this
// class's overrides.
FileWriter::~FileWriter() { Dispose(); }

void FileWriter::WriteLogMessage(const std::string& tag, const std::string& description, const std::string& stacktrace,
    Engine::LogType /*type*/)
{
    std::string entry;
    // The brackets, the space and the three line ends make 6 characters, so 8 spare ones avoid a
    // second allocation.
    entry.reserve(tag.size() + description.size() + stacktrace.size() + 8);
    entry.append("[").append(tag).append("] ").append(description).append("\n");
    entry.append(stacktrace).append("\n").append(LineEnd);

    const std::lock_guard lock(_mutex);
    if (_mFileStream < 0) {
        return;
    }
    // Nothing is buffered on our side, so an entry is with the operating system once this returns.
    std::size_t written = 0;
    // write may take only part of the entry; the loop carries on from there, and tries again after
    // a signal.
    while (written < entry.size()) {
        const ssize_t result = ::write(_mFileStream, entry.data() + written, entry.size() - written);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "Cannot write to the log file " + _path.string());
        }
        written += static_cast<std::size_t>(result);
    }
}

void FileWriter::OnDispose()
{
    const std::lock_guard lock(_mutex);
    if (_mFileStream >= 0) {
        ::close(_mFileStream);
        // Makes a second call harmless: the number could belong to another open file by then.
        _mFileStream = -1;
    }
}

} // namespace Corvane::Libraries::Logging::Writers
