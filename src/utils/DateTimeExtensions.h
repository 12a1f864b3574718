#pragma once

#include "utils/DateTime.h"

#include <cstdint>

namespace Utils {

class DateTimeExtensions final {
public:
    DateTimeExtensions() = delete;

    // The date cut down to a whole multiple of `resolution` ticks (100 ns each), keeping its kind; a
    // resolution of 0 gives tick 0.
    [[nodiscard]] static DateTime Truncate(const DateTime& date, std::int64_t resolution);
    [[nodiscard]] static DateTime TruncateToSeconds(const DateTime& date)
    {
        return Truncate(date, DateTime::TicksPerSecond);
    }
};

} // namespace Utils
