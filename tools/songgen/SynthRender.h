#pragma once
// Renders a synthesis recipe into a tuned 16-bit sample, with a seamless loop when the recipe asks for one.

#include "SampleTuning.h"
#include "SynthRecipe.h"

#include <cstdint>
#include <vector>

namespace songgen {

struct RenderedSample {
    std::vector<std::int16_t> pcm;
    std::uint32_t loopStart = 0;
    std::uint32_t loopLength = 0; // 0 = one-shot
    SampleTuning tuning;
    double contentHz = 0.0; // the fundamental actually rendered (after loop quantisation)
};

RenderedSample renderRecipe(const SynthRecipe& recipe);

} // namespace songgen
