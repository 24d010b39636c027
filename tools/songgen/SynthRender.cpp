/*
 * Turns a SynthRecipe into 16-bit PCM. renderRecipe checks the sample rate, picks the base
 * frequency and, for looped recipes, a LoopGrid period, then pulls one frame per call from
 * Renderer::next. Each frame sums the oscillator voices, noise and metal partials, then runs
 * through the filter stages, amp envelope, drive and final high-pass. A frame counter drives every
 * envelope. Renderer holds references to the recipe and grid and pointers into the recipe's layer
 * vectors, so these must outlive it unchanged.
 */
#include "SynthRender.h"

#include "Noise.h"
#include "NoteName.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace songgen {

namespace {

    // Pitch used when pitchNote is 0, so untuned recipes render at C-4's frequency.
    constexpr int kC4 = 49;
    // SvfFilter's damping is 2 - 2 * resonance; sqrt(2) gives the flat Butterworth response.
    constexpr double kButterworthResonance = 1.0 - std::numbers::sqrt2 / 2.0;
    constexpr double kMetalRatios[6] = {1.0, 1.4827, 1.8003, 2.5463, 2.6303, 3.8967};

    // In a looped sample every frequency is rounded to a whole number of cycles per loop, so that the
    // loop's last sample runs straight into its first.
    struct LoopGrid {
        bool looped = false;
        double sampleRate = 44100.0;
        std::size_t period = 0;
        // Rounds to whole cycles per period: with period 44100 at 44100 Hz, 440.3 Hz gives
        // round(440.3) = 440 cycles, so 440 Hz; at least one cycle is kept, so very low
        // frequencies never become 0.
        double quantise(double hz) const
        {
            if (!looped)
                return hz;
            const double cycles = std::max(1.0, std::round(hz * static_cast<double>(period) / sampleRate));
            return cycles * sampleRate / static_cast<double>(period);
        }
    };

    struct Voice {
        const OscillatorLayer* layer = nullptr;
        double hz = 0.0;
        double modHz = 0.0;
        double phase = 0.0;
        double modPhase = 0.0;
        double gain = 0.0;
    };

    struct NoiseVoice {
        const NoiseLayer* layer = nullptr;
        SvfFilter lowpass;
        SvfFilter highpass;
    };

    struct FilterVoice {
        const FilterStage* stage = nullptr;
        SvfFilter first;
        SvfFilter second;
    };

    class Renderer {
    public:
        Renderer(const SynthRecipe& r, const LoopGrid& grid, double baseHz)
            : recipe(r)
            , grid(grid)
            , noise(r.seed)
        {
            for (const auto& layer : r.oscillators) {
                const int n = std::max(1, layer.voices);
                for (int v = 0; v < n; ++v) {
                    Voice voice;
                    voice.layer = &layer;
                    // Copies are spread evenly from -spreadCents to +spreadCents: three voices
                    // with spread 10 get -10, 0 and +10 cents.
                    const double cents = n > 1 ? layer.spreadCents * (2.0 * v / (n - 1) - 1.0) : 0.0;
                    const double nominal =
                        layer.fixedHz > 0.0 ? layer.fixedHz : baseHz * std::pow(2.0, layer.semitones / 12.0);
                    voice.hz = grid.quantise(nominal * std::pow(2.0, cents / 1200.0));
                    voice.modHz = layer.fmRatio > 0.0 ? grid.quantise(voice.hz * layer.fmRatio) : 0.0;
                    // A single voice starts at phase 0; multiple copies get random start phases
                    // from the seeded noise stream.
                    voice.phase = n > 1 ? noise.unit() : 0.0;
                    // Dividing by sqrt(n) gives four voices 0.5 of the layer level each.
                    voice.gain = layer.level / std::sqrt(static_cast<double>(n));
                    voices.push_back(voice);
                }
            }
            for (const auto& layer : r.noises)
                noiseVoices.push_back(NoiseVoice{&layer, {}, {}});
            for (const auto& m : r.metals)
                for (double ratio : kMetalRatios)
                    metalHz.push_back(grid.quantise(m.baseHz * ratio));
            metalPhase.assign(metalHz.size(), 0.0);
            for (const auto& stage : r.filters)
                filters.push_back(FilterVoice{&stage, {}, {}});
            // Looped samples read noise from a table one period long, so the noise repeats exactly
            // at the loop point; it is filled after the voice phases from the same seeded stream.
            if (grid.looped) {
                noiseTable.resize(grid.period);
                for (auto& v : noiseTable)
                    v = noise.bipolar();
            }
        }

