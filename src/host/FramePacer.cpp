/*
 * Spaces frame starts at least one interval apart, carrying the next due time from call to call.
 */
#include "host/FramePacer.h"

#include <algorithm>
#include <stdexcept>

namespace Host {

FramePacer::FramePacer(int framesPerSecond)
{
    if (framesPerSecond < 1) {
        throw std::invalid_argument("A frame pace needs at least one frame a second");
    }
    _interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}

FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now) noexcept
{
    if (!_started || now - _due > _interval) {
        _started = true;
        _due = now;
    }
    // With a 16 ms interval and a frame due at 100, ready at 90 starts at 100; ready at 105 starts
    // at 105, next due 121.
    const Clock::time_point start = std::max(now, _due);
    _due = start + _interval;
    return start;
}

} // namespace Host
