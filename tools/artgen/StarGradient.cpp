// 141: the wire sphere's colours, and the star's. The light lets through at
// most about 0.4 of a texel, and from 65 s nothing clears the screen, so every
// wire the sphere ever drew stays in the sky behind what follows. The picture
// is therefore at full strength and fully saturated, in dawn colours only:
// indigo, violet, rose and a touch of gold, wound around the longitude and bent by noise,
// never green and never pale, so the smear settles into a dawn sky. The poles,
// where the wires crowd together and where the star takes its single texture
// coordinate, are a deep rose rather than white: under that dim lamp gold
// would turn brown, rose stays rose.
#include "Noise.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Image makeStarGradient(TextRenderer&)
{
    const int size = 256;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / size;
            const float t = 1.0f - (static_cast<float>(y) + 0.5f) / size;
            const Vec3 p = sphereDirection(s, t);
            const float swirl = fbm({p.x * 1.4f, p.y * 1.4f, p.z * 1.4f}, 4, 81);
            // Twice round the colour wheel of the dawn per turn of longitude; closes seamlessly in s.
            const float phase = 2.0f * s + 0.5f * p.z + 0.35f * swirl;
            const float wave = 0.5f + 0.5f * std::sin(phase * 2.0f * 3.14159265f);
            Rgb c = ramp({{0.0f, hex(0x3A30FF)}, {0.3f, hex(0x8030FF)}, {0.6f, hex(0xE030C0)}, {0.85f, hex(0xFF3878)},
                          {1.0f, hex(0xFF9040)}},
                         wave);
            // Shimmer so neighbouring wires differ a little in brightness.
            const float shimmer = fbm({p.x * 5.0f, p.y * 5.0f, p.z * 5.0f}, 3, 82);
            c = c * (0.9f + 0.1f * shimmer);
            const float polar = smoothstep(0.86f, 0.975f, std::fabs(p.z));
            c = mix(c, hex(0xFF3C8C), polar);
            // Never green-led: green stays below the stronger of red and blue.
            c.g = std::min(c.g, 0.8f * std::max(c.r, c.b));
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    return image;
}

} // namespace artgen
