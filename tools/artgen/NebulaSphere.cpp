// 116: the sky inside the two great spheres. On screen one texel spans about
// twenty pixels, so the picture holds only forms that stay soft and large at
// that size: broad veils of dawn cloud (indigo, violet, rose, a little gold)
// and a few wide glowing knots, no point stars and no fine creases. Built from
// directions on the sphere, so it closes seamlessly in s and does not pinch at
// the poles. The second sphere adds itself at 60 % over the first, so the
// colours stay deep and leave headroom.
#include "Noise.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

    struct Knot {
        Vec3 direction;
        float width; // radians
        Rgb colour;
    };

    float dot(Vec3 a, Vec3 b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }

    Vec3 normalised(Vec3 v)
    {
        const float length = std::sqrt(dot(v, v));
        return {v.x / length, v.y / length, v.z / length};
    }

} // namespace

Image makeNebulaSphere(TextRenderer&)
{
    const int size = 256;
    Image image(size, size);
    const Knot knots[] = {
        {normalised({0.6f, -0.2f, -0.75f}), 0.35f, hex(0x9A3A58)},
        {normalised({-0.7f, 0.5f, 0.2f}), 0.28f, hex(0x5A2A90)},
        {normalised({0.1f, 0.9f, -0.3f}), 0.22f, hex(0x8A5030)},
        {normalised({-0.2f, -0.6f, 0.75f}), 0.30f, hex(0x3A2C88)},
        {normalised({0.8f, 0.5f, 0.3f}), 0.18f, hex(0x8A3070)},
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float s = (static_cast<float>(x) + 0.5f) / size;
            const float t = 1.0f - (static_cast<float>(y) + 0.5f) / size;
            const Vec3 p = sphereDirection(s, t);

            // A gentle warp keeps the veils flowing; three octaves keep them soft.
            const Vec3 warp{fbm({p.x * 0.9f, p.y * 0.9f, p.z * 0.9f}, 2, 11),
                            fbm({p.x * 0.9f + 5.2f, p.y * 0.9f, p.z * 0.9f}, 2, 12),
                            fbm({p.x * 0.9f, p.y * 0.9f - 3.1f, p.z * 0.9f}, 2, 13)};
            const Vec3 q{p.x * 1.2f + warp.x * 0.8f, p.y * 1.2f + warp.y * 0.8f, p.z * 1.2f + warp.z * 0.8f};
            const float density = fbm(q, 3, 21, 0.45f);
            const float cloud = smoothstep(-0.25f, 0.7f, density);
            const float bright = smoothstep(0.25f, 0.9f, density);

            const float hue = fbm({p.x * 0.7f, p.y * 0.7f, p.z * 0.7f}, 2, 31) * 0.5f + 0.5f;
            const Rgb veil =
                ramp({{0.15f, hex(0x1C1C60)}, {0.4f, hex(0x3E2278)}, {0.62f, hex(0x6A2468)}, {0.85f, hex(0x8A3448)}},
                     hue);
            const Rgb crest = ramp({{0.2f, hex(0x7A68C8)}, {0.5f, hex(0xC05A9A)}, {0.8f, hex(0xE09060)}}, hue);

            Rgb c = mix(hex(0x06061A), hex(0x0E0C2C), 0.5f + 0.5f * p.z);
            c = c + veil * (cloud * 0.9f);
            c = c + crest * (bright * 0.5f);
            for (const Knot& knot : knots) {
                const float angle = std::acos(std::clamp(dot(p, knot.direction), -1.0f, 1.0f));
                const float glow = std::exp(-(angle * angle) / (2.0f * knot.width * knot.width));
                c = c + knot.colour * (glow * (0.6f + 0.4f * cloud));
            }
            image.at(x, y) = {c.r, c.g, c.b, 1.0f};
        }
    return image;
}

} // namespace artgen
