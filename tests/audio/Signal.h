#pragma once
#include <cstddef>
#include <vector>

// Interleaved stereo float frames and the few measurements the audio tests make on them.
struct Signal {
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / 2; }
    float left(std::size_t frame) const { return samples[frame * 2]; }
    float right(std::size_t frame) const { return samples[frame * 2 + 1]; }

    // Largest magnitude in [first, first + count), clipped to the signal.
    float peak(std::size_t first, std::size_t count) const;
    // Root mean square of both channels in [first, first + count).
    double rms(std::size_t first, std::size_t count) const;
    // First frame louder than `threshold`, or frames() when none is.
    std::size_t firstSound(float threshold = soundThreshold) const;
    // Left-channel pitch in [first, first + count) from its rate of sign changes.
    double toneHz(std::size_t first, std::size_t count, int sampleRate = 44100) const;

    static constexpr float soundThreshold = 1e-3f;
};

// The raw 32-bit float stereo frames that SDL's disk audio driver wrote.
Signal readRawFloatFile(const char* path);
