#include "engine/core/Debug.h"

#include "engine/core/TypeName.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Engine {

namespace {

std::size_t Index(LogType type) noexcept { return static_cast<std::size_t>(type); }

// The game's own frames: not the standard library, the runtime or the test framework. Template
// functions demangle with their return type first, so the check looks past it.
bool IsGameFrame(const std::string& frame)
{
    const std::size_t paren = frame.find('(');
    const std::string_view head(frame.data(), paren == std::string::npos ? frame.size() : paren);
    const std::size_t space = head.rfind(' ');
    const std::string_view name = space == std::string_view::npos ? head : head.substr(space + 1);
    for (const std::string_view foreign : {"std::", "__", "testing::", "boost::"}) {
        if (name.rfind(foreign, 0) == 0) {
            return false;
        }
    }
    return true;
}

std::string ConsoleLine(LogType type, std::string_view message)
{
    switch (type) {
    case LogType::Log: return std::string(message);
    case LogType::Warning: return "Warning: " + std::string(message);
    case LogType::Error: return "Error: " + std::string(message);
    case LogType::Assert: return "Assertion failed: " + std::string(message);
    case LogType::Exception: return "Exception: " + std::string(message);
    }
    return std::string(message);
}

} // namespace

std::string_view LogTypeName(LogType type) noexcept
{
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Unknown";
}

Logger::Logger() : _mainThread(std::this_thread::get_id())
{
    _stackTraceTypes.fill(StackTraceLogType::ScriptOnly);
    _stackTraceTypes[Index(LogType::Log)] = StackTraceLogType::None;
    _stackTraceTypes[Index(LogType::Warning)] = StackTraceLogType::None;
}

void Logger::SetStackTraceLogType(LogType type, StackTraceLogType mode)
{
    std::lock_guard lock(_mutex);
    _stackTraceTypes.at(Index(type)) = mode;
}

StackTraceLogType Logger::GetStackTraceLogType(LogType type) const
{
    std::lock_guard lock(_mutex);
    return _stackTraceTypes.at(Index(type));
}

void Logger::SetConsoleOutput(bool enabled) noexcept
{
    std::lock_guard lock(_mutex);
    _consoleOutput = enabled;
}

bool Logger::ConsoleOutput() const noexcept
{
    std::lock_guard lock(_mutex);
    return _consoleOutput;
}

void Logger::AddThreadedHandler(Handler handler)
{
    std::lock_guard lock(_mutex);
    _threadedHandlers.push_back(std::move(handler));
}

bool Logger::RemoveThreadedHandler(const Handler& handler)
{
    std::lock_guard lock(_mutex);
    const auto found = std::find(_threadedHandlers.rbegin(), _threadedHandlers.rend(), handler);
    if (found == _threadedHandlers.rend()) {
        return false;
    }
    _threadedHandlers.erase(std::next(found).base());
    return true;
}

void Logger::AddMainThreadHandler(Handler handler)
{
    std::lock_guard lock(_mutex);
    _mainThreadHandlers.push_back(std::move(handler));
}

bool Logger::RemoveMainThreadHandler(const Handler& handler)
{
    std::lock_guard lock(_mutex);
    const auto found = std::find(_mainThreadHandlers.rbegin(), _mainThreadHandlers.rend(), handler);
    if (found == _mainThreadHandlers.rend()) {
        return false;
    }
    _mainThreadHandlers.erase(std::next(found).base());
    return true;
}

void Logger::BindMainThread() noexcept
{
    std::lock_guard lock(_mutex);
    _mainThread = std::this_thread::get_id();
}

bool Logger::IsMainThread() const noexcept
{
    std::lock_guard lock(_mutex);
    return _mainThread == std::this_thread::get_id();
}

// Not inlined, so the frames it skips are always its own and Log's.
std::string Logger::FrameNameAt(void* address) const
{
    // Looking a name up scans the symbol tables and demangling allocates: both cost more than the rest
    // of a log line, and the same few call sites log again and again.
    {
        std::lock_guard lock(_frameNamesMutex);
        if (const auto found = _frameNames.find(address); found != _frameNames.end()) {
            return found->second;
        }
    }
    Dl_info info{};
    std::string name;
    if (dladdr(address, &info) != 0 && info.dli_sname != nullptr) {
        name = Demangle(info.dli_sname);
    }
    std::lock_guard lock(_frameNamesMutex);
    return _frameNames.try_emplace(address, std::move(name)).first->second;
}

