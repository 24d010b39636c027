#pragma once
// What a mastering engineer reads off a stereo mix, section by section: level, peak, DC offset,
// how much of the energy sits below 40 Hz, how the energy spreads over five frequency bands, how wide
// the stereo image is and where the level drops out.

#include <array>
#include <vector>

namespace songgen {

// The band edges in Hz: below 150 (kick and bass body), 150-600 (low mids, where pads muddy),
// 600-3k, 3k-8k, above 8k (air: hats, shakers, overtones).
constexpr std::array<double, 4> kBandEdgesHz = {150.0, 600.0, 3000.0, 8000.0};
constexpr std::size_t kBandCount = kBandEdgesHz.size() + 1;

struct SectionFigures {
    double from = 0.0; // seconds
    double to = 0.0;
    double rmsDb = -200.0;    // both channels together, dBFS
    double peakDb = -200.0;   // largest sample magnitude, dBFS
    double dcOffset = 0.0;    // the larger of the left and right channel means, signed, of full scale
    double lowShare = 0.0;    // share of the energy below 40 Hz (4th-order Butterworth split), 0..1
    double correlation = 1.0; // sum(L*R) / sqrt(sum(L^2) sum(R^2)); 1 = mono, 0 = unrelated; NaN in silence
    double dipDb = 0.0;       // largest dip (see largestDip), dB; 0 = none
    double dipAt = 0.0;       // start of the 100 ms window where it happens, seconds
    // RMS of each band of both channels, dBFS (4th-order Butterworth splits at kBandEdgesHz)
    std::array<double, kBandCount> bandDb{-200.0, -200.0, -200.0, -200.0, -200.0};
};

// The level dip: a 100 ms window's RMS below its surroundings, where the surroundings are the
// quieter of the 400 ms before the window and the 400 ms after it. A hole that the music falls into
// and climbs out of counts; a fade-out or an entry after silence does not (one side is quiet).
// Windows step by 10 ms; only windows whose surroundings are above -50 dBFS count.
constexpr double kDipWindowSeconds = 0.1;
constexpr double kDipContextSeconds = 0.4;
constexpr double kDipStepSeconds = 0.01;
constexpr double kDipFloorDb = -50.0;

// `bounds` are ascending times in seconds; the last section runs to the end of the audio.
std::vector<SectionFigures> analyseSections(const std::vector<float>& stereo, int sampleRate,
                                            const std::vector<double>& bounds);

// RMS of each `windowSeconds` window of both channels, stepping by `stepSeconds`, in dBFS.
std::vector<double> windowLevelsDb(const std::vector<float>& stereo, int sampleRate, double windowSeconds,
                                   double stepSeconds);

} // namespace songgen
