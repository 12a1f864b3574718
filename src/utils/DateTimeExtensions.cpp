/*
 * Rounds ticks down by subtracting the remainder: 12,345,678 ticks cut to seconds become
 * 10,000,000.
 */
#include "utils/DateTimeExtensions.h"

namespace Utils {

DateTime DateTimeExtensions::Truncate(const DateTime& date, std::int64_t resolution)
{
    // Handled first because a remainder by zero is undefined.
    if (resolution == 0) {
        return DateTime(0, date.Kind());
    }
    return DateTime(date.Ticks() - date.Ticks() % resolution, date.Kind());
}

} // namespace Utils
