#pragma once
// A synthesis recipe: the description of one instrument's sample, as the song text gives it.

#include "EnvelopeCurve.h"
#include "Oscillator.h"
#include "SvfFilter.h"

#include <cstdint>
#include <vector>

namespace songgen {

struct OscillatorLayer {
    Wave wave = Wave::Saw;
    double level = 1.0;
    int voices = 1; // detuned copies, spread evenly over +-spreadCents
    double spreadCents = 0.0;
    double semitones = 0.0; // offset from the recipe's pitch
    double fixedHz = 0.0;   // nonzero: ignores the pitch (drums)
    double pulseWidth = 0.5;
    double fmRatio = 0.0; // sine phase modulator at this multiple of the frequency; 0 = none
    double fmIndex = 0.0;
    double fmIndexDecay = 0.0; // seconds for the index to fall to zero; 0 = constant
    double decay = 0.0;        // seconds for the layer to fall silent; 0 = sustains
};

struct NoiseLayer {
    double level = 1.0;
    double decay = 0.0;
    double lowpassHz = 0.0;  // 0 = none
    double highpassHz = 0.0; // 0 = none
};

// Six detuned pulse partials at inharmonic ratios: the metallic body of hats and cymbals.
struct MetalLayer {
    double level = 1.0;
    double baseHz = 400.0;
    double decay = 0.0;
};

struct FilterStage {
    FilterMode mode = FilterMode::Lowpass;
    double cutoffHz = 1000.0;
    double envOctaves = 0.0; // the cutoff starts this many octaves higher ...
    double envTime = 0.0;    // ... and settles on cutoffHz after this many seconds
    double resonance = 0.0;
    int poles = 2; // 2 or 4
};

struct PitchSweep {
    double semitones = 0.0; // starting offset, falling to zero
    double time = 0.0;
};

struct SynthRecipe {
    double sampleRate = 44100.0;
    int pitchNote = 0;          // XM note of the content's fundamental; 0 = untuned (plays at its own rate on C-4)
    double lengthSeconds = 0.5; // one-shot length (ignored when looped)
    double loopSeconds = 0.0;   // > 0: the sample ends in a seamless loop of about this length
    double holdSeconds = 0.0;   // part before the loop, where envelopes may still move
    std::vector<OscillatorLayer> oscillators;
    std::vector<NoiseLayer> noises;
    std::vector<MetalLayer> metals;
    std::vector<FilterStage> filters;
    AmpEnvelope amp;
    PitchSweep pitchSweep;
    double drive = 0.0;       // tanh saturation amount; 0 = clean
    double highpassHz = 35.0; // last stage: keeps DC and sub-bass that speakers cannot play out of the mix; 0 = none
    double peak = 0.9;        // the rendered sample is scaled to this peak (of full scale)
    std::uint64_t seed = 1;
};

} // namespace songgen
