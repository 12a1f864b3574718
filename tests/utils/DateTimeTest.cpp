/*
 * Checks the date type's tick arithmetic and the helpers that cut a date down to a coarser
 * resolution. A date is a count of ticks from the start of year 1 plus a kind, so most checks
 * compare tick counts or differences between them. Failed comparisons print ticks and kind through
 * DateTimePrinting.h.
 */
#include "utils/DateTime.h"
#include "utils/DateTimeExtensions.h"

#include "DateTimePrinting.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Utils {
namespace {

TEST(DateTime, TicksCountFromTheYearOne)
{
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000) << "the Unix epoch";
    EXPECT_EQ(DateTime(2000, 3, 1).Ticks() - DateTime(2000, 2, 28).Ticks(), 2 * DateTime::TicksPerDay)
        << "2000 is a leap year";
    EXPECT_EQ(DateTime(1900, 3, 1).Ticks() - DateTime(1900, 2, 28).Ticks(), DateTime::TicksPerDay) << "1900 is not";
    // A millisecond is 10,000 ticks, so 9,999 more after the last whole millisecond reach the last
    // tick of year 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999, DateTime::MaxTicks);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(DateTime, NowIsLocalTimeNearTheClock)
{
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    // Only a lower bound is checked, since the exact time depends on the machine's clock.
    EXPECT_GT(now.Ticks(), DateTime(2020, 1, 1).Ticks());
}

TEST(DateTimeExtensions, TruncateKeepsTheKind)
{
    struct Case {
        const char* name;
        DateTime date;
        std::int64_t resolution;
        DateTime expected;
    };
    // Truncation drops the remainder: 12:34:56 cut to minutes loses 56 seconds. A resolution of
    // zero has no remainder to take and yields tick 0.
    const std::vector<Case> cases = {
        {"to seconds", DateTime(2024, 5, 6, 12, 0, 1, 999, DateTimeKind::Utc), DateTime::TicksPerSecond,
            DateTime(2024, 5, 6, 12, 0, 1, 0, DateTimeKind::Utc)},
        {"to minutes", DateTime(2024, 5, 6, 12, 34, 56, 0, DateTimeKind::Local), 60 * DateTime::TicksPerSecond,
            DateTime(2024, 5, 6, 12, 34, 0, 0, DateTimeKind::Local)},
        {"already whole", DateTime(2024, 5, 6), DateTime::TicksPerDay, DateTime(2024, 5, 6)},
        {"a resolution of zero", DateTime(2024, 5, 6, 1, 2, 3, 0, DateTimeKind::Utc), 0,
            DateTime(0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeExtensions::Truncate(c.date, c.resolution), c.expected) << c.name;
    }
    EXPECT_EQ(DateTimeExtensions::TruncateToSeconds(DateTime(2024, 5, 6, 12, 0, 1, 999, DateTimeKind::Local)),
        DateTime(2024, 5, 6, 12, 0, 1, 0, DateTimeKind::Local));
}

} // namespace
} // namespace Utils
