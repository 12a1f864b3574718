#pragma once

#include <cstdint>

namespace Testing {

// Allocations made through operator new since the program started, counted by the operator new of the
// program that links AllocationCount.cpp (a test or a benchmark). A sanitizer's runtime brings its own operator new, so
// under one nothing is counted.
[[nodiscard]] bool AllocationsCounted() noexcept;
[[nodiscard]] std::uint64_t AllocationCount() noexcept;

} // namespace Testing
