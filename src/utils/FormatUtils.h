#pragma once

#include "utils/DateTime.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Utils {

// Texts of time spans and numbers for the interface, and tolerant parsing of texts from tables and
// servers. Parsing never depends on the user's locale: the decimal separator is always ".".
class FormatUtils final {
public:
    FormatUtils() = delete;

    // The two largest units with a value, without leading zeros: "2d 5h", "3h 0m", "1m 5s", "0s".
    [[nodiscard]] static std::string FormatTime(std::chrono::nanoseconds span);
    // Hours, minutes and seconds, each only when not zero (days are not shown); the separating spaces
    // come with the minutes and the seconds: "1h 5m", "1h  7s", " 5m 7s", "" for zero.
    [[nodiscard]] static std::string FormatTimeValidOnly(std::chrono::nanoseconds span);

    // Surrounding white space, a leading sign, a decimal point and an exponent: " -1.5e3 ". False for
    // anything else, and for a value out of the float range.
    [[nodiscard]] static bool TryParseFloat(std::string_view value, float& result);
    // Surrounding white space and a leading sign; false outside the 32-bit range.
    [[nodiscard]] static bool TryParseInt(std::string_view value, std::int32_t& result);
    // "yyyy-MM-dd" with an optional time "HH:mm[:ss[.fffffff]]" after "T" or a space and an optional "Z"
    // (universal time), or "M/d/yyyy" with an optional " H:mm[:ss]"; surrounding white space allowed.
    // Dates and times that do not exist are refused.
    [[nodiscard]] static bool TryParseDateTime(std::string_view value, DateTime& result);
};

} // namespace Utils
