#pragma once

#include <string>

namespace Corvane::Common {

// The input of one command. Its exact type picks the command that runs it.
class ICommandInputData {
public:
    virtual ~ICommandInputData() = default;
    [[nodiscard]] virtual std::string GetCommandName() const = 0;
};

} // namespace Corvane::Common
