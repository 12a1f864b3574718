#pragma once

#include <chrono>

namespace Host {

// Holds a windowed loop to the display's rate when presenting a frame does not wait for the display
// (SDL's software renderer), so the game does not draw frames nobody sees with all of a processor.
// Frames are due one interval apart; a frame that ran late moves the schedule instead of being caught
// up with a burst of short ones.
class FramePacer final {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond);

    // When the next frame may start, for a loop that is ready at `now`; never before `now`.
    [[nodiscard]] Clock::time_point NextStart(Clock::time_point now) noexcept;

private:
    Clock::duration _interval;
    Clock::time_point _due{};
    bool _started = false;
};

} // namespace Host
