/*
 * Deterministic randomness and noise for the generator: a 64-bit counter generator for draws, a
 * 32-bit mixing hash for per-lattice and per-pixel values, and 3D gradient noise built on that
 * hash. fbm and ridged stack gradientNoise octaves, each octave with its own seed derived from the
 * caller's. sphereDirection and cylinderPoint turn texture coordinates into 3D points, so noise
 * sampled through them closes seamlessly around s. The only state is each Rng's counter; every
 * other result depends only on its arguments.
 */
#include "Noise.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace artgen {

std::uint64_t Rng::next()
{
    // The stored state only ever advances by a fixed step; the scrambling works on a copy, so the
    // sequence depends only on the seed and the call count.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::uniform()
{
    // Keeps the top 24 bits, which a float holds exactly, and scales by 2^-24, so the result lies
    // in [0, 1) and never rounds up to 1.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

std::uint32_t hash32(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    std::uint32_t h = 0x811C9DC5u;
    // The four words are folded in order, so hash32(1, 2) and hash32(2, 1) differ; defaulted words
    // are 0 but still pass through the mixing.
    for (std::uint32_t v : {a, b, c, d}) {
        h ^= v;
        h *= 0x01000193u;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
    }
    h ^= h >> 16;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float hashSigned(int x, int y, std::uint32_t seed)
{
    // Top 24 bits scaled into [0, 1) and shifted by -0.5. Negative x or y become large unsigned
    // values, which still hash distinctly.
    return static_cast<float>(hash32(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) >> 8) *
               (1.0f / 16777216.0f) -
           0.5f;
}

namespace {

    float fade(float t)
    {
        // Quintic 6t^5 - 15t^4 + 10t^3: 0 at t=0 and 1 at t=1, with zero first and second
        // derivatives at both ends, so cell borders show no creases; t=0.5 gives 0.5.
        return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    }

    float gradientDot(int ix, int iy, int iz, float dx, float dy, float dz, std::uint32_t seed)
    {
        // Twelve cube-edge directions, as classic gradient noise uses.
        static const float directions[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                                {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                                {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};
        // The corner's integer coordinates and the seed pick one of the twelve directions, so a
        // corner always gets the same gradient for a given seed.
        const std::uint32_t h = hash32(static_cast<std::uint32_t>(ix), static_cast<std::uint32_t>(iy),
                                       static_cast<std::uint32_t>(iz), seed) %
                                12u;
        // Dot product of that gradient with the offset from the corner; it is 0 at the corner
        // itself, so the noise is 0 on every lattice point.
        return directions[h][0] * dx + directions[h][1] * dy + directions[h][2] * dz;
    }

    float lerp(float a, float b, float t)
    {
        return a + (b - a) * t;
    }

} // namespace

float gradientNoise(Vec3 p, std::uint32_t seed)
{
    // floor rather than truncation, so negative coordinates fall into the right cell: -0.3 gives
    // cell -1 and offset 0.7.
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    const float dx = p.x - fx, dy = p.y - fy, dz = p.z - fz;
    const float u = fade(dx), v = fade(dy), w = fade(dz);
    // Each corner's offset is measured from that corner, hence the -1 terms for the far corners.
    const float n000 = gradientDot(ix, iy, iz, dx, dy, dz, seed);
    const float n100 = gradientDot(ix + 1, iy, iz, dx - 1, dy, dz, seed);
    const float n010 = gradientDot(ix, iy + 1, iz, dx, dy - 1, dz, seed);
    const float n110 = gradientDot(ix + 1, iy + 1, iz, dx - 1, dy - 1, dz, seed);
    const float n001 = gradientDot(ix, iy, iz + 1, dx, dy, dz - 1, seed);
    const float n101 = gradientDot(ix + 1, iy, iz + 1, dx - 1, dy, dz - 1, seed);
    const float n011 = gradientDot(ix, iy + 1, iz + 1, dx, dy - 1, dz - 1, seed);
    const float n111 = gradientDot(ix + 1, iy + 1, iz + 1, dx - 1, dy - 1, dz - 1, seed);
    // Trilinear blend along x, then y, then z, using the faded weights.
    return lerp(lerp(lerp(n000, n100, u), lerp(n010, n110, u), v), lerp(lerp(n001, n101, u), lerp(n011, n111, u), v),
                w);
}

float fbm(Vec3 p, int octaves, std::uint32_t seed, float gain)
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, seed + i * 7919, so the layers draw different gradients.
        sum += weight * gradientNoise(p, seed + static_cast<std::uint32_t>(i) * 7919u);
        total += weight;
        // With gain 0.5 and three octaves the weights are 1, 0.5 and 0.25, summing to 1.75.
        weight *= gain;
        // Offset each octave so lattice points never line up.
        p = {p.x * 2.03f + 17.1f, p.y * 2.03f - 9.7f, p.z * 2.03f + 5.3f};
    }
    // Dividing by the weight total keeps the amplitude independent of octave count and gain. At
    // least one octave is required, because with none total stays 0.
    return sum / total * 1.4f;
}

float ridged(Vec3 p, int octaves, std::uint32_t seed, float gain)
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // 1 - |n| peaks at 1 where the noise crosses zero; squaring narrows those peaks into
        // creases.
        const float n = 1.0f - std::fabs(gradientNoise(p, seed + static_cast<std::uint32_t>(i) * 104729u));
        sum += weight * n * n;
        total += weight;
        weight *= gain;
        p = {p.x * 2.11f - 3.3f, p.y * 2.11f + 8.9f, p.z * 2.11f + 1.7f};
    }
    // No stretch factor here, so the result stays in [0, 1] as long as |noise| does not exceed 1.
    return sum / total;
}

Vec3 sphereDirection(float s, float t)
{
    // s from 0 to 1 is one full turn, so s=0 and s=1 give the same direction and the texture has
    // no seam.
    const float longitude = 2.0f * std::numbers::pi_v<float> * s;
    // t=0 gives latitude -pi/2 (z = -1, the bottom pole), t=0.5 the equator and t=1 the top pole.
    const float latitude = std::numbers::pi_v<float> * (t - 0.5f);
    const float c = std::cos(latitude);
    return {c * std::cos(longitude), c * std::sin(longitude), std::sin(latitude)};
}

Vec3 cylinderPoint(float s, float t, float radius, float length)
{
    const float angle = 2.0f * std::numbers::pi_v<float> * s;
    // Only s wraps here; t maps linearly along the axis.
    return {radius * std::cos(angle), radius * std::sin(angle), t * length};
}

} // namespace artgen
