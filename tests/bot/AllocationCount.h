#pragma once

#include <cstdint>

namespace Testing {

// Allocations made through operator new since the program started, counted by this test program's own
// operator new.
[[nodiscard]] std::uint64_t AllocationCount() noexcept;

} // namespace Testing
