/*
 * Turns a sample's recording rate and content pitch into an XM relative note and finetune on a
 * 1/16-semitone grid, and gives the content frequency that grid plays exactly. Both functions go
 * through shiftSemitones and round the shift to whole sixteenths.
 */
#include "SampleTuning.h"

#include "NoteName.h"

#include <cmath>
#include <stdexcept>

namespace songgen {

namespace {
    constexpr double kC4PlaybackRate = 8363.0;
    constexpr int kC4 = 49;
    constexpr int kStepsPerSemitone = 16;

    // Semitones to shift C-4's playback rate so the content sounds at C-4's pitch.
    double shiftSemitones(double sampleRate, double contentHz)
    {
        return 12.0 * std::log2(noteFrequency(kC4) * sampleRate / (contentHz * kC4PlaybackRate));
    }
} // namespace

SampleTuning tuneSample(double sampleRate, double contentHz)
{
    const long steps = std::lround(shiftSemitones(sampleRate, contentHz) * kStepsPerSemitone);
    const long rel = std::lround(static_cast<double>(steps) / kStepsPerSemitone);
    // Example: a +3.3 semitone shift is 53 steps, and 53/16 = 3.31 rounds to rel 3. That leaves 5
    // steps, so fine = 5 * 8 = 40. Rounding rel to the nearest semitone keeps fine within -64..64.
    const long fine = (steps - rel * kStepsPerSemitone) * (128 / kStepsPerSemitone);
    if (rel < -96 || rel > 95)
        throw std::runtime_error("sample pitch out of the playable range");
    SampleTuning t;
    t.relativeNote = static_cast<std::int8_t>(rel);
    t.finetune = static_cast<std::int8_t>(fine);
    return t;
}

double gridContentHz(double sampleRate, double nominalHz)
{
    const double steps = std::round(shiftSemitones(sampleRate, nominalHz) * kStepsPerSemitone);
    return noteFrequency(kC4) * sampleRate / (kC4PlaybackRate * std::pow(2.0, steps / (12.0 * kStepsPerSemitone)));
}

} // namespace songgen
