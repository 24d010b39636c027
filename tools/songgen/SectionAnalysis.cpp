/*
 * Measures an interleaved stereo float mix one section at a time: RMS, peak, DC offset, share of
 * energy below 40 Hz, L/R correlation, largest level dip and per-band levels; it also gives a
 * sliding-window level curve. Prefix sums of per-frame power (PowerSums) are built once over the
 * whole audio, for the full signal and for each band. Every section mean or window mean is then
 * one subtraction. The filters also run over the whole audio before it is cut into sections, so no
 * section begins while a filter is still settling.
 */
#include "SectionAnalysis.h"

#include "ButterworthFilter.h"
#include "LevelMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace songgen {

namespace {

    // Running sums of the per-frame power, so that any window's mean costs two look-ups.
    class PowerSums {
    public:
        // sums has frames + 1 entries and sums[0] = 0, so sums[f] is the total power of the frames
        // before f. A frame's power is the mean of L² and R². An odd trailing sample is dropped by
        // the integer division.
        PowerSums(const std::vector<float>& stereo)
            : sums(stereo.size() / 2 + 1, 0.0)
        {
            for (std::size_t f = 0; f + 1 < sums.size(); ++f) {
                const double l = stereo[2 * f];
                const double r = stereo[2 * f + 1];
                sums[f + 1] = sums[f] + 0.5 * (l * l + r * r);
            }
        }
        std::size_t frames() const { return sums.size() - 1; }
        // Mean power of frames [a, b), clamped to the audio.
        double mean(std::ptrdiff_t a, std::ptrdiff_t b) const
        {
            // Clamping lets context windows reach past either end. For example, mean(-100, 50)
            // averages frames 0..49 only.
            const auto n = static_cast<std::ptrdiff_t>(frames());
            a = std::clamp<std::ptrdiff_t>(a, 0, n);
            b = std::clamp<std::ptrdiff_t>(b, 0, n);
            if (b <= a)
                return 0.0;
            return (sums[static_cast<std::size_t>(b)] - sums[static_cast<std::size_t>(a)]) / static_cast<double>(b - a);
        }

    private:
        std::vector<double> sums;
    };

    double powerDb(double power)
    {
        // -200 dB stands for zero power, the same floor the SectionFigures defaults use.
        return power > 0.0 ? 10.0 * std::log10(power) : -200.0;
    }

    // The part of each channel below `hz`, run over the whole audio so that no section starts with the
    // filter's settling.
    std::vector<float> lowBand(const std::vector<float>& stereo, int rate, double hz)
    {
        std::vector<float> out(stereo.size());
        // Each channel gets its own filter, so the state of one channel never leaks into the other
        // through the interleaving.
        for (int c = 0; c < 2; ++c) {
            ButterworthFilter low(ButterworthFilter::Kind::Lowpass, hz, rate);
            for (std::size_t f = 0; f < stereo.size() / 2; ++f)
                out[2 * f + c] = static_cast<float>(low.process(stereo[2 * f + c]));
        }
        return out;
    }

    // Running sums of the per-frame power of the band between `lowHz` and `highHz` (0 = no edge there).
    PowerSums bandPower(const std::vector<float>& stereo, int rate, double lowHz, double highHz)
    {
        std::vector<float> band(stereo);
        for (int c = 0; c < 2; ++c) {
            // When an edge is absent its filter is still built, at a harmless 1 Hz, but process is
            // never called on it. The lowest band is only lowpassed and the top band only
            // highpassed.
            ButterworthFilter below(ButterworthFilter::Kind::Lowpass, highHz > 0.0 ? highHz : 1.0, rate);
            ButterworthFilter above(ButterworthFilter::Kind::Highpass, lowHz > 0.0 ? lowHz : 1.0, rate);
            for (std::size_t f = 0; f < band.size() / 2; ++f) {
                double v = band[2 * f + c];
                if (highHz > 0.0)
                    v = below.process(v);
                if (lowHz > 0.0)
                    v = above.process(v);
                band[2 * f + c] = static_cast<float>(v);
            }
        }
        return PowerSums(band);
    }

    double largestDip(const PowerSums& power, int rate, std::size_t a, std::size_t b, double& at)
    {
        // At 48 kHz this gives windows of 4800 frames, context of 19200 and steps of 480. Only
        // windows that lie wholly inside [a, b) are scanned, but their context may reach into the
        // neighbouring sections. `at` is written only when a positive dip beats the best so far.
        const auto window = static_cast<std::ptrdiff_t>(std::lround(kDipWindowSeconds * rate));
        const auto context = static_cast<std::ptrdiff_t>(std::lround(kDipContextSeconds * rate));
        const auto step = static_cast<std::ptrdiff_t>(std::lround(kDipStepSeconds * rate));
        double worst = 0.0;
        for (auto w = static_cast<std::ptrdiff_t>(a); w + window <= static_cast<std::ptrdiff_t>(b); w += step) {
            // The quieter side sets the reference level. A fade-out or an entry after silence
            // therefore has one side under the floor and is skipped.
            const double around = std::min(power.mean(w - context, w), power.mean(w + window, w + window + context));
            if (powerDb(around) < kDipFloorDb)
                continue;
            const double dip = powerDb(around) - powerDb(power.mean(w, w + window));
            if (dip > worst) {
                worst = dip;
                at = static_cast<double>(w) / rate;
            }
        }
        return worst;
    }

} // namespace

