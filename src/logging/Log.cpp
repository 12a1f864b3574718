#include "logging/Log.h"

namespace Corvane::Libraries::Logging {

// Out of line and not a tail call (the local line is destroyed after the logger returns), so this frame is
// on the stack below the logger's whenever a trace is taken.
[[gnu::noinline]] void Log::Write(Engine::LogType type, std::string_view text)
{
    const std::string line(text);
    Logger().Log(type, line);
}

} // namespace Corvane::Libraries::Logging
