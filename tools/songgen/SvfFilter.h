/*
 * Filters one sample per call with a trapezoidal state-variable filter, recomputing its
 * coefficients each call; the two integrator states persist between calls, so each signal path
 * needs its own instance.
 */
#pragma once
// Trapezoidal state-variable filter: stays stable while its cutoff moves every sample.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace songgen {

enum class FilterMode { Lowpass, Highpass, Bandpass };

class SvfFilter {
public:
    // resonance 0 (no peak) .. 0.95 (sharp peak)
    double process(double x, double cutoffHz, double resonance, double sampleRate, FilterMode mode)
    {
        // Cutoff is kept below 0.45 of the sample rate, which keeps tan away from its pole at half
        // the rate.
        const double fc = std::clamp(cutoffHz, 5.0, sampleRate * 0.45);
        const double g = std::tan(std::numbers::pi * fc / sampleRate);
        // Damping k runs from 2 at resonance 0 down to 0.1 at resonance 0.95.
        const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (mode) {
        case FilterMode::Lowpass:
            return v2;
        case FilterMode::Highpass:
            return x - k * v1 - v2;
        case FilterMode::Bandpass:
            return v1;
        }
        return v2;
    }

private:
    double ic1 = 0.0;
    double ic2 = 0.0;
};

} // namespace songgen
