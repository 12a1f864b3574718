#pragma once

#include <cstdint>

namespace Corvane::Libraries::Logging {

// How much of the engine log a writer passes on: every level lets through its own log types and the
// more severe ones.
enum class LogLevel : std::int32_t { None = 0, Fatal = 1, Error = 2, Warning = 3, Debug = 4 };

} // namespace Corvane::Libraries::Logging
