/*
 * Pins down colour arithmetic in float and byte form, the conversions between them and HSV, and
 * the reading and writing of hex text. Expected values are worked out by hand, and many cases run
 * from tables whose failure output carries the failing input. Conversions are checked in both
 * directions where possible, so a mistake made on one side alone shows up as a failed round trip.
 * The tests share no state and can run in any order.
 */
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"

#include "engine/math/MathTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using MathTest::IsNear;

TEST(Color, OperatorsAndLerp)
{
    const Color a(0.2F, 0.4F, 0.6F, 1.0F);
    const Color b(0.4F, 0.2F, 0.0F, 0.5F);
    // Alpha takes part in the arithmetic like the other channels and nothing is clamped: 1.0 + 0.5
    // stays 1.5 here, and the subtraction below keeps a red of -0.2.
    EXPECT_EQ(a + b, Color(0.6F, 0.6F, 0.6F, 1.5F));
    EXPECT_EQ(a - b, Color(-0.2F, 0.2F, 0.6F, 0.5F));
    EXPECT_EQ(a * b, Color(0.08F, 0.08F, 0.0F, 0.5F));
    EXPECT_EQ(a * 2.0F, Color(0.4F, 0.8F, 1.2F, 2.0F));
    EXPECT_EQ(a / 2.0F, Color(0.1F, 0.2F, 0.3F, 0.5F));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5F), Color(0.5F, 0.5F, 0.5F, 1.0F));
    // Lerp limits t to 1, so 3 lands on the end colour, while LerpUnclamped extrapolates: from 0
    // to 1 at t = 2 each channel becomes 2.
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0F), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::white, 2.0F), Color(2.0F, 2.0F, 2.0F, 2.0F));
    EXPECT_EQ(Color::grey, Color::gray);
    EXPECT_EQ(Color::clear.a, 0.0F);
    EXPECT_NE(Color::red, Color::magenta);
}

TEST(Color, ConvertsToBytesClampedAndRounded)
{
    // Scaling 0.5 by 255 gives 127.5, which must round up to 128; truncation would give 127.
    EXPECT_EQ(Color32(Color(1.0F, 0.5F, 0.0F, 1.0F)), Color32(255, 128, 0, 255));
    // Channels are limited to 0..1 before they become bytes, so 2 gives 255 and -1 gives 0 instead
    // of wrapping round.
    EXPECT_EQ(Color32(Color(2.0F, -1.0F, 0.2F, 0.0F)), Color32(255, 0, 51, 0));
    // NaN fails ordinary comparisons and so can slip through a naive clamp; the result is fixed at
    // 0.
    EXPECT_EQ(Color32(Color(std::numeric_limits<float>::quiet_NaN(), 1.0F, 1.0F, 1.0F)).r, 0);
    EXPECT_EQ(static_cast<Color>(Color32(255, 0, 51, 255)), Color(1.0F, 0.0F, 0.2F, 1.0F));
    // Byte interpolation drops the fraction, unlike the conversion from float: alpha 255 * 0.5 =
    // 127.5 becomes 127, not 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(200, 100, 50, 255), 0.5F), Color32(100, 50, 25, 127));
    // Results beyond a byte saturate: red reaches 400 and alpha 510, and both stop at 255. Plain
    // narrowing would turn 400 into 144.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(200, 100, 50, 255), 2.0F),
        Color32(255, 200, 100, 255));
}

TEST(Color, HsvOfKnownColours)
{
    struct Case {
        Color rgb;
        float h;
        float s;
        float v;
    };
    // Hue is a fraction of the full circle. For (1, 0, 0.5) the raw hue is (0 - 0.5) / 6 = -1/12,
    // which must wrap to 11/12. Greys and black have no hue, so hue and saturation are both
    // reported as 0.
    const std::vector<Case> cases{
        {Color::red, 0.0F, 1.0F, 1.0F},
        {Color::green, 1.0F / 3.0F, 1.0F, 1.0F},
        {Color::blue, 2.0F / 3.0F, 1.0F, 1.0F},
        {Color(1.0F, 0.0F, 0.5F), 11.0F / 12.0F, 1.0F, 1.0F},
        {Color(0.25F, 0.5F, 0.5F), 0.5F, 0.5F, 0.5F},
        {Color::grey, 0.0F, 0.0F, 0.5F},
        {Color::black, 0.0F, 0.0F, 0.0F},
    };
    for (const auto& c : cases) {
        // -1 is outside the range of all three results, so an output that is left unwritten fails
        // the checks.
        float h = -1.0F;
        float s = -1.0F;
        float v = -1.0F;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5F) << fmt::format("{}", c.rgb);
        EXPECT_NEAR(s, c.s, 1e-5F) << fmt::format("{}", c.rgb);
        EXPECT_NEAR(v, c.v, 1e-5F) << fmt::format("{}", c.rgb);
        // The same row is also run backwards, from the expected HSV to the colour.
        EXPECT_THAT(Color::HSVToRGB(c.h, c.s, c.v), IsNear(c.rgb, 1e-5F));
    }
}

TEST(Color, HsvRoundTripsAcrossTheHueCircle)
{
    // Steps of a thirty-sixth cover all six sectors of the hue circle and their borders. The loop
    // stops before hue 1, which is the same colour as hue 0 and could not be read back as 1.
    for (int step = 0; step < 36; ++step) {
        const float hue = static_cast<float>(step) / 36.0F;
        // Saturation 0 is left out because a grey keeps no hue to recover.
        for (float saturation : {0.2F, 0.7F, 1.0F}) {
            const Color rgb = Color::HSVToRGB(hue, saturation, 0.8F);
            float h = 0.0F;
            float s = 0.0F;
            float v = 0.0F;
            Color::RGBToHSV(rgb, h, s, v);
            EXPECT_NEAR(h, hue, 1e-4F);
            EXPECT_NEAR(s, saturation, 1e-4F);
            EXPECT_NEAR(v, 0.8F, 1e-4F);
            EXPECT_EQ(rgb.a, 1.0F);
        }
    }
    // Hue 1 is red again.
    EXPECT_THAT(Color::HSVToRGB(1.0F, 1.0F, 1.0F), IsNear(Color::red, 1e-5F));
}

