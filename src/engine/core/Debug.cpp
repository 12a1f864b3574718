/*
 * Takes log lines from any thread, adds a stack trace where the line's type asks for one, and
 * passes them to the console and to two sets of handlers. Log builds the text in reusable
 * per-thread storage, and Deliver calls the threaded handlers at once on the logging thread.
 * Main-thread handlers run at once only for lines logged on the main thread; others wait in a
 * queue until FlushMainThreadMessages. LogCapture is a threaded handler on the default logger that
 * records what passes.
 */
#include "engine/core/Debug.h"

#include "engine/core/TypeName.h"

#include <cxxabi.h>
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

// Room for the names of some thousand call sites, and the number of them the table starts with room for.
constexpr std::size_t FrameNameBytes = std::size_t{64} << 10U;
constexpr std::size_t FrameNamesAtFirst = 256;

// The game's own frames: not the standard library, the runtime or the test framework. Template
// functions demangle with their return type first, so the check looks past it.
bool IsGameFrame(std::string_view frame)
{
    const std::size_t paren = frame.find('(');
    const std::string_view head = frame.substr(0, paren);
    const std::size_t space = head.rfind(' ');
    // For "void testing::Run<int>(int)" the head is "void testing::Run<int>" and the name
    // "testing::Run<int>", which is foreign. Without the cut at the last space the return type
    // would hide the prefix.
    const std::string_view name = space == std::string_view::npos ? head : head.substr(space + 1);
    for (const std::string_view foreign : {"std::", "__", "testing::", "boost::"}) {
        if (name.rfind(foreign, 0) == 0) {
            return false;
        }
    }
    return true;
}

