// 138: skin of the spinning cones and the small solid sphere. They are drawn
// without depth writes, so back faces show through front faces; a calm,
// even surface turns that into a shimmer instead of a tear. Brushed anodised
// metal: fine grain along the length, soft bands of colour and light across
// it, eight faint panel seams (one per cone slice), all in a narrow range of tone.
// Built on a cylinder so s closes seamlessly.
#include "Noise.h"
#include "Pictures.h"

#include <cmath>
#include <numbers>

namespace artgen {

Image makeEnergyMetal(TextRenderer&)
{
    const int size = 128;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / size;
            const float t = 1.0f - (static_cast<float>(y) + 0.5f) / size;

            // Brushing: streaks that are long along the cone and fine around it.
            const float streaks = fbm(cylinderPoint(s, t, 14.0f, 0.8f), 4, 61) * 0.5f + 0.5f;
            const float mottle = fbm(cylinderPoint(s, t, 2.0f, 2.0f), 3, 62) * 0.5f + 0.5f;

            // Soft bands of reflected light across the length, slightly wavy.
            const float wave = fbm(cylinderPoint(s, t, 1.2f, 1.5f), 2, 63) * 0.35f;
            const float bands = 0.5f + 0.5f * std::sin((t * 3.0f + wave) * twoPi);

            // Panel seams: a shallow dip only, never a dark line.
            const float panel = s * 8.0f - std::floor(s * 8.0f);
            const float seam = 1.0f - 0.12f * std::exp(-std::pow(std::min(panel, 1.0f - panel) / 0.03f, 2.0f));

            // Anodised colours in soft bands: steel blue, violet, rose, a little gold.
            const float hue = t * 2.0f + 0.25f * wave + 0.15f * mottle;
            const float band = 0.5f + 0.5f * std::sin(hue * twoPi);
            const Rgb tint = ramp({{0.0f, hex(0x5A6AB0)}, {0.4f, hex(0x8A5CA8)}, {0.75f, hex(0xC06A90)},
                                   {1.0f, hex(0xD8A070)}},
                                  band);
            const float value = (0.72f + 0.1f * streaks + 0.05f * mottle + 0.13f * bands) * seam;
            const Rgb c = tint * value;
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    return image;
}

} // namespace artgen
