#pragma once

#include <cstdint>
#include <initializer_list>

namespace artgen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator*(Rgb a, float k)
{
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(Rgb a, Rgb b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

float clamp01(float v);
float smoothstep(float edge0, float edge1, float v);
float mixf(float a, float b, float t);
Rgb mix(Rgb a, Rgb b, float t);

// 0xRRGGBB, as designers write colours.
Rgb hex(std::uint32_t rrggbb);

// Hue in turns (0..1, wraps), saturation and value 0..1.
Rgb hsv(float hue, float saturation, float value);

float luminance(Rgb c);

struct ColorStop {
    float at;
    Rgb color;
};

// Piecewise-linear ramp through stops sorted by position; clamps outside.
Rgb ramp(std::initializer_list<ColorStop> stops, float t);

// The show's shared dawn palette: night indigo to daylight gold.
namespace palette {
    inline const Rgb night = {0.020f, 0.024f, 0.070f};
    inline const Rgb indigo = {0.090f, 0.070f, 0.240f};
    inline const Rgb violet = {0.330f, 0.130f, 0.520f};
    inline const Rgb rose = {0.900f, 0.280f, 0.500f};
    inline const Rgb coral = {1.000f, 0.470f, 0.300f};
    inline const Rgb amber = {1.000f, 0.680f, 0.220f};
    inline const Rgb gold = {1.000f, 0.840f, 0.420f};
    inline const Rgb dawnWhite = {1.000f, 0.960f, 0.860f};
    inline const Rgb cyan = {0.300f, 0.880f, 1.000f};
    inline const Rgb teal = {0.100f, 0.700f, 0.650f};
} // namespace palette

} // namespace artgen
