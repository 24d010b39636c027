// 141: the wire sphere's colours, and the star's. The sphere is drawn as lines
// only: 31 circles of latitude, each reading one pair of texel rows (t = j/32),
// and 32 meridians, each reading one pair of columns (s = i/32) from pole to
// pole. Under the lamp a texel shows at 0.2 to 0.4 of its value, and from 65 s
// nothing clears the screen, so every line stays in the sky until another is
// drawn over it.
//
// So the picture is a sunrise along t: deep navy at the top pole, rose across
// the middle, gold towards the bottom pole and near-white at it, where the
// meridians crowd into a small sun. Only every fourth meridian and circle is
// drawn at full strength; the others are a dim version of the same hour of
// the sky, so the pile-up is a dark dawn sky crossed by sparse bright lines
// rather than a dense mesh of mid-tones. The star takes the single texture
// coordinate the sphere leaves (s = 1/32, t = 0, which under wrapping blends
// the bottom and the top rows), so both pole rows are near-white around it.
#include "Noise.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

    constexpr int kSize = 256;
    constexpr int kLinePitch = 8;   // texels between neighbouring lines of the sphere (256 / 32)
    constexpr int kBrightEvery = 4; // one line in four at full strength
    constexpr float kDim = 0.85f;   // the strength of the other lines

    // The hour of the sky for t (1 = top pole, night; 0 = bottom pole, sunrise), for the
    // many dim lines: they make the sky itself, so they stay in navy, violet and rose,
    // which keep their colour when dimmed (dim gold turns brown).
    Rgb skyAt(float t)
    {
        return ramp({{0.0f, hex(0xFFF8EC)},
                     {0.04f, hex(0xFFC8B0)},
                     {0.12f, hex(0xFF8A84)},
                     {0.25f, hex(0xFF5A94)},
                     {0.4f, hex(0xD048B0)},
                     {0.55f, hex(0x8A3CC0)},
                     {0.75f, hex(0x3C34A4)},
                     {1.0f, hex(0x28389A)}},
                    t);
    }

    // The same hour for the sparse bright lines: sky blue by night, rose, peach, then gold
    // near the sunrise pole (peach rather than orange, which the lamp would dim to brown).
    Rgb lightAt(float t)
    {
        return ramp({{0.0f, hex(0xFFFAF0)},
                     {0.1f, hex(0xFFD880)},
                     {0.22f, hex(0xFFA878)},
                     {0.38f, hex(0xFF6A9A)},
                     {0.6f, hex(0xC060C8)},
                     {1.0f, hex(0x4866D0)}},
                    t);
    }

    // Whether the line that reads texel coordinate c (in texels) is one of the bright
    // ones. Lines read on the boundary between two texels, so a bright line takes the
    // two texels on either side of its boundary.
    bool isBrightLine(float c)
    {
        const float period = static_cast<float>(kLinePitch * kBrightEvery);
        return std::fabs(c - period * std::round(c / period)) < 2.0f;
    }

} // namespace

Image makeStarGradient(TextRenderer&)
{
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / kSize;
            const float t = 1.0f - (static_cast<float>(y) + 0.5f) / kSize;
            // A meridian reads a column boundary (x = 256 s), a circle a row boundary (y = 256 (1 - t)).
            const bool bright =
                isBrightLine(static_cast<float>(x) + 0.5f) || isBrightLine(static_cast<float>(y) + 0.5f);
            Rgb c = bright ? lightAt(t) : skyAt(t) * kDim;

            // A faint shimmer so the dim lines differ a little from one another.
            const Vec3 p = sphereDirection(s, t);
            c = c * (0.92f + 0.08f * fbm({p.x * 4.0f, p.y * 4.0f, p.z * 4.0f}, 3, 82));
            // Towards the sunrise pole every line brightens into the sun.
            c = mix(c, lightAt(t), smoothstep(0.14f, 0.02f, t));

            // Where the star reads: near-white on both pole rows around s = 1/32.
            const float starColumns = smoothstep(10.0f, 5.0f, std::fabs(static_cast<float>(x) + 0.5f - 8.0f));
            const float poleRows =
                smoothstep(4.0f, 1.0f, std::min(static_cast<float>(y) + 0.5f, static_cast<float>(kSize - y) - 0.5f));
            c = mix(c, hex(0xFFFAF0), starColumns * poleRows);
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    return image;
}

} // namespace artgen
