#pragma once

#include "app/ICommandInputData.h"
#include "app/ICommandOutputData.h"

#include <memory>

namespace Corvane::Common {

// A stateless command for contexts of type T. It is found by the exact type of its input record, so it
// may cast `inputData` to that type.
template <typename T>
class ICommand {
public:
    virtual ~ICommand() = default;
    // Null when the command failed.
    [[nodiscard]] virtual std::unique_ptr<ICommandOutputData> Execute(T& context,
        const ICommandInputData& inputData) = 0;
};

} // namespace Corvane::Common
