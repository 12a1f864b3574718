#pragma once

#include "utils/DateTime.h"

#include <ostream>

namespace Utils {

// Failure messages show ticks and kind, not bytes.
inline void PrintTo(const DateTime& date, std::ostream* out)
{
    *out << "DateTime(" << date.Ticks() << ", kind " << static_cast<int>(date.Kind()) << ")";
}

} // namespace Utils
