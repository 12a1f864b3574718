/*
 * Formats each message into one finished line and writes it, flushed, under a mutex that SetStream
 * also takes, so lines do not mix and a change of stream falls between two of them.
 */
#include "portal/PortalLog.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <mutex>

namespace Portal::PortalLog {

namespace {

std::mutex& Lock()
{
    static std::mutex mutex;
    return mutex;
}

std::ostream*& Stream()
{
    static std::ostream* stream = &std::cerr;
    return stream;
}

void Write(std::string_view level, std::string_view message)
{
    // Cut to whole seconds, since %S would otherwise print the clock's fraction too.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string line = fmt::format("{:%Y-%m-%dT%H:%M:%S}Z {} {}\n", now, level, message);
    const std::lock_guard lock(Lock());
    *Stream() << line << std::flush;
}

} // namespace

void Info(std::string_view message) { Write("info", message); }
void Warning(std::string_view message) { Write("warning", message); }
void Error(std::string_view message) { Write("error", message); }

void SetStream(std::ostream& stream)
{
    const std::lock_guard lock(Lock());
    Stream() = &stream;
}

} // namespace Portal::PortalLog
