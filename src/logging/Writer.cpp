#include "logging/Writer.h"

#include <mutex>
#include <string_view>

namespace Corvane::Libraries::Logging {

namespace {

// Most severe first; the position is what a LogLevel is compared with.
int SeverityRank(Engine::LogType type) noexcept
{
    switch (type) {
    case Engine::LogType::Exception: return 0;
    case Engine::LogType::Assert: return 1;
    case Engine::LogType::Error: return 2;
    case Engine::LogType::Warning: return 3;
    case Engine::LogType::Log: return 4;
    }
    return -1;
}

// Set while this thread is inside a writer, so a line that a sink logs itself is dropped instead of
// waiting forever for the lock its own thread holds.
thread_local bool insideWriter = false;

} // namespace

// What the logger's handler holds on to: it outlives the writer as long as the logger still has a copy of
// the handler in flight, and reads as detached once the writer is gone.
struct Writer::Relay {
    std::mutex mutex;
    Writer* writer = nullptr;

    void Deliver(const std::string& condition, const std::string& stacktrace, Engine::LogType type)
    {
        if (insideWriter) {
            return;
        }
        const std::lock_guard lock(mutex);
        if (writer == nullptr) {
            return;
        }
        insideWriter = true;
        try {
            writer->OnLogMessageReceived(condition, stacktrace, type);
        } catch (...) {
            insideWriter = false;
            throw;
        }
        insideWriter = false;
    }
};

Writer::Writer(LogLevel logLevel, Engine::Logger& logger) : _logger(logger), _relay(std::make_shared<Relay>())
{
    _handler = [relay = _relay](const std::string& condition, const std::string& stacktrace, Engine::LogType type) {
        relay->Deliver(condition, stacktrace, type);
    };
    _logger.AddThreadedHandler(_handler);
    SetLogLevel(logLevel);
}

Writer::~Writer() { Detach(); }

void Writer::StartWriting()
{
    const std::lock_guard lock(_relay->mutex);
    if (!_disposed.load()) {
        _relay->writer = this;
    }
}

void Writer::Detach()
{
    _logger.RemoveThreadedHandler(_handler);
    const std::lock_guard lock(_relay->mutex);
    _relay->writer = nullptr;
}

void Writer::Dispose()
{
    if (_disposed.exchange(true)) {
        return;
    }
    Detach();
    OnDispose();
}

void Writer::OnLogMessageReceived(const std::string& condition, const std::string& stacktrace, Engine::LogType type)
{
    if (!IsLogTypeAllowed(type) || condition.empty() || condition.starts_with("nolog")) {
        return;
    }
    const std::string trace = CutLoggerStack(stacktrace);
    std::string tag;
    std::string description;
    SplitCondition(condition, tag, description);
    WriteLogMessage(tag, description, trace, type);
}

bool Writer::IsLogTypeAllowed(Engine::LogType logType) const noexcept
{
    const LogLevel level = GetLogLevel();
    if (level == LogLevel::None) {
        return false;
    }
    return SeverityRank(logType) <= static_cast<int>(level);
}

std::string Writer::CutLoggerStack(const std::string& stacktrace)
{
    const std::string prefix = std::string(Engine::Logger::FrameName) + ":";
    if (!stacktrace.starts_with(prefix)) {
        return stacktrace;
    }
    // More than two lines means at least two line feeds; what follows the second is the rest, joined as
    // it was.
    const std::size_t first = stacktrace.find('\n');
    if (first == std::string::npos) {
        return stacktrace;
    }
    const std::size_t second = stacktrace.find('\n', first + 1);
    if (second == std::string::npos) {
        return stacktrace;
    }
    return stacktrace.substr(second + 1);
}

void Writer::SplitCondition(const std::string& condition, std::string& tag, std::string& description)
{
    description = condition;
    tag.clear();
    if (!condition.starts_with('[')) {
        return;
    }
    // The first non-empty piece between the separators "[" and "] " is the tag; everything after the
    // separator that ends it is the description, when there is any.
    const std::string_view text(condition);
    std::size_t pieceStart = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t separatorLength = 0;
        if (text[position] == '[') {
            separatorLength = 1;
        } else if (text.substr(position).starts_with("] ")) {
            separatorLength = 2;
        }
        if (separatorLength == 0) {
            ++position;
            continue;
        }
        if (position > pieceStart) {
            const std::size_t restStart = position + separatorLength;
            if (restStart < text.size()) {
                tag = std::string(text.substr(pieceStart, position - pieceStart));
                description = std::string(text.substr(restStart));
            }
            return;
        }
        position += separatorLength;
        pieceStart = position;
    }
}

} // namespace Corvane::Libraries::Logging
