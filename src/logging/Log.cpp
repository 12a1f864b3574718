#include "logging/Log.h"

namespace Corvane::Libraries::Logging {

// Out of line and not a tail call (the empty statement after the call keeps the call from being the
// function's last act), so this frame is on the stack below the logger's whenever a trace is taken.
[[gnu::noinline]] void Log::Write(Engine::LogType type, std::string_view text)
{
    Logger().Log(type, text);
    asm volatile("" ::: "memory");
}

} // namespace Corvane::Libraries::Logging
