#pragma once

#include <cstdint>

namespace artgen {

// Small fixed generator (SplitMix64) so every run draws the same numbers.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed)
    {
    }
    std::uint64_t next();
    // Uniform in [0, 1).
    float uniform();
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

std::uint32_t hash32(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0);
// Per-pixel value in [-0.5, 0.5) for dithering and grain.
float hashSigned(int x, int y, std::uint32_t seed);

struct Vec3 {
    float x, y, z;
};

// Gradient noise, roughly in [-1, 1].
float gradientNoise(Vec3 p, std::uint32_t seed);
// Sum of `octaves` noise layers, each twice the frequency and `gain` the weight; normalised to about [-1, 1].
float fbm(Vec3 p, int octaves, std::uint32_t seed, float gain = 0.5f);
// Sharp creases where the noise crosses zero: 1 on a crease, falling to 0.
float ridged(Vec3 p, int octaves, std::uint32_t seed, float gain = 0.5f);

// Direction on the unit sphere for texture (s, t) as a GLU quadric sphere wraps it:
// s runs around the longitude, t from the bottom pole (0) to the top pole (1).
Vec3 sphereDirection(float s, float t);
// A point on a cylinder of the given radius: s runs around, t along the axis scaled by length.
Vec3 cylinderPoint(float s, float t, float radius, float length);

} // namespace artgen
