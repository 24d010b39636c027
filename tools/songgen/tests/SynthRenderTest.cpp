/*
 * Tests renderRecipe, which turns a SynthRecipe into 16-bit PCM. The checks cover: the same recipe
 * and seed give the same samples, a looped sample spans whole cycles and joins its loop without a
 * jump, a one-shot is scaled to its peak and ends at zero, and output is centred with little left
 * below 40 Hz. Impossible recipes must throw. loopedPad provides the looped case and largestStep
 * the yardstick for a smooth join.
 */
#include "SynthRender.h"

#include "SectionAnalysis.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace songgen {
namespace {

    // A 0.1 s hold followed by a 0.7 s loop at 22050 Hz; the loop test expects the loop to start
    // at round(0.1 · 22050) = 2205.
    SynthRecipe loopedPad()
    {
        SynthRecipe r;
        r.sampleRate = 22050;
        r.pitchNote = 49;
        r.loopSeconds = 0.7;
        r.holdSeconds = 0.1;
        OscillatorLayer saw;
        saw.voices = 5;
        saw.spreadCents = 12;
        r.oscillators.push_back(saw);
        NoiseLayer air;
        air.level = 0.1;
        r.noises.push_back(air);
        FilterStage lp;
        lp.cutoffHz = 1500;
        lp.envOctaves = 2;
        lp.envTime = 0.08;
        lp.resonance = 0.3;
        r.filters.push_back(lp);
        r.amp.attack = 0.02;
        r.amp.decay = 0.05;
        r.amp.sustain = 0.7;
        return r;
    }

    // The largest jump between neighbouring samples in [from, to). The int16 values are promoted
    // to int before subtracting, so even a full-scale swing of 65534 fits.
    int largestStep(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to)
    {
        int most = 0;
        for (std::size_t i = from + 1; i < to; ++i)
            most = std::max(most, std::abs(pcm[i] - pcm[i - 1]));
        return most;
    }

    TEST(SynthRender, SameRecipeGivesTheSameSamples)
    {
        EXPECT_EQ(renderRecipe(loopedPad()).pcm, renderRecipe(loopedPad()).pcm);
        SynthRecipe other = loopedPad();
        other.seed = 2;
        // Changing only the seed must change the samples, so the seed has to reach the rendering.
        EXPECT_NE(renderRecipe(loopedPad()).pcm, renderRecipe(other).pcm);
    }

    TEST(SynthRender, LoopRunsOnWithoutAJump)
    {
        const RenderedSample s = renderRecipe(loopedPad());
        ASSERT_GT(s.loopLength, 0u);
        EXPECT_EQ(s.loopStart, static_cast<std::uint32_t>(std::lround(0.1 * 22050)));
        // The sample ends exactly where its loop ends, so nothing follows the loop.
        EXPECT_EQ(s.pcm.size(), s.loopStart + s.loopLength);
        // The loop must hold a whole number of cycles of its content frequency; otherwise the
        // waveform's phase would break where playback wraps.
        const double cycles = s.contentHz * s.loopLength / 22050.0;
        EXPECT_NEAR(cycles, std::round(cycles), 1e-6);
        const std::size_t end = s.pcm.size();
        // On wrapping, the last sample is followed by the loop's first. Neither that seam nor the
        // entry into the loop may jump further than the loop's own largest step.
        const int seam = std::abs(s.pcm[s.loopStart] - s.pcm[end - 1]);
        EXPECT_LE(seam, largestStep(s.pcm, s.loopStart, end));
        const int join = std::abs(s.pcm[s.loopStart] - s.pcm[s.loopStart - 1]);
        EXPECT_LE(join, largestStep(s.pcm, s.loopStart, end));
    }

    TEST(SynthRender, OneShotIsScaledToItsPeakAndEndsInSilence)
    {
        SynthRecipe r;
        r.lengthSeconds = 0.2;
        r.peak = 0.5;
        OscillatorLayer sine;
        sine.wave = Wave::Sine;
        sine.fixedHz = 100;
        r.oscillators.push_back(sine);
        const RenderedSample s = renderRecipe(r);
        // 8820 = 0.2 s · 44100, the rate this recipe gets when none is set. A peak of 0.5 scales
        // the loudest sample to about 16384.
        ASSERT_EQ(s.pcm.size(), 8820u);
        EXPECT_EQ(s.loopLength, 0u);
        int peak = 0;
        for (auto v : s.pcm)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_NEAR(peak, 16384, 2);
        EXPECT_EQ(s.pcm.back(), 0);
    }

    // A pulse of width w averages 2w - 1 unless centred, and a low sine needs the final high-pass.
    TEST(SynthRender, OutputIsCentredAndFreeOfSubBass)
    {
        for (double width : {0.1, 0.3, 0.5, 0.8}) {
            SynthRecipe r;
            r.lengthSeconds = 1.0;
            // With the high-pass off, every width must still average within 0.002 of full scale; a
            // 0.1 width would otherwise average 2·0.1 - 1 = -0.8.
            r.highpassHz = 0.0;
            OscillatorLayer pulse;
            pulse.wave = Wave::Square;
            pulse.fixedHz = 220;
            pulse.pulseWidth = width;
            r.oscillators.push_back(pulse);
            const RenderedSample s = renderRecipe(r);
            double sum = 0.0;
            for (auto v : s.pcm)
                sum += v;
            EXPECT_LT(std::abs(sum / static_cast<double>(s.pcm.size()) / 32767.0), 0.002) << "width " << width;
        }
        // Equal parts of 20 Hz and 1 kHz: the high-pass leaves little of the half below 40 Hz.
        auto lowShare = [](double highpass) {
            // Mono PCM is doubled into both stereo channels and scaled to ±1, then analysed at
            // 44100, the default rate.
            SynthRecipe r;
            r.lengthSeconds = 3.0;
            r.highpassHz = highpass;
            for (double hz : {20.0, 1000.0}) {
                OscillatorLayer sine;
                sine.wave = Wave::Sine;
                sine.fixedHz = hz;
                r.oscillators.push_back(sine);
            }
            const RenderedSample s = renderRecipe(r);
            std::vector<float> stereo;
            for (auto v : s.pcm)
                stereo.insert(stereo.end(), 2, static_cast<float>(v / 32767.0));
            return analyseSections(stereo, 44100, {1.0}).front().lowShare;
        };
        EXPECT_NEAR(lowShare(0.0), 0.5, 0.05);
        EXPECT_LT(lowShare(35.0), 0.12);
    }

    TEST(SynthRender, RejectsImpossibleRecipes)
    {
        SynthRecipe r;
        // A zero length and a 1000 Hz sample rate are both refused.
        r.lengthSeconds = 0.0;
        EXPECT_THROW(renderRecipe(r), std::runtime_error);
        r.lengthSeconds = 1.0;
        r.sampleRate = 1000;
        EXPECT_THROW(renderRecipe(r), std::runtime_error);
    }

} // namespace
} // namespace songgen
