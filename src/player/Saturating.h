#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Game::Model::Player {

// Counts, balances and scores stop at the ends of their range instead of wrapping over to the other end:
// a player file can hold any number, and a wrapped balance would turn riches into debt.
[[nodiscard]] constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) noexcept
{
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // b is brought into reach first, so that the sum itself cannot overflow either.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{a} + std::clamp(b, 2 * low, 2 * high), low, high));
}

} // namespace Game::Model::Player
