/*
 * Checks which start time the pacer gives each frame, using made-up time points, so that the tests
 * neither sleep nor depend on the real clock.
 */
#include "host/FramePacer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Host::FramePacer;
using std::chrono::milliseconds;

// At 50 frames a second, frames are due 20 ms apart.
TEST(FramePacer, WaitsOutShortFramesAndMovesTheScheduleAfterLongOnes)
{
    struct Step {
        const char* what;
        int readyMs;
        int startMs;
    };
    // A start is the later of the ready time and the previous start plus 20 ms. After 65 the next
    // is due at 85, not at 80. The steps share one pacer, so their order matters.
    const std::vector<Step> steps{
        {"the first frame starts at once", 0, 0},
        {"a quick frame waits for the rest of its interval", 5, 20},
        {"a frame ready exactly when due starts then", 40, 40},
        {"a frame late by less than an interval starts at once", 65, 65},
        {"and the next is due one interval after it", 70, 85},
        {"a frame late by several intervals starts at once", 200, 200},
        {"without a burst of short frames to catch up", 201, 220},
    };
    FramePacer pacer(50);
    const FramePacer::Clock::time_point origin{};
    for (const Step& step : steps) {
        EXPECT_EQ(pacer.NextStart(origin + milliseconds(step.readyMs)), origin + milliseconds(step.startMs))
            << step.what;
    }
}

TEST(FramePacer, RefusesRatesBelowOneFrameASecond)
{
    EXPECT_THROW(FramePacer(0), std::invalid_argument);
    EXPECT_THROW(FramePacer(-60), std::invalid_argument);
}

} // namespace