        double next()
        {
            const double t = static_cast<double>(frame) / recipe.sampleRate;
            // Factor applied to every oscillator and modulator rate: a 12-semitone sweep at decay
            // level 1 doubles them, and level 0 gives 1.
            const double sweep =
                std::pow(2.0, recipe.pitchSweep.semitones * decayLevel(t, recipe.pitchSweep.time) / 12.0);
            double sum = 0.0;

            for (auto& v : voices) {
                const OscillatorLayer& L = *v.layer;
                const double dt = v.hz * sweep / recipe.sampleRate;
                double p = v.phase;
                if (v.modHz > 0.0) {
                    const double index = L.fmIndex * decayLevel(t, L.fmIndexDecay);
                    // Phase is in cycles while the index is in radians, hence the division by 2π.
                    p += index * std::sin(2.0 * std::numbers::pi * v.modPhase) / (2.0 * std::numbers::pi);
                    v.modPhase += v.modHz * sweep / recipe.sampleRate;
                    v.modPhase -= std::floor(v.modPhase);
                }
                sum += v.gain * decayLevel(t, L.decay) * waveSample(L.wave, p, dt, L.pulseWidth);
                v.phase += dt;
                v.phase -= std::floor(v.phase);
            }

            for (auto& nv : noiseVoices) {
                const NoiseLayer& L = *nv.layer;
                // In a loop frame % period replays the same table entry once per period.
                double x = grid.looped ? noiseTable[frame % grid.period] : noise.bipolar();
                if (L.lowpassHz > 0.0)
                    x = nv.lowpass.process(x, L.lowpassHz, 0.0, recipe.sampleRate, FilterMode::Lowpass);
                if (L.highpassHz > 0.0)
                    x = nv.highpass.process(x, L.highpassHz, 0.0, recipe.sampleRate, FilterMode::Highpass);
                sum += L.level * decayLevel(t, L.decay) * x;
            }

            for (std::size_t m = 0; m < recipe.metals.size(); ++m) {
                double metal = 0.0;
                for (std::size_t k = 0; k < 6; ++k) {
                    const std::size_t i = m * 6 + k;
                    const double dt = metalHz[i] / recipe.sampleRate;
                    metal += waveSample(Wave::Square, metalPhase[i], dt, 0.5);
                    metalPhase[i] += dt;
                    metalPhase[i] -= std::floor(metalPhase[i]);
                }
                // The six square partials are averaged before the layer level and decay apply.
                sum += recipe.metals[m].level * decayLevel(t, recipe.metals[m].decay) * metal / 6.0;
            }

            for (auto& f : filters) {
                const FilterStage& S = *f.stage;
                // The cutoff starts envOctaves higher: 2 octaves at decay level 1 gives four times
                // cutoffHz.
                const double cutoff = S.cutoffHz * std::pow(2.0, S.envOctaves * decayLevel(t, S.envTime));
                sum = f.first.process(sum, cutoff, S.resonance, recipe.sampleRate, S.mode);
                // Four poles run the same cutoff through a second filter in series.
                if (S.poles >= 4)
                    sum = f.second.process(sum, cutoff, S.resonance, recipe.sampleRate, S.mode);
            }

            sum *= recipe.amp.at(t);
            // Dividing by tanh(drive) keeps full scale at full scale: drive 2 maps 0.5 to
            // tanh(1)/tanh(2), about 0.79.
            if (recipe.drive > 0.0)
                sum = std::tanh(recipe.drive * sum) / std::tanh(recipe.drive);
            // Butterworth (Q 0.707) after the saturation, which can itself shift the waveform off centre.
            if (recipe.highpassHz > 0.0)
                sum = dcBlock.process(sum, recipe.highpassHz, kButterworthResonance, recipe.sampleRate,
                                      FilterMode::Highpass);
            // Incremented after use, so the first frame is at t = 0.
            ++frame;
            return sum;
        }

