#pragma once

#include "app/ICommandInputData.h"
#include "app/ICommandOutputData.h"

namespace Corvane::Common {

// Receives every executed command with its output, for sending to a server. Both records live only for
// the call: a processor that sends later keeps its own copy of what it needs.
class INetworkCommandProcessor {
public:
    virtual ~INetworkCommandProcessor() = default;
    virtual void Process(const ICommandInputData& inputData, const ICommandOutputData& outputData, bool sendAsap) = 0;
};

} // namespace Corvane::Common
