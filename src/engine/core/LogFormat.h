#pragma once

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <iterator>
#include <string_view>
#include <utility>

namespace Engine::Debug {

// Formats a line in a buffer on the stack and logs it, so a line of ordinary length asks nothing of the
// heap. Always inlined: a stack trace of the line starts at its caller, as with Log.
template <typename... Args>
[[gnu::always_inline]] inline void LogFormat(fmt::format_string<Args...> format, Args&&... args)
{
    fmt::basic_memory_buffer<char, 256> line;
    fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
    Log(std::string_view(line.data(), line.size()));
}

} // namespace Engine::Debug
