#pragma once
// Peak and RMS levels of interleaved stereo audio, over the whole and between section boundaries.

#include <string>
#include <vector>

namespace songgen {

struct SectionLevel {
    double from = 0.0; // seconds
    double to = 0.0;
    double rmsDb = 0.0;
    double peakDb = 0.0;
};

double toDb(double linear);

// Peak of all samples, in dBFS.
double peakDb(const std::vector<float>& interleaved);

// `bounds` are ascending times in seconds; the last section runs to the end of the audio.
std::vector<SectionLevel> sectionLevels(const std::vector<float>& interleaved, int channels, int sampleRate,
                                        const std::vector<double>& bounds);

} // namespace songgen