std::string_view ConsolePrefix(LogType type) noexcept
{
    switch (type) {
    case LogType::Log: return "";
    case LogType::Warning: return "Warning: ";
    case LogType::Error: return "Error: ";
    case LogType::Assert: return "Assertion failed: ";
    case LogType::Exception: return "Exception: ";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// The text of a line being delivered on this thread, in storage that the next line reuses. A handler
// may log in turn, so each depth of nesting has its own.
struct LineText {
    std::string condition;
    std::string stackTrace;
};

// Set when this thread's line storage has gone with the thread's other objects: a line logged after
// that (from a destructor at exit) brings its own.
thread_local bool lineTextsGone = false;

// Holds one LineText per nesting depth; `depth` counts those in use. The texts sit behind pointers
// because a nested line may grow the vector while outer lines still hold references to theirs.
struct LineTexts {
    LineTexts() = default;
    LineTexts(const LineTexts&) = delete;
    LineTexts& operator=(const LineTexts&) = delete;
    ~LineTexts() { lineTextsGone = true; }
    std::vector<std::unique_ptr<LineText>> lines;
    std::size_t depth = 0;
};
thread_local LineTexts lineTexts;

// Borrows the text for the current depth and gives it back on destruction. Leases must end in
// reverse order of their making, which scoping them to Log ensures. Clearing the strings normally
// keeps their capacity, so later lines of similar length need no new memory.
class LineLease final {
public:
    LineLease()
    {
        if (lineTexts.depth == lineTexts.lines.size()) {
            lineTexts.lines.push_back(std::make_unique<LineText>());
        }
        _text = lineTexts.lines[lineTexts.depth++].get();
        _text->condition.clear();
        _text->stackTrace.clear();
    }
    ~LineLease() { --lineTexts.depth; }
    LineLease(const LineLease&) = delete;
    LineLease& operator=(const LineLease&) = delete;

    [[nodiscard]] LineText& Text() const noexcept { return *_text; }

private:
    LineText* _text = nullptr;
};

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

// The constructing thread counts as the main thread until BindMainThread says otherwise. Errors,
// assertions and exceptions start with the game's frames in their trace; plain logs and warnings
// start with none. The handler lists are never null, so delivery can use them unchecked.
Logger::Logger()
    : _mainThread(std::this_thread::get_id())
    , _threadedHandlers(std::make_shared<const HandlerList>())
    , _mainThreadHandlers(std::make_shared<const HandlerList>())
    , _frameNameBlock(std::make_unique<std::byte[]>(FrameNameBytes))
    , _frameNameStorage(_frameNameBlock.get(), FrameNameBytes)
    , _frameNames(&_frameNameStorage)
{
    _frameNames.reserve(FrameNamesAtFirst);
    _stackTraceTypes.fill(StackTraceLogType::ScriptOnly);
    _stackTraceTypes[Index(LogType::Log)] = StackTraceLogType::None;
    _stackTraceTypes[Index(LogType::Warning)] = StackTraceLogType::None;
}

void Logger::SetStackTraceLogType(LogType type, StackTraceLogType mode)
{
    std::lock_guard lock(_mutex);
    // at() throws for a type outside the table instead of writing past it.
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

namespace {

// Handler lists are never changed in place: adding or removing builds a new list and swaps the
// pointer under the mutex. A delivery already running keeps the list it took, so its iteration
// stays valid.
std::shared_ptr<const std::vector<Logger::Handler>> With(const std::vector<Logger::Handler>& handlers,
    Logger::Handler handler)
{
    auto next = std::make_shared<std::vector<Logger::Handler>>(handlers);
    next->push_back(std::move(handler));
    return next;
}

// The list without the newest handler equal to `handler`, or null when it has none.
std::shared_ptr<const std::vector<Logger::Handler>> Without(const std::vector<Logger::Handler>& handlers,
    const Logger::Handler& handler)
{
    const auto found = std::find(handlers.rbegin(), handlers.rend(), handler);
    if (found == handlers.rend()) {
        return nullptr;
    }
    auto next = std::make_shared<std::vector<Logger::Handler>>(handlers);
    // A reverse iterator's base is one past its element, hence the step first. Removing A from [A,
    // B, A] finds the last A, next(found).base() points at index 2, and [A, B] remains.
    next->erase(next->begin() + (std::distance(handlers.begin(), std::next(found).base())));
    return next;
}

} // namespace

void Logger::AddThreadedHandler(Handler handler)
{
    std::lock_guard lock(_mutex);
    _threadedHandlers = With(*_threadedHandlers, std::move(handler));
}

bool Logger::RemoveThreadedHandler(const Handler& handler)
{
    std::lock_guard lock(_mutex);
    auto next = Without(*_threadedHandlers, handler);
    if (next == nullptr) {
        return false;
    }
    _threadedHandlers = std::move(next);
    return true;
}

void Logger::AddMainThreadHandler(Handler handler)
{
    std::lock_guard lock(_mutex);
    _mainThreadHandlers = With(*_mainThreadHandlers, std::move(handler));
}

bool Logger::RemoveMainThreadHandler(const Handler& handler)
{
    std::lock_guard lock(_mutex);
    auto next = Without(*_mainThreadHandlers, handler);
    if (next == nullptr) {
        return false;
    }
    _mainThreadHandlers = std::move(next);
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
std::string_view Logger::FrameNameAt(void* address) const
{
    // Looking a name up scans the symbol tables and demangling allocates: both cost more than the rest
    // of a log line, and the same few call sites log again and again.
    {
        // Held only for the lookup; the slow symbol search below runs unlocked, so other threads
        // can still read known names.
        std::lock_guard lock(_frameNamesMutex);
        if (const auto found = _frameNames.find(address); found != _frameNames.end()) {
            return found->second;
        }
    }
    Dl_info info{};
    const char* symbol = dladdr(address, &info) != 0 ? info.dli_sname : nullptr;
    int status = 0;
    // Demangled straight into the kept storage: a name on the heap first would undo what the block is for.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        symbol != nullptr ? abi::__cxa_demangle(symbol, nullptr, nullptr, &status) : nullptr, &std::free);
    // A symbol that does not demangle, such as a plain C function or main, keeps its raw name. An
    // address without a symbol is stored as an empty name, so it is not searched for again either.
    const char* name = status == 0 && demangled ? demangled.get() : symbol;
    std::lock_guard lock(_frameNamesMutex);
    // Another thread may have stored this address since the first lookup; try_emplace then keeps
    // that entry. The view returned points into the map, so entries must not be erased or
    // overwritten while traces are built.
    return _frameNames.try_emplace(address, name != nullptr ? name : "").first->second;
}

__attribute__((noinline)) void Logger::CaptureStackTrace(LogType type, std::string& trace) const
{
    trace.clear();
    const StackTraceLogType mode = GetStackTraceLogType(type);
    if (mode == StackTraceLogType::None) {
        return;
    }
    // At most 64 frames are taken, innermost first; callers further out are left off.
    std::array<void*, 64> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::array<std::string_view, frames.size()> names{};
    for (int i = 0; i < count; ++i) {
        names[static_cast<std::size_t>(i)] = FrameNameAt(frames[static_cast<std::size_t>(i)]);
    }
    const auto taken = static_cast<std::size_t>(count);
    trace += FrameName;
    trace += ":Log(LogType, string)\n";
    // Skip the capture machinery by name, not by count: sanitizer runtimes add frames of their own.
    std::size_t first = 0;
    // The parenthesis in the prefix keeps LogException from matching, so it is listed as a caller.
    // If no frame matches, `first` stays 0 and the whole capture is listed.
    for (std::size_t i = 0; i < taken; ++i) {
        if (names[i].starts_with("Engine::Logger::Log(")) {
            first = i + 1;
            break;
        }
    }
    for (std::size_t i = first; i < taken; ++i) {
        const std::string_view frame = names[i];
        if (frame.empty()) {
            continue;
        }
        // Whatever called main is the runtime's start-up, so the trace ends here.
        if (frame == "main" || frame.starts_with("__libc_start")) {
            break;
        }
        if (mode == StackTraceLogType::ScriptOnly && !IsGameFrame(frame)) {
            continue;
        }
        trace += frame;
        trace += '\n';
    }
}

// Must stay a real call: CaptureStackTrace finds the start of the caller's frames by looking for
// this function's name.
__attribute__((noinline)) void Logger::Log(LogType type, std::string_view message)
{
    // The flag is a plain bool with no destructor, so it can still be read once lineTexts is gone.
    if (lineTextsGone) {
        LineText line{std::string(message), {}};
        CaptureStackTrace(type, line.stackTrace);
        Deliver(line.condition, line.stackTrace, type);
        return;
    }
    const LineLease lease;
    LineText& line = lease.Text();
    line.condition.assign(message);
    CaptureStackTrace(type, line.stackTrace);
    Deliver(line.condition, line.stackTrace, type);
}

void Logger::LogException(const std::exception& exception, std::string_view context)
{
    // The reference is polymorphic, so typeid gives the thrown type, not std::exception. With the
    // message "disk full" and context "Load", the text is the type's name followed by ": disk full
    // (in Load)".
    std::string text = TypeName(typeid(exception)) + ": " + exception.what();
    if (!context.empty()) {
        text += " (in " + std::string(context) + ")";
    }
    Log(LogType::Exception, text);
}

void Logger::Call(const HandlerList& handlers, const std::string& condition, const std::string& stackTrace,
    LogType type) noexcept
{
    // A handler that throws must not silence the others or take the logging thread down.
    for (const Handler& handler : handlers) {
        try {
            handler(condition, stackTrace, type);
        } catch (...) {
        }
    }
}

// Everything shared is read in one locked step, and the lock is released before any handler runs.
// A handler may therefore log or change the handler lists without deadlocking on _mutex. A list
// changed meanwhile counts from the next line on.
void Logger::Deliver(const std::string& condition, const std::string& stackTrace, LogType type)
{
    std::shared_ptr<const HandlerList> threaded;
    bool console = false;
    bool mainThread = false;
    {
        std::lock_guard lock(_mutex);
        threaded = _threadedHandlers;
        console = _consoleOutput;
        mainThread = _mainThread == std::this_thread::get_id();
        if (!mainThread) {
            _pendingMainThread.push_back(Message{condition, stackTrace, type});
        }
    }
    if (console) {
        // A mutex of its own keeps a line and its trace together on the console without holding up
        // threads that need the logger's settings.
        std::lock_guard lock(_consoleMutex);
        const std::string_view prefix = ConsolePrefix(type);
        std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
            static_cast<int>(condition.size()), condition.data());
        // Logs and warnings print no trace here even when one was captured; handlers still receive
        // it.
        if (!stackTrace.empty() && type != LogType::Log && type != LogType::Warning) {
            std::fprintf(stderr, "%s", stackTrace.c_str());
        }
        std::fflush(stderr);
    }
    Call(*threaded, condition, stackTrace, type);
    if (mainThread) {
        DeliverOnMainThread(condition, stackTrace, type);
    }
}

void Logger::DeliverOnMainThread(const std::string& condition, const std::string& stackTrace, LogType type)
{
    std::shared_ptr<const HandlerList> handlers;
    {
        std::lock_guard lock(_mutex);
        handlers = _mainThreadHandlers;
    }
    Call(*handlers, condition, stackTrace, type);
}

// Runs the handlers on the calling thread, so it belongs on the main thread. Lines logged there
// directly are not queued and can reach the handlers before older lines from other threads.
void Logger::FlushMainThreadMessages()
{
    std::vector<Message> pending;
    {
        std::lock_guard lock(_mutex);
        if (_pendingMainThread.empty()) {
            return;
        }
        // Swapping empties the queue in one step and lets the handlers run unlocked. Lines queued
        // by other threads during the loop wait for the next flush.
        pending.swap(_pendingMainThread);
    }
    for (const Message& message : pending) {
        DeliverOnMainThread(message.condition, message.stackTrace, message.type);
    }
}

namespace Debug {

Logger& DefaultLogger()
{
    // Built on first use, so code running before main can log as well. The thread making that
    // first call is taken as the main one until another is bound.
    static Logger logger;
    return logger;
}

void Log(std::string_view message) { DefaultLogger().Log(LogType::Log, message); }
void LogWarning(std::string_view message) { DefaultLogger().Log(LogType::Warning, message); }
void LogError(std::string_view message) { DefaultLogger().Log(LogType::Error, message); }
void LogAssertion(std::string_view message) { DefaultLogger().Log(LogType::Assert, message); }
void LogException(const std::exception& exception) { DefaultLogger().LogException(exception); }

} // namespace Debug

// The console setting is saved before it is changed and put back at the end, so nested captures
// must be destroyed in reverse order.
LogCapture::LogCapture(bool silenceConsole) : _previousConsoleOutput(Debug::DefaultLogger().ConsoleOutput())
{
    if (silenceConsole) {
        Debug::DefaultLogger().SetConsoleOutput(false);
    }
    Debug::DefaultLogger().AddThreadedHandler(Logger::Handler::Bind(this, &LogCapture::OnMessage));
}

LogCapture::~LogCapture()
{
    // Removal goes by equality, so the same object and method are bound again to find the handler
    // added in the constructor.
    Debug::DefaultLogger().RemoveThreadedHandler(Logger::Handler::Bind(this, &LogCapture::OnMessage));
    Debug::DefaultLogger().SetConsoleOutput(_previousConsoleOutput);
}

void LogCapture::OnMessage(const std::string& condition, const std::string& stackTrace, LogType type)
{
    // Checked before locking, so a capture that is not recording costs other threads no wait.
    // Relaxed order is enough because the entries themselves are guarded by the mutex.
    if (!_recording.load(std::memory_order_relaxed)) {
        return;
    }
    std::lock_guard lock(_mutex);
    _entries.push_back(Entry{type, condition, stackTrace});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const
{
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, since other threads may append while the caller reads.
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

// Looks for `text` anywhere in a message, with case mattering; stack traces are not searched. An
// empty text matches as soon as there is one entry.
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
