// 138: skin of the spinning cones and the small solid sphere. Brushed dark
// metal in eight panels (one per cone slice), rings of polished light, and hot
// veins of energy running through it. Built on a cylinder so s closes seamlessly.
#include "Mask.h"
#include "Noise.h"
#include "Paint.h"
#include "Pictures.h"

#include <cmath>

namespace artgen {

Image makeEnergyMetal(TextRenderer&)
{
    const int size = 128;
    Image image(size, size);
    Mask veins(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / size;
            const float t = 1.0f - (static_cast<float>(y) + 0.5f) / size;

            // Brushed grain: fine across, long along the cone.
            const Vec3 grainAt = cylinderPoint(s, t, 9.0f, 1.2f);
            const float grain = fbm(grainAt, 4, 61) * 0.5f + 0.5f;

            // Panels: a shallow bevel towards each of the eight seams.
            const float panel = s * 8.0f - std::floor(s * 8.0f);
            const float edge = std::min(panel, 1.0f - panel);
            const float bevel = smoothstep(0.0f, 0.18f, edge);
            const float seamGlint = std::exp(-std::pow((edge - 0.05f) / 0.025f, 2.0f));

            // Rings of polished light along the length.
            const float wobble = fbm(cylinderPoint(s, t, 1.5f, 2.0f), 3, 62) * 0.6f;
            const float rings = std::pow(0.5f + 0.5f * std::sin((t * 5.0f + wobble) * 2.0f * 3.14159265f), 6.0f);

            Rgb metal = mix(hex(0x141A2E), hex(0x3A4A6A), grain * 0.8f + 0.1f);
            metal = metal * (0.35f + 0.65f * bevel);
            metal = metal + hex(0x9FD8FF) * (rings * 0.45f * bevel);
            metal = metal + hex(0xFFD27A) * (seamGlint * 0.5f);
            image.at(x, y) = {metal.r, metal.g, metal.b, 1.0f};

            // Lightning: where a warped noise field crosses zero.
            const Vec3 at = cylinderPoint(s, t, 1.6f, 2.4f);
            const float bend = fbm({at.x * 2.0f, at.y * 2.0f, at.z * 2.0f}, 3, 64) * 0.35f;
            const float field = gradientNoise({at.x + bend, at.y - bend, at.z + bend}, 63);
            const float flicker = 0.55f + 0.45f * fbm({at.x * 3.0f, at.y * 3.0f, at.z * 3.0f}, 2, 65);
            veins.at(x, y) = smoothstep(0.06f, 0.0f, std::fabs(field)) * flicker;
        }
    // Energy: a wide warm glow and a white-hot core.
    addGlow(image, veins, 2.5f, hex(0xFF6A2A), 1.6f, true);
    addGlow(image, veins, 0.8f, hex(0xFFC060), 1.2f, true);
    addLight(image, veins, hex(0xFFF4E0), 0.8f);
    return image;
}

} // namespace artgen