TEST(Color, HsvAboveOneIsKeptOnlyForHdr)
{
    // Without the last argument a value above 1 is kept; passing false limits the channels to 1,
    // as the next two checks show.
    EXPECT_THAT(Color::HSVToRGB(0.0F, 1.0F, 2.0F), IsNear(Color(2.0F, 0.0F, 0.0F), 1e-5F));
    EXPECT_THAT(Color::HSVToRGB(0.0F, 1.0F, 2.0F, false), IsNear(Color(1.0F, 0.0F, 0.0F), 1e-5F));
    EXPECT_THAT(Color::HSVToRGB(0.0F, 0.0F, 3.0F, false), IsNear(Color::white, 1e-5F));
}

TEST(ColorUtility, ParsesHexAndNamedColours)
{
    struct Case {
        std::string text;
        Color32 expected;
    };
    // Short forms double each digit, so F80 reads as FF8800 with 0x88 = 136, and a fourth digit
    // gives alpha the same way. Without alpha digits the colour is opaque. Names ignore case, and
    // "green" is the half-bright (0, 128, 0); full green is "lime", so the name does not match
    // Color::green.
    const std::vector<Case> cases{
        {"#FF0000", {255, 0, 0, 255}},
        {"#00ff80", {0, 255, 128, 255}},
        {"#F80", {255, 136, 0, 255}},
        {"#F808", {255, 136, 0, 136}},
        {"#11223344", {17, 34, 51, 68}},
        {"#aBcDeF", {171, 205, 239, 255}},
        {"red", {255, 0, 0, 255}},
        {"darkblue", {0, 0, 160, 255}},
        {"lightblue", {173, 216, 230, 255}},
        {"orange", {255, 165, 0, 255}},
        {"brown", {165, 42, 42, 255}},
        {"silver", {192, 192, 192, 255}},
        {"grey", {128, 128, 128, 255}},
        {"lime", {0, 255, 0, 255}},
        {"green", {0, 128, 0, 255}},
        {"aqua", {0, 255, 255, 255}},
        {"fuchsia", {255, 0, 255, 255}},
        {"navy", {0, 0, 128, 255}},
        {"Teal", {0, 128, 128, 255}},
        {"MAROON", {128, 0, 0, 255}},
        {"olive", {128, 128, 0, 255}},
        {"purple", {128, 0, 128, 255}},
        {"yellow", {255, 255, 0, 255}},
        {"magenta", {255, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        Color color;
        // A failed parse ends the test here, since comparing the colour afterwards would mean
        // nothing.
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(Color32(color), c.expected) << c.text;
    }
}

TEST(ColorUtility, RejectsMalformedTextAndLeavesTheColourAlone)
{
    // Wrong digit counts (2, 5, 7, 9), a missing hash, signs, spaces and near-miss names are all
    // refused. The last entry has the length of a valid "#RRGGBB" but holds a NUL, so the explicit
    // 7 is needed to keep the text after it. Its literal is split because "\0000" would be read as
    // a three-digit octal escape followed by one 0.
    const std::vector<std::string> cases{
        "",
        "#",
        "#FF",
        "FF0000",
        "#FFFFF",
        "#FF00000",
        "#FF0000000",
        "#GG0000",
        "#12 456",
        " red",
        "reds",
        "gray",
        "#-12345",
        "0x123456",
        "#FF0000 ",
        std::string("#FF\0"
                    "000",
            7),
    };
    for (const auto& text : cases) {
        // Cyan is not a default or a likely partial result, so any write on the failure path
        // becomes visible.
        Color color = Color::cyan;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << '"' << text << '"';
        EXPECT_EQ(color, Color::cyan) << text;
    }
}

TEST(ColorUtility, WritesUpperCaseHexWithoutHash)
{
    // Bytes follow the Color32 rounding: 0.5 becomes 128, written 80, and in the next check alpha
    // 0.2 becomes 51, written 33.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1.0F, 0.5F, 0.0F, 0.2F)), "FF8000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1.0F, 0.5F, 0.0F, 0.2F)), "FF800033");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0F, -1.0F, 0.0F, 1.0F)), "FF0000FF");

    Color parsed;
    // The writer omits the hash, so it has to be added before parsing. The channels are multiples
    // of 0.2, which map to whole bytes (51, 102, 153, 204), so nothing is lost on the way.
    ASSERT_TRUE(
        ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color(0.2F, 0.4F, 0.6F, 0.8F)), parsed));
    EXPECT_EQ(parsed, Color(0.2F, 0.4F, 0.6F, 0.8F));
}

TEST(Color, FormatsLikeAnRgbaTuple)
{
    EXPECT_EQ(fmt::format("{}", Color::red), "RGBA(1.000, 0.000, 0.000, 1.000)");
    // The format spec applies to every channel. 0.25 and 0.75 are exact ties in binary and go to
    // the even digit, giving 0.2 and 0.8.
    EXPECT_EQ(fmt::format("{:.1f}", Color(0.25F, 0.5F, 0.75F, 1.0F)), "RGBA(0.2, 0.5, 0.8, 1.0)");
}

} // namespace
