#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/ModuleSource.h"
#include "tools/capture/CaptureSpan.h"

// The show's soundtrack rendered ahead of no clock: the embedded module played as the show
// plays it (from the start, looping), at 48 kHz stereo, so that sample s of the span is
// show time fromMs / 1000 + s / 48000 seconds. Where the show's end cuts the music, the
// last second fades out.
class OfflineSoundtrack {
public:
    static constexpr double fadeSeconds = 1.0;

    // Null with a reason when the module is missing or cannot be played.
    static std::unique_ptr<OfflineSoundtrack> open(const CaptureSpan& span, std::int32_t showEndMs, std::string& error);

    // The next `frames` stereo frames of the span (silence past the span's end).
    void render(float* out, std::size_t frames);
    std::int64_t position() const { return rendered; }

    // The gain at a show sample: 1 before the fade, a half cosine down to 0 across it, 0 after.
    static float fadeGain(std::int64_t sample, std::int64_t fadeStart, std::int64_t fadeEnd);

private:
    OfflineSoundtrack() = default;

    std::unique_ptr<ModuleSource> module;
    std::int64_t firstSample = 0;
    std::int64_t lastSample = 0; // one past the span's last sample, in show samples
    std::int64_t fadeStart = -1; // show sample where the fade begins; -1: no fade
    std::int64_t fadeEnd = 0;
    std::int64_t rendered = 0; // samples of the span handed out
};
