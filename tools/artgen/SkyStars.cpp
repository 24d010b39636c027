/*
 * Adds stars as light to an equirectangular sphere texture, with longitude across the columns and
 * latitude up the rows, north at row 0. Each star gets a uniformly random direction and a
 * brightness, size and tint drawn from the same generator. It is then splatted as a Gaussian
 * measured in angles on the sphere: horizontal distances shrink by the cosine of latitude, so
 * stars near a pole stretch over more columns. Tap weights are normalised by their sum, so light
 * stays steady wherever the centre lands.
 */
#include "SkyStars.h"

#include "Noise.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace artgen {

void addSphereStars(Image& image, int count, std::uint64_t seed, float brightness)
{
    const float pi = std::numbers::pi_v<float>;
    const int w = image.width(), h = image.height();
    const float texelT = pi / static_cast<float>(h);  // radians per texel along t
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // A uniform z with asin spreads stars evenly by area. A uniform latitude would crowd them
        // at the poles.
        const float z = rng.range(-1.0f, 1.0f);
        const float longitude = rng.range(0.0f, 2.0f * pi);
        const float latitude = std::asin(z);
        // Few bright stars, many faint ones.
        const float u = rng.uniform();
        // Raising u to the fourth power keeps most stars faint. For u = 0.5, strength = brightness
        // × (0.15 + 0.85 × 0.0625) ≈ 0.20 × brightness.
        const float strength = brightness * (0.15f + 0.85f * u * u * u * u);
        const float hueRoll = rng.uniform();
        // Tints split as 20 % warm, 25 % blue and 55 % white.
        const Rgb tint = hueRoll < 0.2f ? Rgb{1.0f, 0.82f, 0.65f} : (hueRoll < 0.45f ? Rgb{0.7f, 0.82f, 1.0f} : Rgb{1, 1, 1});
        const float sigma = texelT * (0.55f + 0.9f * u * u * u);

        const float cx = longitude / (2.0f * pi) * static_cast<float>(w);
        const float cy = (1.0f - (latitude / pi + 0.5f)) * static_cast<float>(h);
        // The clamp keeps the column step, and so reachX, finite at the poles. reachX is also
        // capped at half the width.
        const float cosLat = std::max(0.05f, std::cos(latitude));
        const int reachY = static_cast<int>(std::ceil(3.0f * sigma / texelT)) + 1;
        const float texelS = 2.0f * pi / static_cast<float>(w) * cosLat;
        const int reachX = std::min(w / 2, static_cast<int>(std::ceil(3.0f * sigma / texelS)) + 1);

        struct Tap {
            int x, y;
            float weight;
        };
        std::vector<Tap> taps;
        float total = 0.0f;
        for (int dy = -reachY; dy <= reachY; ++dy) {
            const int y = static_cast<int>(std::floor(cy)) + dy;
            if (y < 0 || y >= h)
                continue;
            const float texLat = (1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f) * pi;
            for (int dx = -reachX; dx <= reachX; ++dx) {
                const int xi = static_cast<int>(std::floor(cx)) + dx;
                const float texLon = (static_cast<float>(xi) + 0.5f) / static_cast<float>(w) * 2.0f * pi;
                const float a = (texLon - longitude) * std::cos(0.5f * (texLat + latitude));
                const float b = texLat - latitude;
                const float weight = std::exp(-(a * a + b * b) / (2.0f * sigma * sigma));
                if (weight < 1e-4f)
                    continue;
                // Wraps columns at both edges; xi = −1 maps to w − 1.
                taps.push_back({((xi % w) + w) % w, y, weight});
                total += weight;
            }
        }
        // Skips a star whose taps were all dropped.
        if (total <= 0.0f)
            continue;
        // Peak stays near `strength` for a star centred on a texel.
        const float norm = strength * (2.0f * pi * sigma * sigma) / (texelT * texelT * 2.0f) / total;
        for (const Tap& tap : taps)
            image.addLight(tap.x, tap.y, tint, tap.weight * std::min(norm, strength * 3.0f));
    }
}

} // namespace artgen
