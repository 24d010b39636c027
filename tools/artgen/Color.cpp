/*
 * Scalar helpers and colour builders used across the generator: clamping, smoothstep easing,
 * linear mixing, packed hex to float channels, HSV to RGB, luminance and a multi-stop colour ramp.
 * Each function stands alone, except that ramp interpolates through mix.
 */
#include "Color.h"

#include <cmath>

namespace artgen {

float clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float smoothstep(float edge0, float edge1, float v)
{
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    // Example: edges 0 and 2 with v = 1 give t = 0.5 and a result of 0.5. Below edge0 the result
    // is 0, above edge1 it is 1.
    return t * t * (3.0f - 2.0f * t);
}

float mixf(float a, float b, float t)
{
    return a + (b - a) * t;
}

Rgb mix(Rgb a, Rgb b, float t)
{
    return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t)};
}

Rgb hex(std::uint32_t rrggbb)
{
    // Example: 0xFF8000 gives r = 1, g = 128/255 ≈ 0.502, b = 0.
    return {static_cast<float>((rrggbb >> 16) & 0xFF) / 255.0f, static_cast<float>((rrggbb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rrggbb & 0xFF) / 255.0f};
}

Rgb hsv(float hue, float saturation, float value)
{
    // floor also wraps negative hues, so -0.25 becomes 0.75.
    float h = hue - std::floor(hue);
    h *= 6.0f;
    // The % 6 folds a rounding result of exactly 6 back into sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (sector) {
    case 0:
        return {value, t, p};
    case 1:
        return {q, value, p};
    case 2:
        return {p, value, t};
    case 3:
        return {p, q, value};
    case 4:
        return {t, p, value};
    default:
        return {value, p, q};
    }
}

float luminance(Rgb c)
{
    // These are the Rec. 709 weights for linear RGB.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

Rgb ramp(std::initializer_list<ColorStop> stops, float t)
{
    const ColorStop* previous = nullptr;
    for (const ColorStop& stop : stops) {
        // Example: stops at 0 and 1 with t = 0.25 give k = 0.25. A t before the first stop returns
        // that stop's colour, a t after the last returns the last colour, an empty list returns
        // black, and two stops at one position give the later one.
        if (t <= stop.at) {
            if (previous == nullptr)
                return stop.color;
            const float span = stop.at - previous->at;
            const float k = span > 0.0f ? (t - previous->at) / span : 1.0f;
            return mix(previous->color, stop.color, k);
        }
        previous = &stop;
    }
    return previous != nullptr ? previous->color : Rgb{};
}

} // namespace artgen
