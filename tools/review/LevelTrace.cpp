/*
 * Measures a sound file's level in fixed windows using libsndfile. Frames are read a window at a
 * time, interleaved across channels. Each window's RMS and peak, taken over all its samples in
 * every channel, become one LevelWindow in dBFS. Each window is stamped with the time of its first
 * frame.
 */
#include "LevelTrace.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace review {

namespace {

    double toDb(double amplitude)
    {
        // Anything at or below 1e-6 (-120 dB) returns the floor, which also avoids log10(0).
        return amplitude > 1e-6 ? 20.0 * std::log10(amplitude) : -120.0;
    }

} // namespace

LevelTrace traceLevels(const std::string& path, double windowSeconds)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return {};
    // A window is at least one frame. For example, 0.05 s at 48000 Hz gives 2400 frames.
    const sf_count_t framesPerWindow = std::max<sf_count_t>(1, std::llround(windowSeconds * info.samplerate));
    std::vector<float> block(static_cast<std::size_t>(framesPerWindow * info.channels));
    LevelTrace trace;
    trace.seconds = static_cast<double>(info.frames) / info.samplerate;
    sf_count_t framesDone = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(file, block.data(), framesPerWindow);
        // The last window may be shorter; its RMS divides by the samples actually read.
        if (got <= 0)
            break;
        double sumOfSquares = 0.0, peak = 0.0;
        const std::size_t samples = static_cast<std::size_t>(got * info.channels);
        for (std::size_t i = 0; i < samples; ++i) {
            sumOfSquares += static_cast<double>(block[i]) * block[i];
            peak = std::max(peak, static_cast<double>(std::fabs(block[i])));
        }
        // The start time comes from frames counted so far, so a short final read still gets the
        // right time.
        trace.windows.push_back({static_cast<double>(framesDone) / info.samplerate,
                                 toDb(std::sqrt(sumOfSquares / static_cast<double>(samples))), toDb(peak)});
        framesDone += got;
    }
    sf_close(file);
    return trace;
}

} // namespace review
