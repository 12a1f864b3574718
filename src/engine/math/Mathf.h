#pragma once

#include <cmath>
#include <limits>

// Scalar helpers with the conventions component-engine code is written against: angles in degrees
// where a name says Angle, clamped interpolation unless the name says Unclamped, and rounding of
// halves to the even neighbour.
namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979F;
inline constexpr float Deg2Rad = PI / 180.0F;
inline constexpr float Rad2Deg = 180.0F / PI;
// The smallest positive float, as engines define it; Approximately scales it up.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

[[nodiscard]] constexpr float Abs(float value) noexcept { return value < 0.0F ? -value : value; }
[[nodiscard]] constexpr int Abs(int value) noexcept { return value < 0 ? -value : value; }
[[nodiscard]] constexpr float Min(float a, float b) noexcept { return a < b ? a : b; }
[[nodiscard]] constexpr int Min(int a, int b) noexcept { return a < b ? a : b; }
[[nodiscard]] constexpr float Max(float a, float b) noexcept { return a > b ? a : b; }
[[nodiscard]] constexpr int Max(int a, int b) noexcept { return a > b ? a : b; }
// Zero counts as positive, as in engines: Sign(0) is 1.
[[nodiscard]] constexpr float Sign(float value) noexcept { return value >= 0.0F ? 1.0F : -1.0F; }

[[nodiscard]] inline float Sqrt(float value) noexcept { return std::sqrt(value); }
[[nodiscard]] inline float Pow(float value, float power) noexcept { return std::pow(value, power); }
[[nodiscard]] inline float Exp(float power) noexcept { return std::exp(power); }
[[nodiscard]] inline float Log(float value) noexcept { return std::log(value); }
[[nodiscard]] inline float Log10(float value) noexcept { return std::log10(value); }
[[nodiscard]] inline float Sin(float radians) noexcept { return std::sin(radians); }
[[nodiscard]] inline float Cos(float radians) noexcept { return std::cos(radians); }
[[nodiscard]] inline float Tan(float radians) noexcept { return std::tan(radians); }
[[nodiscard]] inline float Asin(float value) noexcept { return std::asin(value); }
[[nodiscard]] inline float Acos(float value) noexcept { return std::acos(value); }
[[nodiscard]] inline float Atan(float value) noexcept { return std::atan(value); }
[[nodiscard]] inline float Atan2(float y, float x) noexcept { return std::atan2(y, x); }
[[nodiscard]] inline float Floor(float value) noexcept { return std::floor(value); }
[[nodiscard]] inline float Ceil(float value) noexcept { return std::ceil(value); }
// A whole float as an int, saturating at the int range (NaN gives 0) instead of overflowing.
[[nodiscard]] constexpr int ToIntSaturated(float whole) noexcept
{
    if (!(whole == whole)) {
        return 0;
    }
    if (whole >= 2147483648.0F) {
        return std::numeric_limits<int>::max();
    }
    if (whole < -2147483648.0F) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(whole);
}
[[nodiscard]] inline int FloorToInt(float value) noexcept { return ToIntSaturated(std::floor(value)); }
[[nodiscard]] inline int CeilToInt(float value) noexcept { return ToIntSaturated(std::ceil(value)); }

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), independent of the FPU rounding mode.
[[nodiscard]] float Round(float value) noexcept;
[[nodiscard]] inline int RoundToInt(float value) noexcept { return ToIntSaturated(Round(value)); }

[[nodiscard]] constexpr float Clamp(float value, float min, float max) noexcept
{
    return value < min ? min : (value > max ? max : value);
}
[[nodiscard]] constexpr int Clamp(int value, int min, int max) noexcept
{
    return value < min ? min : (value > max ? max : value);
}
[[nodiscard]] constexpr float Clamp01(float value) noexcept { return Clamp(value, 0.0F, 1.0F); }

[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) noexcept { return a + (b - a) * t; }
[[nodiscard]] constexpr float Lerp(float a, float b, float t) noexcept { return LerpUnclamped(a, b, Clamp01(t)); }
// Where value lies between a and b, clamped to 0..1; an empty range gives 0.
[[nodiscard]] constexpr float InverseLerp(float a, float b, float value) noexcept
{
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0F;
}

// Wraps t into 0..length; negative t wraps from the top (Repeat(-1, 3) is 2).
[[nodiscard]] float Repeat(float t, float length) noexcept;
// Rises from 0 to length and falls back to 0, period 2 * length; symmetric around 0.
[[nodiscard]] float PingPong(float t, float length) noexcept;

// Steps current towards target by at most maxDelta; a negative maxDelta moves away.
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta) noexcept;
// The shortest signed difference from current to target in degrees, in -180..180.
[[nodiscard]] float DeltaAngle(float current, float target) noexcept;
[[nodiscard]] float LerpAngle(float a, float b, float t) noexcept;
[[nodiscard]] float MoveTowardsAngle(float current, float target, float maxDelta) noexcept;

// Equal within a few float steps of the larger magnitude (or a tiny absolute margin near zero).
[[nodiscard]] bool Approximately(float a, float b) noexcept;

// Hermite ease from `from` to `to` with t clamped to 0..1.
[[nodiscard]] float SmoothStep(float from, float to, float t) noexcept;

// Critically damped spring towards target. currentVelocity is carried between calls by the caller; the
// frame time is passed in because this layer has no global clock.
[[nodiscard]] float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
    float deltaTime) noexcept;

// Zero and negative numbers are not powers of two.
[[nodiscard]] constexpr bool IsPowerOfTwo(int value) noexcept { return value > 0 && (value & (value - 1)) == 0; }

} // namespace Engine::Mathf
