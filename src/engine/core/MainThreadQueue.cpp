/*
 * Passes closures from any thread to the one that calls Drain, through a vector guarded by a
 * mutex.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Debug.h"

namespace Engine {

void MainThreadQueue::Post(std::function<void()> work)
{
    std::lock_guard lock(_mutex);
    _work.push_back(std::move(work));
}

void MainThreadQueue::Drain()
{
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap, so a running item can call Post without deadlock; what it
        // posts waits for the next Drain.
        std::lock_guard lock(_mutex);
        work.swap(_work);
    }
    for (auto& item : work) {
        try {
            item();
        } catch (const std::exception& exception) {
            Debug::LogException(exception);
        }
    }
}

bool MainThreadQueue::Empty() const
{
    std::lock_guard lock(_mutex);
    return _work.empty();
}

} // namespace Engine
