#pragma once
// Envelope shapes that reach their target in a set time and then hold it exactly. A looped sample
// needs that: after the hold time every envelope is constant, so the loop can be a clean period.

#include <cmath>

namespace songgen {

// 0 at x = 0 rising to exactly 1 at x >= 1, fast at first like an exponential approach.
inline double approach(double x, double curve = 5.0)
{
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    return (1.0 - std::exp(-curve * x)) / (1.0 - std::exp(-curve));
}

// 1 at t = 0 falling to exactly 0 at `time` (seconds); time 0 means "never decays".
inline double decayLevel(double t, double time, double curve = 5.0)
{
    if (time <= 0.0)
        return 1.0;
    return 1.0 - approach(t / time, curve);
}

struct AmpEnvelope {
    double attack = 0.0;  // seconds, linear rise
    double decay = 0.0;   // seconds from the peak to the sustain level
    double sustain = 1.0; // level held after the decay
    double curve = 5.0;   // higher falls faster at first

    double at(double t) const
    {
        if (t < attack)
            return t / attack;
        const double d = t - attack;
        if (decay <= 0.0)
            return sustain;
        return sustain + (1.0 - sustain) * (1.0 - approach(d / decay, curve));
    }
    double settledAfter() const { return attack + decay; }
};

} // namespace songgen
