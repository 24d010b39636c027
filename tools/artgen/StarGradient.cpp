// 141: the wire sphere's colours, and the star's. The wire shows only thin
// lines of this picture, so it is bright and changes hue all round: a rainbow
// wound around the longitude and bent by noise. The star takes a single
// texture coordinate at the sphere's top edge, so both polar caps melt into a
// warm white-gold that lights it well even under a weak lamp.
#include "Noise.h"
#include "Pictures.h"

#include <cmath>
#include <numbers>

namespace artgen {

Image makeStarGradient(TextRenderer&)
{
    const int size = 256;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / size;
            const float t = 1.0f - (static_cast<float>(y) + 0.5f) / size;
            const Vec3 p = sphereDirection(s, t);
            const float swirl = fbm({p.x * 1.4f, p.y * 1.4f, p.z * 1.4f}, 4, 81);
            const float phase = s + 0.35f * p.z + 0.18f * swirl;
            // Cosine palette: hue cycles once per turn around the sphere, so s closes seamlessly.
            Rgb c{0.62f + 0.38f * std::cos(twoPi * (phase + 0.00f)), 0.52f + 0.42f * std::cos(twoPi * (phase + 0.30f)),
                  0.62f + 0.38f * std::cos(twoPi * (phase + 0.62f))};
            // Shimmer so neighbouring wires differ a little in brightness.
            const float shimmer = fbm({p.x * 5.0f, p.y * 5.0f, p.z * 5.0f}, 3, 82);
            c = c * (0.85f + 0.25f * shimmer);
            const float polar = smoothstep(0.86f, 0.975f, std::fabs(p.z));
            c = mix(c, hex(0xFFF2C8), polar);
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    return image;
}

} // namespace artgen
