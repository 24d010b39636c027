/*
 * Measures interleaved stereo float samples over frame ranges that clippedEnd trims to the signal,
 * and reads headerless float files into a Signal.
 */
#include "tests/audio/Signal.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// Caps the range end at frames(): with 100 frames, first 90 and count 20 it returns 100. When
// first is already past the end the result is below first, so callers' loops do not run.
std::size_t clippedEnd(const Signal& signal, std::size_t first, std::size_t count)
{
    return std::min(signal.frames(), first + count);
}

} // namespace

float Signal::peak(std::size_t first, std::size_t count) const
{
    float largest = 0.0f;
    // Covers both channels, sample indices first*2 up to end*2.
    for (std::size_t i = first * 2; i < clippedEnd(*this, first, count) * 2; ++i)
        largest = std::max(largest, std::fabs(samples[i]));
    return largest;
}

double Signal::rms(std::size_t first, std::size_t count) const
{
    const std::size_t end = clippedEnd(*this, first, count);
    // An empty range returns 0 instead of dividing by zero.
    if (end <= first)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = first * 2; i < end * 2; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    // Divides by the number of samples in both channels: 10 frames make 20.
    return std::sqrt(sum / static_cast<double>((end - first) * 2));
}

std::size_t Signal::firstSound(float threshold) const
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > threshold)
            return i / 2;
    }
    return frames();
}

double Signal::toneHz(std::size_t first, std::size_t count, int sampleRate) const
{
    const std::size_t end = clippedEnd(*this, first, count);
    // At least two frames are needed to see a sign change.
    if (end <= first + 1)
        return 0.0;
    int changes = 0;
    bool positive = left(first) >= 0.0f;
    for (std::size_t i = first + 1; i < end; ++i) {
        const bool nowPositive = left(i) >= 0.0f;
        if (nowPositive != positive)
            ++changes;
        positive = nowPositive;
    }
    const double seconds = static_cast<double>(end - first) / sampleRate;
    // A cycle has two sign changes: a 1500 Hz tone over 0.1 s gives about 300 changes, and 300 / 2
    // / 0.1 is 1500.
    return changes / 2.0 / seconds;
}

Signal readRawFloatFile(const char* path)
{
    Signal signal;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamsize bytes = in.tellg();
    if (bytes <= 0)
        return signal;
    in.seekg(0);
    // Keeps only whole stereo frames: 20 bytes make 2 frames, or 4 floats, and the last 4 bytes
    // are dropped.
    signal.samples.resize(static_cast<std::size_t>(bytes) / (2 * sizeof(float)) * 2);
    in.read(reinterpret_cast<char*>(signal.samples.data()),
            static_cast<std::streamsize>(signal.samples.size() * sizeof(float)));
    return signal;
}
