/*
 * Checks how durations are turned into text and how floats, 32-bit integers and dates are read
 * back from it. Each test walks a table of cases and adds the case's text to a failed check, so
 * the broken entry can be told apart. The parser tests also preset the output variable, because a
 * refused text has to return false and leave the caller's value untouched.
 */
#include "utils/FormatUtils.h"

#include "DateTimePrinting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Utils {
namespace {

using namespace std::chrono_literals;

TEST(FormatUtils, FormatTimeShowsTheTwoLargestUnits)
{
    struct Case {
        std::chrono::nanoseconds span;
        const char* text;
    };
    // Whatever lies below the second unit is cut, not rounded: 2d 5h 59min prints "2d 5h" and
    // 1500ms prints "1s". A zero in second place is still printed, as in "3h 0m".
    const std::vector<Case> cases = {
        {0s, "0s"},
        {59s, "59s"},
        {1min, "1m 0s"},
        {65s, "1m 5s"},
        {3h + 7s, "3h 0m"},
        {25h, "1d 1h"},
        {48h + 5h + 59min, "2d 5h"},
        {1500ms, "1s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatUtils::FormatTime(c.span), c.text) << c.text;
    }
}

TEST(FormatUtils, FormatTimeValidOnlyLeavesOutZeroUnits)
{
    struct Case {
        std::chrono::nanoseconds span;
        const char* text;
    };
    // The expected blanks are exact. A left-out unit can leave its separator behind, so 1h 7s has
    // two blanks in the middle and 7s alone has two in front. Whole days are dropped from the
    // hours: 26h 1min gives 26 - 24 = "2h 1m".
    const std::vector<Case> cases = {
        {1h + 5min, "1h 5m"},
        {1h + 7s, "1h  7s"},
        {5min + 7s, " 5m 7s"},
        {7s, "  7s"},
        {2h, "2h"},
        {0s, ""},
        {26h + 1min, "2h 1m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatUtils::FormatTimeValidOnly(c.span), c.text) << "'" << c.text << "'";
    }
}

TEST(FormatUtils, TryParseFloatReadsInvariantNumbers)
{
    struct Case {
        const char* text;
        bool parses;
        float value;
    };
    // Too small and too large differ: 1e-50 is accepted as 0, while 1e39 exceeds the largest
    // float, about 3.4e38, and is refused.
    const std::vector<Case> cases = {
        {"1.5", true, 1.5F},
        {"  -2.25e2 ", true, -225.0F},
        {"+.5", true, 0.5F},
        {"3.", true, 3.0F},
        {"7E-1", true, 0.7F},
        {"1e-50", true, 0.0F},
        {"1,5", false, 0},
        {"1 000", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1e", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1e39", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so a parser that writes before it fails is caught.
        float value = -99.0F;
        EXPECT_EQ(FormatUtils::TryParseFloat(c.text, value), c.parses) << "'" << c.text << "'";
        EXPECT_FLOAT_EQ(value, c.parses ? c.value : -99.0F) << "'" << c.text << "'";
    }
}

TEST(FormatUtils, TryParseIntReadsSignedThirtyTwoBitNumbers)
{
    struct Case {
        const char* text;
        bool parses;
        std::int32_t value;
    };
    // Both ends of the range must parse and one past the top must not. The twenty-digit text does
    // not even fit in 64 bits, so parsing into a wider integer first would not be enough to refuse
    // it.
    const std::vector<Case> cases = {
        {"42", true, 42},
        {" -7\t", true, -7},
        {"+3", true, 3},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"2147483647", true, std::numeric_limits<std::int32_t>::max()},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"+-1", false, 0},
        {"", false, 0},
        {"12a", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = -99;
        EXPECT_EQ(FormatUtils::TryParseInt(c.text, value), c.parses) << "'" << c.text << "'";
        EXPECT_EQ(value, c.parses ? c.value : -99) << "'" << c.text << "'";
    }
}

TEST(FormatUtils, TryParseDateTimeReadsInvariantForms)
{
    struct Case {
        const char* text;
        bool parses;
        DateTime value;
    };
    // The dashed form needs two-digit months and days, so "2024-1-1" is refused. The slashed form
    // puts the month first and takes single digits: "2/9/2024" is 9 February, and "31/12/2023"
    // fails on month 31. A fraction of .25 means 250 milliseconds.
    const std::vector<Case> cases = {
        {"2024-02-29", true, DateTime(2024, 2, 29)},
        {"2024-02-29T13:45:07", true, DateTime(2024, 2, 29, 13, 45, 7)},
        {" 2024-02-29 13:45 ", true, DateTime(2024, 2, 29, 13, 45)},
        {"2024-02-29T13:45:07.25", true, DateTime(2024, 2, 29, 13, 45, 7, 250)},
        {"2024-02-29T13:45:07Z", true, DateTime(2024, 2, 29, 13, 45, 7, 0, DateTimeKind::Utc)},
        {"2/9/2024", true, DateTime(2024, 2, 9)},
        {"12/31/2023 23:59:59", true, DateTime(2023, 12, 31, 23, 59, 59)},
        {"2023-02-29", false, {}},
        {"2024-13-01", false, {}},
        {"2024-01-01T24:00", false, {}},
        {"31/12/2023", false, {}},
        {"2024-1-1", false, {}},
        {"yesterday", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        DateTime value(5, DateTimeKind::Local);
        EXPECT_EQ(FormatUtils::TryParseDateTime(c.text, value), c.parses) << "'" << c.text << "'";
        EXPECT_EQ(value, c.parses ? c.value : DateTime(5, DateTimeKind::Local)) << "'" << c.text << "'";
    }
}

} // namespace
} // namespace Utils
