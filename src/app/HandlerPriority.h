#pragma once

#include <cstdint>

namespace Corvane::Common {

// Dispatch visits the levels in ascending numeric order.
enum class HandlerPriority : std::int32_t { High = 0, Normal = 1 };

} // namespace Corvane::Common
