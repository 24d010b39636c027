/*
 * Plays the embedded module offline over a capture span. open loads it looping, marks the span's
 * sample bounds, sets a fade when the span ends at the show's end but the music does not, and
 * plays forward to the span's first sample. render then hands out consecutive blocks, silent past
 * the span and scaled by fadeGain, advancing the module and its count together.
 */
#include "tools/capture/OfflineSoundtrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "resources/ResourceIds.h"
#include "resources/ResourceTable.h"

namespace {

constexpr int rate = CaptureSpan::sampleRate;

} // namespace

std::unique_ptr<OfflineSoundtrack> OfflineSoundtrack::open(const CaptureSpan& span, std::int32_t showEndMs,
                                                           std::string& error)
{
    const ResourceBytes bytes = findResource(soundtrackResourceId);
    std::unique_ptr<OfflineSoundtrack> soundtrack(new OfflineSoundtrack);
    soundtrack->module = ModuleSource::open(bytes.data, bytes.size, rate, ModuleSource::Ending::Loop);
    if (soundtrack->module == nullptr) {
        error = "the embedded soundtrack (resource " + std::to_string(soundtrackResourceId) + ") cannot be played";
        return nullptr;
    }
    soundtrack->firstSample = span.firstSample();
    soundtrack->lastSample = span.firstSample() + span.sampleCount();

    // Music still playing when the show ends is cut there: fade it instead.
    const double showEnd = showEndMs / 1000.0;
    // More than 10 ms between the module's length and the show's end means the show stops the
    // music mid-play; the fade applies only when the span reaches that end.
    const bool cut = std::abs(soundtrack->module->durationSeconds() - showEnd) > 0.01;
    if (span.toMs == showEndMs && cut) {
        // With 48000 samples a second, a 90000 ms end gives fadeEnd 4320000 and fadeStart 4272000,
        // one second earlier.
        soundtrack->fadeEnd = static_cast<std::int64_t>(showEndMs) * rate / 1000;
        soundtrack->fadeStart = soundtrack->fadeEnd - static_cast<std::int64_t>(fadeSeconds * rate);
    }

    // Played from the very start, as the show plays it, rather than sought: a seek lands on
    // a row and skips what the playing notes were doing.
    std::vector<float> scratch(4096 * ModuleSource::channels);
    // Rendered and thrown away in blocks of up to 4096 frames, the size of scratch, until the
    // module stands at firstSample.
    for (std::int64_t skipped = 0; skipped < soundtrack->firstSample;) {
        const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(4096, soundtrack->firstSample - skipped));
        soundtrack->module->render(scratch.data(), chunk);
        skipped += static_cast<std::int64_t>(chunk);
    }
    return soundtrack;
}

float OfflineSoundtrack::fadeGain(std::int64_t sample, std::int64_t fadeStart, std::int64_t fadeEnd)
{
    if (sample < fadeStart)
        return 1.0f;
    if (sample >= fadeEnd)
        return 0.0f;
    // x runs from 0 to 1 across the fade; halfway, cos(pi/2) is 0, so the gain is 0.5.
    const double x = static_cast<double>(sample - fadeStart) / static_cast<double>(fadeEnd - fadeStart);
    return static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * x)));
}

void OfflineSoundtrack::render(float* out, std::size_t frames)
{
    const std::int64_t start = firstSample + rendered;
    const auto inSpan =
        static_cast<std::size_t>(std::clamp<std::int64_t>(lastSample - start, 0, static_cast<std::int64_t>(frames)));
    const std::size_t got = module->render(out, inSpan);
    std::fill(out + got * ModuleSource::channels, out + frames * ModuleSource::channels, 0.0f);
    for (std::size_t i = 0; fadeStart >= 0 && i < got; ++i) {
        const float gain = fadeGain(start + static_cast<std::int64_t>(i), fadeStart, fadeEnd);
        out[i * 2] *= gain;
        out[i * 2 + 1] *= gain;
    }
    // Counts every frame asked for, silent ones included, so position() keeps pace with the
    // caller's frames.
    rendered += static_cast<std::int64_t>(frames);
}
