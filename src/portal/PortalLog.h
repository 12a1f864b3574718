#pragma once

#include <ostream>
#include <string_view>

namespace Portal::PortalLog {

// Lines go to standard error, one whole line at a time even when worker threads log at once, each
// with the UTC time and its level: "2024-05-01T12:00:00Z info listening on ...".
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// Where the lines go; tests point it at a buffer. Not thread-safe against logging in progress.
void SetStream(std::ostream& stream);

} // namespace Portal::PortalLog
