/*
 * Turns time spans into short texts and reads floats, integers and dates out of loose text. The
 * parsers cut surrounding white space and then demand that the rest is used up completely, so
 * trailing characters make them fail. The date readers are built on Digits and Expect, which share
 * one position by reference: they move it past what they accept and leave it alone otherwise, so
 * an optional part can be tried and skipped. A result parameter is written only on success, so a
 * caller's default survives a failed parse.
 */
#include "utils/FormatUtils.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace Utils {

namespace {

// Days are unbounded, while the other parts stay below 24, 60 and 60 in magnitude.
struct SpanParts {
    std::int64_t days;
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

// Each part truncated towards zero, as spans count: -90 s is -1 minute and -30 seconds.
SpanParts Split(std::chrono::nanoseconds span)
{
    const std::int64_t total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    // Division and remainder run from left to right. 93'784 s gives 1 day, 26 % 24 = 2 hours, 1563
    // % 60 = 3 minutes and 4 seconds.
    return {total / 86'400, total / 3'600 % 24, total / 60 % 60, total % 60};
}

// The cast is needed because std::isspace is undefined for negative values, which bytes above 127
// are where char is signed.
bool IsSpace(char c) noexcept { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The result is a view into the caller's characters, so it lives no longer than they do. Text made
// of white space alone becomes empty.
std::string_view Trim(std::string_view text) noexcept
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads a run of digits of the given length range at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t& pos, std::size_t minLength, std::size_t maxLength)
{
    // Stops at maxLength even when more digits follow. The leftover digit then fails the caller's
    // next check: a month "123/" reads as 12 and leaves "3" where "/" is due.
    std::size_t end = pos;
    while (end < text.size() && end - pos < maxLength && IsDigit(text[end])) {
        ++end;
    }
    if (end - pos < minLength) {
        return std::nullopt;
    }
    int value = 0;
    // The outcome needs no check: the range holds nothing but digits, and the callers ask for at
    // least one and at most seven, which fit an int.
    std::from_chars(text.data() + pos, text.data() + end, value);
    pos = end;
    return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) noexcept
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// The defaults mean midnight, which is what a date without a time gets.
struct Clock {
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Counted in ten-millionths of a second, from 0 to 9'999'999.
    std::int64_t fractionTicks = 0;
};

// "H:mm[:ss]" with, where allowed, ".f" up to seven digits.
std::optional<Clock> ReadClock(std::string_view text, std::size_t& pos, bool allowFraction)
{
    Clock clock;
    // One digit is enough for the hour in both date formats. Ranges are not tested here, so
    // "99:99" passes until Make refuses it.
    const auto hour = Digits(text, pos, 1, 2);
    if (!hour || !Expect(text, pos, ':')) {
        return std::nullopt;
    }
    const auto minute = Digits(text, pos, 2, 2);
    if (!minute) {
        return std::nullopt;
    }
    clock.hour = *hour;
    clock.minute = *minute;
    // A second colon commits the text to seconds: "12:30" is complete, "12:30:" fails.
    if (Expect(text, pos, ':')) {
        const auto second = Digits(text, pos, 2, 2);
        if (!second) {
            return std::nullopt;
        }
        clock.second = *second;
        // Where no fraction is allowed the point stays unread, and the caller's test for the end
        // of the text refuses it.
        if (allowFraction && Expect(text, pos, '.')) {
            const std::size_t start = pos;
            const auto fraction = Digits(text, pos, 1, 7);
            if (!fraction) {
                return std::nullopt;
            }
            std::int64_t ticks = *fraction;
            // Pads to seven digits by the count of characters read, not by the value, so leading
            // zeros keep their weight: "5" becomes 5'000'000 and "05" becomes 500'000.
            for (std::size_t digits = pos - start; digits < 7; ++digits) {
                ticks *= 10;
            }
            clock.fractionTicks = ticks;
        }
    }
    return clock;
}

std::optional<DateTime> Make(int year, int month, int day, const Clock& clock, DateTimeKind kind)
{
    // Tested before the date is constructed from these parts. The clock needs upper bounds alone,
    // since Digits reads no sign. A leap second such as 23:59:60 is refused.
    if (!DateTime::IsValidDate(year, month, day) || clock.hour > 23 || clock.minute > 59 || clock.second > 59) {
        return std::nullopt;
    }
    const DateTime date(year, month, day, clock.hour, clock.minute, clock.second, 0, kind);
    // The fraction is added as ticks after the whole seconds are in place. The kind is passed
    // again because this second object is built from a plain number.
    return DateTime(date.Ticks() + clock.fractionTicks, kind);
}

std::optional<DateTime> ParseIso(std::string_view text)
{
    std::size_t pos = 0;
    const auto year = Digits(text, pos, 4, 4);
    if (!year || !Expect(text, pos, '-')) {
        return std::nullopt;
    }
    const auto month = Digits(text, pos, 2, 2);
    if (!month || !Expect(text, pos, '-')) {
        return std::nullopt;
    }
    const auto day = Digits(text, pos, 2, 2);
    if (!day) {
        return std::nullopt;
    }
    Clock clock;
    // Once a separator is read a time must follow, so "2024-01-05T" fails, while the date by
    // itself keeps the midnight default.
    if (Expect(text, pos, 'T') || Expect(text, pos, ' ')) {
        const auto read = ReadClock(text, pos, true);
        if (!read) {
            return std::nullopt;
        }
        clock = *read;
    }
    // Tried after a bare date as well, so "2024-01-05Z" is midnight in universal time. Numeric
    // offsets such as "+02:00" are not read and fail the test below.
    const DateTimeKind kind = Expect(text, pos, 'Z') ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    if (pos != text.size()) {
        return std::nullopt;
    }
    return Make(*year, *month, *day, clock, kind);
}

// The month comes first: "3/4/2024" is the 4th of March. A two-digit year is refused.
std::optional<DateTime> ParseInvariantShort(std::string_view text)
{
    std::size_t pos = 0;
    const auto month = Digits(text, pos, 1, 2);
    if (!month || !Expect(text, pos, '/')) {
        return std::nullopt;
    }
    const auto day = Digits(text, pos, 1, 2);
    if (!day || !Expect(text, pos, '/')) {
        return std::nullopt;
    }
    const auto year = Digits(text, pos, 4, 4);
    if (!year) {
        return std::nullopt;
    }
    Clock clock;
    if (Expect(text, pos, ' ')) {
        const auto read = ReadClock(text, pos, false);
        if (!read) {
            return std::nullopt;
        }
        clock = *read;
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    return Make(*year, *month, *day, clock, DateTimeKind::Unspecified);
}

} // namespace

std::string FormatUtils::FormatTime(std::chrono::nanoseconds span)
{
    // Smaller units are cut off, not rounded: 93'784 s gives "1d 2h", and its 3 minutes and 4
    // seconds are lost.
    const SpanParts parts = Split(span);
    if (parts.days > 0) {
        return fmt::format("{}d {}h", parts.days, parts.hours);
    }
    if (parts.hours > 0) {
        return fmt::format("{}h {}m", parts.hours, parts.minutes);
    }
    if (parts.minutes > 0) {
        return fmt::format("{}m {}s", parts.minutes, parts.seconds);
    }
    return fmt::format("{}s", parts.seconds);
}

std::string FormatUtils::FormatTimeValidOnly(std::chrono::nanoseconds span)
{
    const SpanParts parts = Split(span);
    std::string text;
    if (parts.hours > 0) {
        text += fmt::format("{}h", parts.hours);
    }
    if (parts.minutes > 0 || parts.seconds > 0) {
        text += ' ';
    }
    if (parts.minutes > 0) {
        text += fmt::format("{}m", parts.minutes);
    }
    if (parts.seconds > 0) {
        text += fmt::format(" {}s", parts.seconds);
    }
    return text;
}

bool FormatUtils::TryParseFloat(std::string_view value, float& result)
{
    std::string_view text = Trim(value);
    bool negative = false;
    // The sign is taken off by hand because std::from_chars accepts no leading "+". A second sign
    // is refused below, where a digit or a point is due.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits, one point, and an exponent with digits: from_chars alone would also take "inf" and
    // "nan", which no table means.
    std::size_t pos = 0;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "e5" fail.
    std::size_t mantissaDigits = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
        ++mantissaDigits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            ++pos;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
        }
        // Marks where the exponent's digits must begin, so that "1e" and "1e+" are refused.
        const std::size_t exponentStart = pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            ++pos;
        }
        if (pos == exponentStart) {
            return false;
        }
    }
    if (pos != text.size()) {
        return false;
    }
    // Read as a double: a value too small for a float becomes 0, one too large for it is refused.
    double parsed = 0.0;
    // The text has lost its sign, so one comparison with the largest float covers both directions:
    // "-1e39" is refused just like "1e39".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()
        || parsed > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    result = static_cast<float>(negative ? -parsed : parsed);
    return true;
}

bool FormatUtils::TryParseInt(std::string_view value, std::int32_t& result)
{
    std::string_view text = Trim(value);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // std::from_chars would itself take a minus here, so without the digit test "--5" would be
    // read as 5.
    if (text.empty() || !IsDigit(text.front())) {
        return false;
    }
    // Read as a wider magnitude so that -2147483648 parses while 2147483648 does not.
    std::int64_t magnitude = 0;
    // Digits beyond the 64-bit range give an error. "12.0" stops at the point and fails the end
    // comparison.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    // The magnitude lies between 0 and the 64-bit maximum, so negating it cannot overflow.
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<std::int32_t>::min()
        || signedValue > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    result = static_cast<std::int32_t>(signedValue);
    return true;
}

bool FormatUtils::TryParseDateTime(std::string_view value, DateTime& result)
{
    const std::string_view text = Trim(value);
    // No text fits both formats, since one needs "-" after four digits and the other "/" after one
    // or two. The order of the attempts therefore does not affect the result.
    std::optional<DateTime> parsed = ParseIso(text);
    if (!parsed) {
        parsed = ParseInvariantShort(text);
    }
    if (!parsed) {
        return false;
    }
    result = *parsed;
    return true;
}

} // namespace Utils
