// 116: the sky inside the two great spheres. Built from directions on the
// sphere, so it closes seamlessly in s and does not pinch at the poles. The
// second sphere adds itself at 60 % over the first, so the sky stays dim and
// lets the aurora carry the colour.
#include "Noise.h"
#include "Pictures.h"
#include "SkyStars.h"

#include <cmath>

namespace artgen {

Image makeNebulaSphere(TextRenderer&)
{
    const int size = 256;
    Image image(size, size);
    const Vec3 bandAxis{0.35f, -0.55f, 0.76f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / size;
            const float t = 1.0f - (static_cast<float>(y) + 0.5f) / size;
            const Vec3 p = sphereDirection(s, t);

            // Domain warp gives the clouds their swirling, torn edges.
            const Vec3 warp{fbm({p.x * 1.3f, p.y * 1.3f, p.z * 1.3f}, 4, 11),
                            fbm({p.x * 1.3f + 5.2f, p.y * 1.3f, p.z * 1.3f}, 4, 12),
                            fbm({p.x * 1.3f, p.y * 1.3f - 3.1f, p.z * 1.3f}, 4, 13)};
            const Vec3 q{p.x * 1.7f + warp.x * 0.7f, p.y * 1.7f + warp.y * 0.7f, p.z * 1.7f + warp.z * 0.7f};

            const float density = fbm({q.x * 1.6f, q.y * 1.6f, q.z * 1.6f}, 6, 21);
            const float cloud = smoothstep(-0.15f, 0.85f, density);
            const float hue = fbm({p.x * 0.8f, p.y * 0.8f, p.z * 0.8f}, 3, 31) * 0.5f + 0.5f;
            const Rgb cloudColour = ramp({{0.20f, hex(0x0E5A70)}, {0.42f, hex(0x3A2E90)}, {0.60f, hex(0x7A2488)},
                                          {0.80f, hex(0xA83A5A)}},
                                         hue);

            // Aurora curtains: thin creases of the warped noise, lit where clouds are.
            const float crease = ridged({q.x * 2.2f, q.y * 2.2f, q.z * 2.2f}, 3, 41);
            const float curtain = std::pow(crease, 5.0f) * smoothstep(-0.4f, 0.6f, density);
            const Rgb curtainColour = mix(hex(0x40F0B0), hex(0x70B8FF), smoothstep(0.3f, 0.7f, hue));

            // A faint band of dust across the sky, like a galaxy seen edge-on.
            const float along = p.x * bandAxis.x + p.y * bandAxis.y + p.z * bandAxis.z;
            const float band = std::exp(-along * along / 0.05f) * (0.6f + 0.4f * fbm({p.x * 4, p.y * 4, p.z * 4}, 4, 51));

            Rgb c = hex(0x03040C);
            c = c + hex(0x10122A) * band;
            c = c + cloudColour * (cloud * 0.8f);
            c = c + curtainColour * (curtain * 0.7f);
            // A warm glow low on one side: the dawn that the show is heading for.
            const float dawnSide = std::max(0.0f, 0.6f * p.x - 0.8f * p.z);
            c = c + hex(0x5A1E28) * (dawnSide * dawnSide * 0.5f);
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    addSphereStars(image, 380, 0xC0FFEE, 0.65f);
    return image;
}

} // namespace artgen
