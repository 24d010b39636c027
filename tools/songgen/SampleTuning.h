#pragma once
// Relative note and finetune that make a sample sound at the right pitch under the linear frequency table.
//
// The player resolves finetune to 1/16 semitone (it drops the low three bits), so tunings are kept on that
// grid, and tuned content is rendered at a pitch the grid plays exactly (gridContentHz).

#include <cstdint>

namespace songgen {

struct SampleTuning {
    std::int8_t relativeNote = 0;
    std::int8_t finetune = 0; // 1/128 semitone, always a multiple of 8
};

// A sample recorded at `sampleRate` whose content has fundamental `contentHz` is tuned so that
// note C-4 plays that content at 261.63 Hz (the player plays C-4 at 8363 Hz with no correction).
SampleTuning tuneSample(double sampleRate, double contentHz);

// The content frequency nearest `nominalHz` that tuneSample can tune without error.
double gridContentHz(double sampleRate, double nominalHz);

} // namespace songgen
