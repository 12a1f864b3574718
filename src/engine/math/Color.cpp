/*
 * Converts between RGB and hue, saturation and value, treating hue as a circle of six equal
 * sectors. Both directions wrap hue with Mathf::Repeat, which can round up to its upper limit, so
 * each one handles that end itself.
 */
#include "engine/math/Color.h"

namespace Engine {

void Color::RGBToHSV(const Color& color, float& hue, float& saturation, float& value) noexcept
{
    const float max = color.MaxColorComponent();
    const float min = Mathf::Min(Mathf::Min(color.r, color.g), color.b);
    const float range = max - min;
    value = max;
    saturation = max > 0.0F ? range / max : 0.0F;
    // Greys have no hue and would divide by zero below, so they report hue 0.
    if (range <= 0.0F) {
        hue = 0.0F;
        return;
    }
    float sixths = 0.0F;
    if (max == color.r) {
        // Runs from -1 to 1 around red: (1, 0, 0.5) gives -0.5, which wraps to hue 0.9167.
        sixths = (color.g - color.b) / range;
    } else if (max == color.g) {
        sixths = 2.0F + (color.b - color.r) / range;
    } else {
        sixths = 4.0F + (color.r - color.g) / range;
    }
    hue = Mathf::Repeat(sixths / 6.0F, 1.0F);
    if (hue >= 1.0F) {
        hue = 0.0F;
    }
}

Color Color::HSVToRGB(float hue, float saturation, float value, bool hdr) noexcept
{
    if (saturation <= 0.0F) {
        const float level = hdr ? value : Mathf::Clamp01(value);
        return {level, level, level, 1.0F};
    }
    float sixths = Mathf::Repeat(hue, 1.0F) * 6.0F;
    if (!(sixths >= 0.0F && sixths < 6.0F)) {
        sixths = 0.0F; // a hue of NaN or infinity has no place on the circle
    }
    // The sector picks the channel order and the fraction is how far hue has moved through it: hue
    // 0.25 at full saturation and value gives sector 1, fraction 0.5 and (0.5, 1, 0).
    const int sector = static_cast<int>(sixths);
    const float fraction = sixths - static_cast<float>(sector);
    const float p = value * (1.0F - saturation);
    const float q = value * (1.0F - saturation * fraction);
    const float t = value * (1.0F - saturation * (1.0F - fraction));
    Color result;
    switch (sector) {
    case 0: result = {value, t, p, 1.0F}; break;
    case 1: result = {q, value, p, 1.0F}; break;
    case 2: result = {p, value, t, 1.0F}; break;
    case 3: result = {p, q, value, 1.0F}; break;
    case 4: result = {t, p, value, 1.0F}; break;
    default: result = {value, p, q, 1.0F}; break;
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

} // namespace Engine
