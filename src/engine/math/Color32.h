#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

#include <cstdint>

namespace Engine {

// A colour with one byte per channel, 0..255: pixels, vertex colours, HTML colour codes.
struct Color32 final {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() noexcept = default;
    constexpr Color32(std::uint8_t rValue, std::uint8_t gValue, std::uint8_t bValue, std::uint8_t aValue) noexcept
        : r(rValue), g(gValue), b(bValue), a(aValue)
    {
    }
    // Channels are clamped to 0..1 and rounded to the nearest byte; NaN reads as 0.
    constexpr explicit Color32(const Color& color) noexcept
        : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a))
    {
    }
    [[nodiscard]] constexpr explicit operator Color() const noexcept
    {
        return {static_cast<float>(r) / 255.0F, static_cast<float>(g) / 255.0F, static_cast<float>(b) / 255.0F,
            static_cast<float>(a) / 255.0F};
    }

    [[nodiscard]] static constexpr Color32 LerpUnclamped(const Color32& from, const Color32& to, float t) noexcept
    {
        return {Channel(from.r, to.r, t), Channel(from.g, to.g, t), Channel(from.b, to.b, t), Channel(from.a, to.a, t)};
    }
    [[nodiscard]] static constexpr Color32 Lerp(const Color32& from, const Color32& to, float t) noexcept
    {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }

    friend constexpr bool operator==(const Color32&, const Color32&) noexcept = default;

private:
    [[nodiscard]] static constexpr std::uint8_t ToByte(float channel) noexcept
    {
        return static_cast<std::uint8_t>(InRange(channel * 255.0F + 0.5F));
    }
    // Extrapolated channels stop at 0 and 255 instead of wrapping around.
    [[nodiscard]] static constexpr std::uint8_t Channel(std::uint8_t from, std::uint8_t to, float t) noexcept
    {
        const float blended = static_cast<float>(from) + static_cast<float>(to - from) * t;
        return static_cast<std::uint8_t>(InRange(blended));
    }
    // A byte's range, written so NaN fails both tests and lands on 0 instead of an undefined cast.
    [[nodiscard]] static constexpr float InRange(float value) noexcept
    {
        return value > 0.0F ? (value < 255.0F ? value : 255.0F) : 0.0F;
    }
};

} // namespace Engine
