#pragma once
// Fourth-order Butterworth low- and high-pass, as two second-order sections (bilinear transform).
// Used to measure: the splits are steep enough to tell a band's energy from its neighbours'.

#include <cmath>
#include <numbers>

namespace songgen {

class ButterworthFilter {
public:
    enum class Kind { Lowpass, Highpass };

    ButterworthFilter(Kind kind, double hz, double rate)
        : first(kind, hz, 0.54119610, rate)
        , second(kind, hz, 1.30656296, rate)
    {
    }

    double process(double x) { return second.process(first.process(x)); }

private:
    class Section {
    public:
        Section(Kind kind, double hz, double q, double rate)
        {
            const double w = 2.0 * std::numbers::pi * hz / rate;
            const double alpha = std::sin(w) / (2.0 * q);
            const double a0 = 1.0 + alpha;
            const double c = std::cos(w);
            if (kind == Kind::Lowpass) {
                b0 = (1.0 - c) / 2.0 / a0;
                b1 = (1.0 - c) / a0;
            } else {
                b0 = (1.0 + c) / 2.0 / a0;
                b1 = -(1.0 + c) / a0;
            }
            b2 = b0;
            a1 = -2.0 * c / a0;
            a2 = (1.0 - alpha) / a0;
        }
        double process(double x)
        {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }

    private:
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        double z1 = 0.0, z2 = 0.0;
    };

    Section first;
    Section second;
};

} // namespace songgen
