/*
 * Holds a colour as four floats and gives it arithmetic, blending, conversion to and from Vector4,
 * and fmt output. The arithmetic works channel by channel, alpha included, and does not clamp, so
 * results may leave 0..1 on the way. The binary operators are built on the compound ones, and Lerp
 * on LerpUnclamped, so a change to the inner one reaches both. Limiting to a displayable range is
 * left to later steps such as the conversion to Color32.
 */
#pragma once

#include "engine/math/ComponentFormatter.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

// A colour with float channels, nominally 0..1 (brighter values are allowed for HDR).
struct Color final {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    // A default Color is transparent black, whereas the constructor with three channels gives an
    // opaque one.
    float a = 0.0F;

    constexpr Color() noexcept = default;
    constexpr Color(float rValue, float gValue, float bValue, float aValue = 1.0F) noexcept
        : r(rValue), g(gValue), b(bValue), a(aValue)
    {
    }
    // Both directions are explicit, so a colour does not turn into a vector, or back, unnoticed.
    // The channels map r, g, b, a to x, y, z, w.
    constexpr explicit Color(const Vector4& v) noexcept : r(v.x), g(v.y), b(v.z), a(v.w) {}
    [[nodiscard]] constexpr explicit operator Vector4() const noexcept { return {r, g, b, a}; }

    // Declared here and defined below the class, because a Color member cannot be initialised
    // while Color is still incomplete.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // Indices 0 to 3 stand for r, g, b, a; other values throw. The reference allows writing to the
    // channel.
    [[nodiscard]] float& operator[](int index)
    {
        switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color index");
        }
    }
    // Reuses the switch above. The channel is returned as a copy and nothing is written through
    // the cast, so the const object stays unchanged.
    [[nodiscard]] float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    // Perceived brightness of the colour, ignoring alpha.
    [[nodiscard]] constexpr float Grayscale() const noexcept { return 0.299F * r + 0.587F * g + 0.114F * b; }
    // Leaves alpha out, and goes above 1 for HDR colours.
    [[nodiscard]] constexpr float MaxColorComponent() const noexcept { return Mathf::Max(Mathf::Max(r, g), b); }

    // A `t` outside 0..1 carries on past the ends: from 0.2 to 0.6 with `t` 1.5 gives 0.2 + 0.4 *
    // 1.5 = 0.8.
    [[nodiscard]] static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) noexcept
    {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
    }
    [[nodiscard]] static constexpr Color Lerp(const Color& from, const Color& to, float t) noexcept
    {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }

    // Hue, saturation and value, each 0..1 (hue 0 and 1 are both red). Alpha is not part of it.
    static void RGBToHSV(const Color& color, float& hue, float& saturation, float& value) noexcept;
    // The opaque colour of the given hue, saturation and value. Without hdr the channels are clamped
    // to 0..1; with it a value above 1 gives channels above 1.
    [[nodiscard]] static Color HSVToRGB(float hue, float saturation, float value, bool hdr = true) noexcept;

    constexpr Color& operator+=(const Color& o) noexcept
    {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    constexpr Color& operator-=(const Color& o) noexcept
    {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    // Tints one colour by another: white leaves it unchanged, and clear turns each channel to 0.
    constexpr Color& operator*=(const Color& o) noexcept
    {
        r *= o.r;
        g *= o.g;
        b *= o.b;
        a *= o.a;
        return *this;
    }
    // Alpha is scaled too, so white times 0.5 is a half-transparent grey, not an opaque one.
    constexpr Color& operator*=(float s) noexcept
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    // The divisor is not checked; zero gives infinities or NaN in the channels.
    constexpr Color& operator/=(float d) noexcept
    {
        r /= d;
        g /= d;
        b /= d;
        a /= d;
        return *this;
    }
};

// Being inline constexpr, these can sit in a header included in many places and be used in
// constant expressions.
inline constexpr Color Color::white{1.0F, 1.0F, 1.0F, 1.0F};
inline constexpr Color Color::black{0.0F, 0.0F, 0.0F, 1.0F};
inline constexpr Color Color::red{1.0F, 0.0F, 0.0F, 1.0F};
inline constexpr Color Color::green{0.0F, 1.0F, 0.0F, 1.0F};
inline constexpr Color Color::blue{0.0F, 0.0F, 1.0F, 1.0F};
// Engines' yellow is a little warm rather than pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0F, 0.921568632F, 0.0156862754F, 1.0F};
inline constexpr Color Color::cyan{0.0F, 1.0F, 1.0F, 1.0F};
inline constexpr Color Color::magenta{1.0F, 0.0F, 1.0F, 1.0F};
inline constexpr Color Color::gray{0.5F, 0.5F, 0.5F, 1.0F};
inline constexpr Color Color::grey{0.5F, 0.5F, 0.5F, 1.0F};
inline constexpr Color Color::clear{0.0F, 0.0F, 0.0F, 0.0F};

// The left operand is taken by value, so the compound operator changes a copy and the caller's
// colour stays as it was.
[[nodiscard]] constexpr Color operator+(Color x, const Color& y) noexcept { return x += y; }
[[nodiscard]] constexpr Color operator-(Color x, const Color& y) noexcept { return x -= y; }
[[nodiscard]] constexpr Color operator*(Color x, const Color& y) noexcept { return x *= y; }
[[nodiscard]] constexpr Color operator*(Color x, float s) noexcept { return x *= s; }
[[nodiscard]] constexpr Color operator*(float s, Color x) noexcept { return x *= s; }
[[nodiscard]] constexpr Color operator/(Color x, float d) noexcept { return x /= d; }
// Compared as 4-D vectors, with the same tolerance.
[[nodiscard]] constexpr bool operator==(const Color& x, const Color& y) noexcept
{
    return static_cast<Vector4>(x) == static_cast<Vector4>(y);
}

} // namespace Engine

// Lets fmt print a Color. ComponentFormatter does the formatting and receives the channels in r,
// g, b, a order.
template <>
struct fmt::formatter<Engine::Color> : Engine::Detail::ComponentFormatter<4> {
    constexpr formatter() noexcept : ComponentFormatter("RGBA", 3) {}
    template <typename FormatContext>
    auto format(const Engine::Color& c, FormatContext& ctx) const
    {
        return Format({c.r, c.g, c.b, c.a}, ctx);
    }
};
