#pragma once

#include <string>

namespace Corvane::Common {

// One entry of an event log, as commands report what they did.
class IEventLog {
public:
    virtual ~IEventLog() = default;
    [[nodiscard]] virtual std::string EventName() const = 0;
};

} // namespace Corvane::Common
