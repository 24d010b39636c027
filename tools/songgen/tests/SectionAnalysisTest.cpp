// The per-section figures of songrender, on signals whose answers are known.

#include "SectionAnalysis.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace songgen {
namespace {

    constexpr int kRate = 44100;

    // Stereo of `seconds`, each channel a function of time.
    template <class Left, class Right>
    std::vector<float> stereo(double seconds, Left left, Right right)
    {
        std::vector<float> out;
        for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out.push_back(static_cast<float>(left(t)));
            out.push_back(static_cast<float>(right(t)));
        }
        return out;
    }

    double sine(double hz, double t)
    {
        return std::sin(2.0 * std::numbers::pi * hz * t);
    }

    TEST(SectionAnalysis, LevelPeakAndOffsetOfASine)
    {
        const auto audio = stereo(
            2.0, [](double t) { return 0.5 * sine(1000, t) + 0.01; },
            [](double t) { return 0.5 * sine(1000, t) - 0.02; });
        const auto s = analyseSections(audio, kRate, {0.0}).front();
        EXPECT_NEAR(s.rmsDb, 20.0 * std::log10(0.5 / std::sqrt(2.0)), 0.05);
        EXPECT_NEAR(s.peakDb, 20.0 * std::log10(0.52), 0.05);
        EXPECT_NEAR(s.dcOffset, -0.02, 1e-4); // the channel that is further off, with its sign
        EXPECT_NEAR(s.correlation, 1.0, 0.01);
        EXPECT_NEAR(s.dipDb, 0.0, 0.1);
    }

    TEST(SectionAnalysis, EnergyBelowFortyHertzIsSplitOff)
    {
        // Equal amplitudes: half of the energy is at 20 Hz, half at 1 kHz.
        const auto mixed = [](double t) { return 0.3 * sine(20, t) + 0.3 * sine(1000, t); };
        EXPECT_NEAR(analyseSections(stereo(4.0, mixed, mixed), kRate, {1.0}).front().lowShare, 0.5, 0.04);
        const auto high = [](double t) { return 0.3 * sine(200, t); };
        EXPECT_LT(analyseSections(stereo(4.0, high, high), kRate, {1.0}).front().lowShare, 0.002);
    }

    TEST(SectionAnalysis, EachBandReadsItsOwnToneOnly)
    {
        // One tone in the middle of each band, each at its own level: every band reads its tone's RMS and
        // nothing of its neighbours'.
        const double hz[kBandCount] = {60, 300, 1340, 4900, 16000};
        const double amplitude[kBandCount] = {0.2, 0.1, 0.15, 0.1, 0.2};
        const auto mixed = [&](double t) {
            double v = 0.0;
            for (std::size_t k = 0; k < kBandCount; ++k)
                v += amplitude[k] * sine(hz[k], t);
            return v;
        };
        const auto s = analyseSections(stereo(3.0, mixed, mixed), kRate, {1.0}).front();
        for (std::size_t k = 0; k < kBandCount; ++k)
            EXPECT_NEAR(s.bandDb[k], 20.0 * std::log10(amplitude[k] / std::sqrt(2.0)), 0.5) << hz[k] << " Hz";
        // A band with nothing in it reads far below the loudest tone.
        const auto low = [](double t) { return 0.5 * sine(60, t); };
        EXPECT_LT(analyseSections(stereo(2.0, low, low), kRate, {1.0}).front().bandDb[4], -100.0);
    }

    TEST(SectionAnalysis, CorrelationTellsMonoWideAndInverted)
    {
        const auto left = [](double t) { return 0.4 * sine(440, t); };
        const struct {
            double (*right)(double);
            double expected;
        } cases[] = {
            {[](double t) { return 0.2 * sine(440, t); }, 1.0},
            {[](double t) { return -0.4 * sine(440, t); }, -1.0},
            {[](double t) { return 0.4 * std::cos(2.0 * std::numbers::pi * 440 * t); }, 0.0},
        };
        for (const auto& c : cases)
            EXPECT_NEAR(analyseSections(stereo(1.0, left, c.right), kRate, {0.0}).front().correlation, c.expected,
                        0.01);
    }

    TEST(SectionAnalysis, DipFindsAHoleButNotAFadeOrAnEntry)
    {
        // A steady tone with a 100 ms hole 12 dB down at 1.0 s, then silence from 3.0 s.
        const auto holed = [](double t) {
            if (t >= 3.0)
                return 0.0;
            const double gain = t >= 1.0 && t < 1.1 ? 0.25 : 1.0;
            return 0.5 * gain * sine(500, t);
        };
        const auto sections = analyseSections(stereo(4.0, holed, holed), kRate, {0.0, 2.0});
        EXPECT_NEAR(sections[0].dipDb, 12.04, 0.2);
        EXPECT_NEAR(sections[0].dipAt, 1.0, kDipStepSeconds);
        EXPECT_NEAR(sections[1].dipDb, 0.0, 0.1); // the tone stops for good: not a dip
    }

    TEST(SectionAnalysis, SectionsFollowTheBoundsAndTheLastRunsToTheEnd)
    {
        const auto quietThenLoud = [](double t) { return (t < 1.0 ? 0.1 : 0.8) * sine(300, t); };
        const auto sections = analyseSections(stereo(3.0, quietThenLoud, quietThenLoud), kRate, {0.0, 1.0});
        ASSERT_EQ(sections.size(), 2u);
        EXPECT_NEAR(sections[1].to, 3.0, 1e-3);
        EXPECT_NEAR(sections[1].rmsDb - sections[0].rmsDb, 20.0 * std::log10(8.0), 0.1);
        EXPECT_NEAR(analyseSections({}, kRate, {0.0}).front().rmsDb, -200.0, 1e-9);
    }

} // namespace
} // namespace songgen
