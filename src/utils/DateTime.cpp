/*
 * Turns calendar dates into ticks and keeps them within the years 1 to 9999. Both constructors
 * throw on values out of range; the calendar one asks IsValidDate, whose month lengths are the
 * ones DaysSinceEpoch adds up. Now starts from the system clock's Unix time and shifts it to the
 * year 1 and to local time.
 */
#include "utils/DateTime.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace Utils {

namespace {

// Days from 1 January of the year 1 to the given date.
std::int64_t DaysSinceEpoch(int year, int month, int day) noexcept
{
    const std::int64_t y = year - 1;
    // Counts the years already completed, with a leap day for every fourth, less the centuries,
    // plus every fourth century. For 1970, y is 1969: 718,685 + 492 - 19 + 4 = 719,162 days, which
    // times TicksPerDay is UnixEpochTicks. The leap day of the year itself comes in through the
    // month loop.
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) {
        days += DateTime::DaysInMonth(year, m);
    }
    return days + day - 1;
}

// Ticks from the year 1 to the Unix epoch, 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind)
{
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("DateTime ticks " + std::to_string(ticks) + " lie outside the years 1 to 9999");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : _kind(kind)
{
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59 || millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("There is no date and time " + std::to_string(year) + "-" + std::to_string(month) + "-"
            + std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":"
            + std::to_string(second) + "." + std::to_string(millisecond));
    }
    // Needs the checks above, as DaysSinceEpoch does not validate its input. 01:02:03.004 adds
    // 3,723 seconds and 4 milliseconds, or 37,230,040,000 ticks, to the day's start.
    _ticks = DaysSinceEpoch(year, month, day) * TicksPerDay + ((hour * 60LL + minute) * 60LL + second) * TicksPerSecond
        + millisecond * TicksPerMillisecond;
}

DateTime DateTime::Now()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // A tick is 100 ns, hence the division. tm_gmtoff is in seconds east of UTC, daylight saving
    // included, so UTC+2 adds 7,200 seconds.
    return DateTime(UnixEpochTicks + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond,
        DateTimeKind::Local);
}

// 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
bool DateTime::IsLeapYear(int year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A month outside 1 to 12 gives 31, so the month has to be checked separately.
int DateTime::DaysInMonth(int year, int month) noexcept
{
    switch (month) {
    case 2: return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

bool DateTime::IsValidDate(int year, int month, int day) noexcept
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

} // namespace Utils
