#include "engine/core/Routine.h"

namespace Engine {

bool Routine::Step()
{
    if (Done()) {
        return false;
    }
    promise_type& promise = _handle.promise();
    if (promise.child) {
        // A child routine runs inside its parent's step, so it shares the parent's owner and timing.
        if (!promise.child->Done()) {
            promise.child->Promise().time = promise.time;
            promise.child->Step();
        }
        if (!promise.child->Done()) {
            return true;
        }
        promise.child.reset();
    }
    if (promise.ready && !promise.ready()) {
        return true;
    }
    promise.ready = nullptr;
    _handle.resume();
    if (promise.exception) {
        std::exception_ptr exception = std::exchange(promise.exception, nullptr);
        std::rethrow_exception(exception);
    }
    if (promise.child && !promise.child->Done()) {
        // Start the child at once, as a nested start does, so it reaches its first wait this frame.
        promise.child->Promise().time = promise.time;
        promise.child->Step();
        if (promise.child->Done()) {
            promise.child.reset();
            promise.ready = nullptr;
            return Step();
        }
    }
    return !_handle.done();
}

} // namespace Engine
