#pragma once

#include <cstddef>
#include <cstdint>

namespace Testing {

// Allocations made through operator new since the program started, counted by the operator new of the
// program that links AllocationCount.cpp (a test or a benchmark). A sanitizer's runtime brings its own operator new, so
// under one nothing is counted.
[[nodiscard]] bool AllocationsCounted() noexcept;
[[nodiscard]] std::uint64_t AllocationCount() noexcept;

// Called on every counted allocation, for tools that find out where they come from (a null hook stops
// the calls). The hook runs inside operator new: it must not allocate through it.
using AllocationHook = void (*)(std::size_t size);
void SetAllocationHook(AllocationHook hook) noexcept;

} // namespace Testing
