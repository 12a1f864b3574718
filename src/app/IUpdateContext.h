#pragma once

namespace Corvane::Common {

// A module context that wants a call every frame.
class IUpdateContext {
public:
    virtual ~IUpdateContext() = default;
    virtual void TickUpdate() = 0;

protected:
    IUpdateContext() = default;
    IUpdateContext(const IUpdateContext&) = default;
    IUpdateContext& operator=(const IUpdateContext&) = default;
};

} // namespace Corvane::Common
