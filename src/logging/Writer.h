#pragma once

#include "engine/core/Debug.h"
#include "logging/LogLevel.h"

#include <atomic>
#include <memory>
#include <string>

namespace Corvane::Libraries::Logging {

// A sink for every line of the engine log, from any thread: it filters by LogLevel, drops the logger's own
// stack frames, splits the tag off the message and hands the parts to WriteLogMessage.
//
// The engine calls its threaded handlers from the thread that logged, possibly while this writer is being
// built or torn down. So the writer only starts passing lines on once the most derived constructor calls
// StartWriting, never calls WriteLogMessage for two lines at once, and once Dispose has returned no call is
// running or will come. Derived classes call StartWriting at the end of their constructor and Dispose at
// the start of their destructor.
class Writer {
public:
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    virtual ~Writer();

    [[nodiscard]] LogLevel GetLogLevel() const noexcept { return _logLevel.load(std::memory_order_relaxed); }
    void SetLogLevel(LogLevel logLevel) noexcept { _logLevel.store(logLevel, std::memory_order_relaxed); }

    // Unsubscribes, waits for a line being written, then OnDispose. Later calls do nothing. Not to be
    // called from inside WriteLogMessage.
    virtual void Dispose();

    void OnLogMessageReceived(const std::string& condition, const std::string& stacktrace, Engine::LogType type);

    [[nodiscard]] bool IsLogTypeAllowed(Engine::LogType logType) const noexcept;

    // A trace that starts with the engine logger's frame loses that frame and the one of its caller.
    [[nodiscard]] static std::string CutLoggerStack(const std::string& stacktrace);

    // "[tag] description" gives the tag and the description; anything else is all description.
    static void SplitCondition(const std::string& condition, std::string& tag, std::string& description);

protected:
    explicit Writer(LogLevel logLevel, Engine::Logger& logger = Engine::Debug::DefaultLogger());

    void StartWriting();

    virtual void WriteLogMessage(const std::string& tag, const std::string& description, const std::string& stacktrace,
        Engine::LogType type) = 0;
    virtual void OnDispose() {}

private:
    struct Relay;

    void Detach();

    Engine::Logger& _logger;
    std::shared_ptr<Relay> _relay;
    Engine::Logger::Handler _handler;
    std::atomic<LogLevel> _logLevel;
    std::atomic<bool> _disposed = false;
};

} // namespace Corvane::Libraries::Logging
