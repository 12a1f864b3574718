#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

// Work that other threads hand to the main thread. Worker threads Post; the frame loop Drains once per
// frame, so results reach the game inside the loop, where all game logic runs.
class MainThreadQueue final {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far; an exception from one item is logged and the rest still run.
    void Drain();
    [[nodiscard]] bool Empty() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _work;
};

} // namespace Engine
