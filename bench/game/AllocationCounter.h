#pragma once

#include <cstdint>

// Counts every allocation through operator new in the program that links AllocationCounter.cpp.
namespace Bench {

[[nodiscard]] std::uint64_t AllocationsSoFar() noexcept;

} // namespace Bench