__attribute__((noinline)) std::string Logger::CaptureStackTrace(LogType type) const
{
    const StackTraceLogType mode = GetStackTraceLogType(type);
    if (mode == StackTraceLogType::None) {
        return {};
    }
    std::array<void*, 64> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::string trace = std::string(FrameName) + ":Log(LogType, string)\n";
    // Skip the capture machinery by name, not by count: sanitizer runtimes add frames of their own.
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(FrameNameAt(frames[static_cast<std::size_t>(i)]));
    }
    std::size_t first = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].rfind("Engine::Logger::Log(", 0) == 0) {
            first = i + 1;
            break;
        }
    }
    for (std::size_t i = first; i < names.size(); ++i) {
        const std::string& frame = names[i];
        if (frame.empty()) {
            continue;
        }
        if (frame == "main" || frame.rfind("__libc_start", 0) == 0) {
            break;
        }
        if (mode == StackTraceLogType::ScriptOnly && !IsGameFrame(frame)) {
            continue;
        }
        trace += frame;
        trace += '\n';
    }
    return trace;
}

__attribute__((noinline)) void Logger::Log(LogType type, std::string_view message)
{
    Message entry{std::string(message), CaptureStackTrace(type), type};
    Deliver(entry);
}

void Logger::LogException(const std::exception& exception, std::string_view context)
{
    std::string text = TypeName(typeid(exception)) + ": " + exception.what();
    if (!context.empty()) {
        text += " (in " + std::string(context) + ")";
    }
    Log(LogType::Exception, text);
}

void Logger::Deliver(const Message& message)
{
    std::vector<Handler> threaded;
    bool console = false;
    bool mainThread = false;
    {
        std::lock_guard lock(_mutex);
        threaded = _threadedHandlers;
        console = _consoleOutput;
        mainThread = _mainThread == std::this_thread::get_id();
        if (!mainThread) {
            _pendingMainThread.push_back(message);
        }
    }
    if (console) {
        std::lock_guard lock(_consoleMutex);
        const std::string line = ConsoleLine(message.type, message.condition);
        std::fprintf(stderr, "%s\n", line.c_str());
        if (!message.stackTrace.empty() && message.type != LogType::Log && message.type != LogType::Warning) {
            std::fprintf(stderr, "%s", message.stackTrace.c_str());
        }
        std::fflush(stderr);
    }
    // A handler that throws must not silence the others or take the logging thread down.
    for (const Handler& handler : threaded) {
        try {
            handler(message.condition, message.stackTrace, message.type);
        } catch (...) {
        }
    }
    if (mainThread) {
        DeliverOnMainThread(message);
    }
}

void Logger::DeliverOnMainThread(const Message& message)
{
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(_mutex);
        handlers = _mainThreadHandlers;
    }
    for (const Handler& handler : handlers) {
        try {
            handler(message.condition, message.stackTrace, message.type);
        } catch (...) {
        }
    }
}

void Logger::FlushMainThreadMessages()
{
    std::vector<Message> pending;
    {
        std::lock_guard lock(_mutex);
        pending.swap(_pendingMainThread);
    }
    for (const Message& message : pending) {
        DeliverOnMainThread(message);
    }
}

namespace Debug {

Logger& DefaultLogger()
{
    static Logger logger;
    return logger;
}

void Log(std::string_view message) { DefaultLogger().Log(LogType::Log, message); }
void LogWarning(std::string_view message) { DefaultLogger().Log(LogType::Warning, message); }
void LogError(std::string_view message) { DefaultLogger().Log(LogType::Error, message); }
void LogAssertion(std::string_view message) { DefaultLogger().Log(LogType::Assert, message); }
void LogException(const std::exception& exception) { DefaultLogger().LogException(exception); }

} // namespace Debug

LogCapture::LogCapture(bool silenceConsole) : _previousConsoleOutput(Debug::DefaultLogger().ConsoleOutput())
{
    if (silenceConsole) {
        Debug::DefaultLogger().SetConsoleOutput(false);
    }
    Debug::DefaultLogger().AddThreadedHandler(Logger::Handler::Bind(this, &LogCapture::OnMessage));
}

LogCapture::~LogCapture()
{
    Debug::DefaultLogger().RemoveThreadedHandler(Logger::Handler::Bind(this, &LogCapture::OnMessage));
    Debug::DefaultLogger().SetConsoleOutput(_previousConsoleOutput);
}

void LogCapture::OnMessage(const std::string& condition, const std::string& stackTrace, LogType type)
{
    std::lock_guard lock(_mutex);
    _entries.push_back(Entry{type, condition, stackTrace});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const
{
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Messages() const
{
    std::lock_guard lock(_mutex);
    std::vector<std::string> messages;
    for (const Entry& entry : _entries) {
        messages.push_back(entry.message);
    }
    return messages;
}

std::vector<std::string> LogCapture::Messages(LogType type) const
{
    std::lock_guard lock(_mutex);
    std::vector<std::string> messages;
    for (const Entry& entry : _entries) {
        if (entry.type == type) {
            messages.push_back(entry.message);
        }
    }
    return messages;
}

bool LogCapture::Contains(std::string_view text) const
{
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
        [text](const Entry& entry) { return entry.message.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(LogType type) const
{
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [type](const Entry& entry) { return entry.type == type; }));
}

void LogCapture::Clear()
{
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Engine