    private:
        const SynthRecipe& recipe;
        const LoopGrid& grid;
        Noise noise;
        std::vector<Voice> voices;
        std::vector<NoiseVoice> noiseVoices;
        std::vector<double> metalHz;
        std::vector<double> metalPhase;
        std::vector<FilterVoice> filters;
        std::vector<double> noiseTable;
        SvfFilter dcBlock;
        std::size_t frame = 0;
    };

} // namespace

RenderedSample renderRecipe(const SynthRecipe& r)
{
    if (r.sampleRate < 4000.0 || r.sampleRate > 96000.0)
        throw std::runtime_error("sample rate out of range");
    // nominalHz comes from the pitch note, or C-4 for untuned recipes, passed through
    // gridContentHz.
    const double nominalHz = gridContentHz(r.sampleRate, noteFrequency(r.pitchNote > 0 ? r.pitchNote : kC4));

    LoopGrid grid;
    grid.sampleRate = r.sampleRate;
    grid.looped = r.loopSeconds > 0.0;
    double baseHz = nominalHz;
    if (grid.looped) {
        // With nominalHz 440, loopSeconds 0.1 and 44100 Hz: 44 cycles, period lround(44 * 44100 /
        // 440) = 4410 frames, and baseHz quantises back to 440.
        const double cycles = std::max(1.0, std::round(nominalHz * r.loopSeconds));
        grid.period = static_cast<std::size_t>(std::lround(cycles * r.sampleRate / nominalHz));
        baseHz = grid.quantise(nominalHz);
    }

    Renderer renderer(r, grid, baseHz);
    std::vector<double> out;
    std::size_t loopStart = 0;
    if (grid.looped) {
        // Render the hold part plus three periods; the last period has settled into a steady cycle
        // and follows the hold part as the loop, because the signal repeats every period.
        loopStart = static_cast<std::size_t>(std::lround(r.holdSeconds * r.sampleRate));
        // Three periods are rendered after the hold, but only the last is kept.
        const std::size_t total = loopStart + 3 * grid.period;
        std::vector<double> all(total);
        for (auto& v : all)
            v = renderer.next();
        out.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(loopStart));
        // Output is the hold part followed by that last period, so the loop starts exactly at the
        // hold length.
        out.insert(out.end(), all.end() - static_cast<std::ptrdiff_t>(grid.period), all.end());
    } else {
        const std::size_t total = static_cast<std::size_t>(std::lround(r.lengthSeconds * r.sampleRate));
        if (total == 0)
            throw std::runtime_error("sample length is zero");
        out.resize(total);
        for (auto& v : out)
            v = renderer.next();
        // A 3 ms fade-out (132 frames at 44100 Hz) ends on zero, because the last frame is scaled
        // by 0/fade.
        const std::size_t fade = std::min<std::size_t>(total, static_cast<std::size_t>(r.sampleRate * 0.003));
        for (std::size_t i = 0; i < fade; ++i)
            out[total - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }

    double peak = 0.0;
    for (double v : out)
        peak = std::max(peak, std::abs(v));
    // Normalises to r.peak of full scale: peak 0.5 with r.peak 0.9 gives gain 58980.6; all-zero
    // output gets gain 0 and stays silent.
    const double gain = peak > 0.0 ? r.peak * 32767.0 / peak : 0.0;

    RenderedSample result;
    result.pcm.reserve(out.size());
    for (double v : out)
        result.pcm.push_back(static_cast<std::int16_t>(std::clamp(std::lround(v * gain), -32767L, 32767L)));
    if (grid.looped) {
        result.loopStart = static_cast<std::uint32_t>(loopStart);
        result.loopLength = static_cast<std::uint32_t>(grid.period);
    }
    result.contentHz = baseHz;
    // Untuned samples play at their own rate on C-4; tuned ones sound at the note played.
    result.tuning = tuneSample(r.sampleRate, r.pitchNote > 0 ? baseHz : nominalHz);
    return result;
}

} // namespace songgen
