#pragma once

#include <cstdint>

namespace Utils {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar moment as a count of 100-nanosecond ticks since midnight of 1 January of the year 1
// (proleptic Gregorian calendar), with whether it is universal, local or unspecified time.
class DateTime final {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() noexcept = default;
    // Throws std::out_of_range for ticks outside 0 .. MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time that does not exist (month 13, 30 February, hour 24).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
        DateTimeKind kind = DateTimeKind::Unspecified);

    // The current local time.
    [[nodiscard]] static DateTime Now();

    [[nodiscard]] static bool IsLeapYear(int year) noexcept;
    [[nodiscard]] static int DaysInMonth(int year, int month) noexcept;
    [[nodiscard]] static bool IsValidDate(int year, int month, int day) noexcept;

    [[nodiscard]] constexpr std::int64_t Ticks() const noexcept { return _ticks; }
    [[nodiscard]] constexpr DateTimeKind Kind() const noexcept { return _kind; }

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) noexcept = default;

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace Utils
