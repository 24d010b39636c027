#pragma once
// Band-limited waveforms (polyBLEP-corrected saw and pulse) driven by a phase in cycles, all centred on zero.

#include <cmath>
#include <numbers>

namespace songgen {

enum class Wave { Sine, Saw, Square, Triangle };

// Correction around a discontinuity; t is the phase in [0, 1), dt the phase step per sample.
inline double polyBlep(double t, double dt)
{
    if (dt <= 0.0)
        return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One sample of `wave` at `phase` (cycles, any value), with `dt` cycles per sample.
inline double waveSample(Wave wave, double phase, double dt, double pulseWidth)
{
    double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * p);
    case Wave::Saw:
        return (2.0 * p - 1.0) - polyBlep(p, dt);
    case Wave::Square: {
        double q = p + (1.0 - pulseWidth);
        q -= std::floor(q);
        double v = p < pulseWidth ? 1.0 : -1.0;
        v += polyBlep(p, dt);
        v -= polyBlep(q, dt);
        return v - (2.0 * pulseWidth - 1.0); // centred: a pulse of width w averages 2w - 1
    }
    case Wave::Triangle:
        return 1.0 - 4.0 * std::abs(p - 0.5);
    }
    return 0.0;
}

} // namespace songgen
