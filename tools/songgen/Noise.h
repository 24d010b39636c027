#pragma once
// Seeded noise source: the same seed gives the same sequence on every run, so the module's bytes repeat.

#include <cstdint>

namespace songgen {

class Noise {
public:
    explicit Noise(std::uint64_t seed)
        : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    {
    }

    std::uint64_t next()
    { // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state;
};

} // namespace songgen
