#pragma once

#include <cstring>
#include <type_traits>

namespace Engine {

// Whether two values hold the same bits. Setters that skip an unchanged value compare this way, so a
// value that really changed (0 to -0, one NaN to another) still counts as a change.
template <typename V>
[[nodiscard]] bool SameBits(const V& a, const V& b) noexcept
{
    static_assert(std::is_trivially_copyable_v<V>);
    // Values whose equal numbers have several representations are the point. Padding, which the
    // values set here have none of, could at worst count an unchanged value as a change.
    return std::memcmp(&a, &b, sizeof(V)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

// Sets `field` to `value` unless it holds the same bits already; true when it changed.
template <typename V>
bool AssignIfChanged(V& field, const V& value) noexcept
{
    if (SameBits(field, value)) {
        return false;
    }
    field = value;
    return true;
}

} // namespace Engine