std::vector<SectionFigures> analyseSections(const std::vector<float>& stereo, int sampleRate,
                                            const std::vector<double>& bounds)
{
    const PowerSums power(stereo);
    // This 40 Hz low band feeds lowShare.
    const std::vector<float> low = lowBand(stereo, sampleRate, 40.0);
    std::vector<PowerSums> bands;
    // Band k runs from edge k-1 to edge k. For example, k = 2 is 600–3000 Hz, k = 0 has no low
    // edge and k = 4 has no high edge.
    for (std::size_t k = 0; k < kBandCount; ++k)
        bands.push_back(bandPower(stereo, sampleRate, k > 0 ? kBandEdgesHz[k - 1] : 0.0,
                                  k < kBandEdgesHz.size() ? kBandEdgesHz[k] : 0.0));
    const double length = static_cast<double>(power.frames()) / sampleRate;
    std::vector<SectionFigures> out;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        SectionFigures s;
        s.from = bounds[i];
        // The last section ends at the audio's length.
        s.to = i + 1 < bounds.size() ? bounds[i + 1] : length;
        // Times are clamped to the audio and then truncated to frames. For example, 1.5 s at 44100
        // Hz gives frame 66150.
        const auto a = static_cast<std::size_t>(std::clamp(s.from, 0.0, length) * sampleRate);
        const auto b = static_cast<std::size_t>(std::clamp(s.to, 0.0, length) * sampleRate);
        double sumL = 0.0, sumR = 0.0, ll = 0.0, rr = 0.0, lr = 0.0, lowEnergy = 0.0, peak = 0.0;
        for (std::size_t f = a; f < b; ++f) {
            const double l = stereo[2 * f];
            const double r = stereo[2 * f + 1];
            sumL += l;
            sumR += r;
            ll += l * l;
            rr += r * r;
            lr += l * r;
            lowEnergy +=
                static_cast<double>(low[2 * f]) * low[2 * f] + static_cast<double>(low[2 * f + 1]) * low[2 * f + 1];
            peak = std::max({peak, std::abs(l), std::abs(r)});
        }
        // An empty or reversed section (b <= a) keeps every default figure.
        const double n = b > a ? static_cast<double>(b - a) : 0.0;
        if (n > 0.0) {
            s.rmsDb = powerDb((ll + rr) / (2.0 * n));
            s.peakDb = toDb(peak);
            const double meanL = sumL / n;
            const double meanR = sumR / n;
            // The mean with the larger magnitude is kept, sign included. For example, L = -0.02
            // and R = 0.01 give -0.02.
            s.dcOffset = std::abs(meanL) >= std::abs(meanR) ? meanL : meanR;
            // Both sums cover both channels, so the ratio compares like with like.
            s.lowShare = ll + rr > 0.0 ? lowEnergy / (ll + rr) : 0.0;
            // If either channel is fully silent, the correlation is undefined and is reported as
            // NaN.
            s.correlation = ll > 0.0 && rr > 0.0 ? lr / std::sqrt(ll * rr) : std::numeric_limits<double>::quiet_NaN();
            // dipAt stays at its default of 0 when no window shows a positive dip.
            s.dipDb = largestDip(power, sampleRate, a, b, s.dipAt);
            for (std::size_t k = 0; k < kBandCount; ++k)
                s.bandDb[k] = powerDb(bands[k].mean(static_cast<std::ptrdiff_t>(a), static_cast<std::ptrdiff_t>(b)));
        }
        out.push_back(s);
    }
    return out;
}

// The step is at least one frame. Only windows that fit wholly inside the audio are measured, so
// audio shorter than one window gives an empty result.
std::vector<double> windowLevelsDb(const std::vector<float>& stereo, int sampleRate, double windowSeconds,
                                   double stepSeconds)
{
    const PowerSums power(stereo);
    const auto window = static_cast<std::ptrdiff_t>(std::lround(windowSeconds * sampleRate));
    const auto step = std::max<std::ptrdiff_t>(1, std::lround(stepSeconds * sampleRate));
    std::vector<double> out;
    for (std::ptrdiff_t w = 0; w + window <= static_cast<std::ptrdiff_t>(power.frames()); w += step)
        out.push_back(powerDb(power.mean(w, w + window)));
    return out;
}

} // namespace songgen
