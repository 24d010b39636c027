// 111: the tunnel wall. Mapped once over a 1000-unit tube, so a texel row is
// almost eight units long while a column is a sliver of the circumference:
// the design lives across s (eight glowing rails between dark panels) and t
// only carries the slow journey from night (t = 1, where the ride starts)
// to dawn (t = 0, just before the white flash), plus light rings every few rows.
#include "Mask.h"
#include "Noise.h"
#include "Paint.h"
#include "Pictures.h"

#include <cmath>

namespace artgen {

Image makeTunnelWall(TextRenderer&)
{
    const int size = 128;
    const int rails = 8;
    Image image(size, size);
    Mask railCore(size, size);
    Mask railTint(size, size);  // 1 on odd rails, for the second colour
    Mask ringLights(size, size);
    for (int y = 0; y < size; ++y) {
        const float t = 1.0f - (static_cast<float>(y) + 0.5f) / size;
        const Rgb panelTone = ramp({{0.0f, hex(0xB0683A)}, {0.12f, hex(0x6A2A3A)}, {0.35f, hex(0x3A1A4A)},
                                    {0.6f, hex(0x1E1640)}, {1.0f, hex(0x0C1030)}},
                                   t);
        const bool ringRow = y % 4 == 1;
        for (int x = 0; x < size; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / size;
            const float phase = s * rails - std::floor(s * rails);  // 0 at a rail
            const float distance = std::min(phase, 1.0f - phase) * (static_cast<float>(size) / rails);  // texels
            const int rail = static_cast<int>(std::floor(s * rails + 0.5f)) % rails;

            const float grain = fbm(cylinderPoint(s, t, 6.0f, 20.0f), 4, 71) * 0.5f + 0.5f;
            const float groove = std::exp(-std::pow((distance - 8.0f) / 0.8f, 2.0f));  // mid-panel line
            const float lip = std::exp(-std::pow((distance - 3.0f) / 0.7f, 2.0f));      // panel edge catching light
            Rgb c = panelTone * (0.55f + 0.5f * grain);
            c = c * (1.0f - 0.5f * groove);
            c = c + hex(0x6080C0) * (lip * 0.18f);
            if (ringRow)
                c = c * 1.35f + panelTone * 0.15f;
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};

            railCore.at(x, y) = clamp01(1.6f - distance);
            railTint.at(x, y) = rail % 2 == 1 ? 1.0f : 0.0f;
            ringLights.at(x, y) = ringRow ? clamp01(2.5f - distance) : 0.0f;
        }
    }
    // Rail light changes with the hour: cyan and rose by night, gold towards dawn.
    const Mask railHalo = railCore.blurred(2.5f, true);
    for (int y = 0; y < size; ++y) {
        const float t = 1.0f - (static_cast<float>(y) + 0.5f) / size;
        const Rgb even = ramp({{0.0f, hex(0xFFF0C0)}, {0.2f, hex(0xFFB040)}, {0.5f, hex(0xFF60A0)}, {0.8f, hex(0x40D8FF)}},
                              t);
        const Rgb odd = ramp({{0.0f, hex(0xFFE0A0)}, {0.2f, hex(0xFF7050)}, {0.5f, hex(0x9060FF)}, {0.8f, hex(0xC050FF)}},
                             t);
        for (int x = 0; x < size; ++x) {
            const Rgb tone = railTint.at(x, y) > 0.5f ? odd : even;
            image.addLight(x, y, tone, railHalo.at(x, y) * 0.9f);
            image.addLight(x, y, mix(tone, hex(0xFFFFFF), 0.5f), railCore.at(x, y) * 0.7f);
            image.addLight(x, y, hex(0xFFFFFF), ringLights.at(x, y) * 0.35f);
        }
    }
    return image;
}

} // namespace artgen
