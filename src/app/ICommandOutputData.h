/*
 * Carries the log entries a command produced, shared so that they can outlive the output record.
 */
#pragma once

#include "app/IEventLog.h"

#include <memory>
#include <vector>

namespace Corvane::Common {

class ICommandOutputData {
public:
    virtual ~ICommandOutputData() = default;
    [[nodiscard]] virtual const std::vector<std::shared_ptr<const IEventLog>>& Events() const = 0;
};

} // namespace Corvane::Common
