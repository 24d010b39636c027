#pragma once
#include <cstdint>

// The frames and sound samples of a span of show time [fromMs, toMs) at a fixed frame rate.
// Frame n stands for show time fromMs + n / fps seconds, shown to the scenes rounded to
// their millisecond clock; sample s of the sound for fromMs / 1000 + s / sampleRate seconds.
// Negative frames lead up to the span from the start of the show on the same grid, so that
// what the scenes carry from frame to frame is as in a run from the start.
struct CaptureSpan {
    static constexpr int sampleRate = 48000;

    std::int32_t fromMs = 0;
    std::int32_t toMs = 0;
    int fps = 60;

    // Frames whose exact time lies in the span.
    std::int64_t frameCount() const;
    // Frames on the grid before the span, at show time 0 or later.
    std::int64_t leadInFrames() const;
    // Show time of frame n in whole milliseconds, rounded halves up, and kept inside the
    // span's last millisecond.
    std::int32_t frameTimeMs(std::int64_t n) const;

    std::int64_t sampleCount() const;
    // The first show-time sample of the span, counted from the start of the show.
    std::int64_t firstSample() const;
    // Samples from the span's start to the start of frame n, rounded down.
    std::int64_t samplesBeforeFrame(std::int64_t n) const;
};
