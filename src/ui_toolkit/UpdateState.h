#pragma once

#include "engine/core/Time.h"

#include <cstdint>

namespace Utils {

// Frames for periodic work of three priorities. The strides are primes, so tasks of different
// priorities seldom fall into the same frame: all three only every 29 × 13 × 7 frames.
class UpdateState final {
public:
    UpdateState() = delete;

    static constexpr std::int64_t LowPriorityStride = 29;
    static constexpr std::int64_t MediumPriorityStride = 13;
    static constexpr std::int64_t HighPriorityStride = 7;

    [[nodiscard]] static constexpr bool LowPriorityPrimeUpdate(std::int64_t frameCount) noexcept
    {
        return frameCount % LowPriorityStride == 0;
    }
    [[nodiscard]] static constexpr bool MediumPriorityPrimeUpdate(std::int64_t frameCount) noexcept
    {
        return frameCount % MediumPriorityStride == 0;
    }
    [[nodiscard]] static constexpr bool HighPriorityPrimeUpdate(std::int64_t frameCount) noexcept
    {
        return frameCount % HighPriorityStride == 0;
    }

    // The same for the world's current frame.
    [[nodiscard]] static bool LowPriorityPrimeUpdate(const Engine::Time& time) noexcept
    {
        return LowPriorityPrimeUpdate(time.FrameCount());
    }
    [[nodiscard]] static bool MediumPriorityPrimeUpdate(const Engine::Time& time) noexcept
    {
        return MediumPriorityPrimeUpdate(time.FrameCount());
    }
    [[nodiscard]] static bool HighPriorityPrimeUpdate(const Engine::Time& time) noexcept
    {
        return HighPriorityPrimeUpdate(time.FrameCount());
    }
};

} // namespace Utils
