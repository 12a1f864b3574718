#pragma once

#include "engine/core/Delegate.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Engine {

// The engine's log types, named as component-engine developers know them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// How much stack trace a log type carries: none, the game's own frames, or every frame.
enum class StackTraceLogType { None = 0, ScriptOnly = 1, Full = 2 };

[[nodiscard]] std::string_view LogTypeName(LogType type) noexcept;

// The engine log. Every line goes to standard error (unless switched off) and to two notifications:
// the threaded one runs on the thread that logged, the main-thread one always runs on the main thread;
// lines logged elsewhere wait until the frame loop calls FlushMainThreadMessages.
class Logger final {
public:
    using Handler = Delegate<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    // The text a trace of a line logged through the logger starts with, so sinks can cut the logger's
    // own frames off.
    static constexpr std::string_view FrameName = "Engine::Logger";

    Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Log(LogType type, std::string_view message);
    void LogException(const std::exception& exception, std::string_view context = {});

    void SetStackTraceLogType(LogType type, StackTraceLogType mode);
    [[nodiscard]] StackTraceLogType GetStackTraceLogType(LogType type) const;

    void SetConsoleOutput(bool enabled) noexcept;
    [[nodiscard]] bool ConsoleOutput() const noexcept;

    void AddThreadedHandler(Handler handler);
    bool RemoveThreadedHandler(const Handler& handler);
    void AddMainThreadHandler(Handler handler);
    bool RemoveMainThreadHandler(const Handler& handler);

    // Marks the calling thread as the main thread (the first thread to create the logger is, until then).
    void BindMainThread() noexcept;
    [[nodiscard]] bool IsMainThread() const noexcept;
    // Delivers the lines that other threads logged since the last call; the frame loop calls it.
    void FlushMainThreadMessages();

private:
    struct Message {
        std::string condition;
        std::string stackTrace;
        LogType type;
    };

    // Handlers are called from a snapshot of their list, so one may add or remove handlers while the list
    // is being called; a snapshot is shared, not copied, so delivering a line asks nothing of the heap.
    using HandlerList = std::vector<Handler>;

    // Writes the trace into `trace` (emptied first), whose storage the next line reuses.
    void CaptureStackTrace(LogType type, std::string& trace) const;
    // The demangled name of the function holding a return address, empty when it has none. The name
    // stays where it is for the logger's life.
    [[nodiscard]] std::string_view FrameNameAt(void* address) const;
    void Deliver(const std::string& condition, const std::string& stackTrace, LogType type);
    void DeliverOnMainThread(const std::string& condition, const std::string& stackTrace, LogType type);
    static void Call(const HandlerList& handlers, const std::string& condition, const std::string& stackTrace,
        LogType type) noexcept;

    mutable std::mutex _mutex;
    std::array<StackTraceLogType, 5> _stackTraceTypes{};
    bool _consoleOutput = true;
    std::thread::id _mainThread;
    std::shared_ptr<const HandlerList> _threadedHandlers;
    std::shared_ptr<const HandlerList> _mainThreadHandlers;
    std::vector<Message> _pendingMainThread;
    std::mutex _consoleMutex;
    // Names by return address, filled as traces are taken. Loaded code stays where it is; only a library
    // unloaded and another loaded in its place could leave a stale name in a trace. They are kept in a
    // block made with the logger, so the first line logged from a call site (a pickup's, mid-level)
    // asks nothing of the heap either, until the names outgrow the block.
    mutable std::mutex _frameNamesMutex;
    std::unique_ptr<std::byte[]> _frameNameBlock;
    mutable std::pmr::monotonic_buffer_resource _frameNameStorage;
    mutable std::pmr::unordered_map<void*, std::pmr::string> _frameNames;
};

// The process-wide engine log, as engines give it.
namespace Debug {
[[nodiscard]] Logger& DefaultLogger();
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAssertion(std::string_view message);
void LogException(const std::exception& exception);
} // namespace Debug

// Records every line of the engine log while it lives; tests read what the game logged.
class LogCapture final {
public:
    struct Entry {
        LogType type;
        std::string message;
        std::string stackTrace;
    };

    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<Entry> Entries() const;
    [[nodiscard]] std::vector<std::string> Messages() const;
    [[nodiscard]] std::vector<std::string> Messages(LogType type) const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] std::size_t Count(LogType type) const;
    void Clear();
    // Lines logged while recording is off are let through unrecorded (recording keeps every line, which
    // asks the heap for room; a test that counts allocations switches it off meanwhile).
    void SetRecording(bool recording) noexcept { _recording.store(recording, std::memory_order_relaxed); }

private:
    void OnMessage(const std::string& condition, const std::string& stackTrace, LogType type);

    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
    std::atomic<bool> _recording = true;
    bool _previousConsoleOutput;
};

} // namespace Engine
