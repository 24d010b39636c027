#include "tools/capture/CaptureSpan.h"

#include <algorithm>

namespace {

// Division rounded towards minus infinity, for the frames before the span.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

std::int64_t CaptureSpan::frameCount() const
{
    // ceil((toMs - fromMs) * fps / 1000)
    return floorDiv(static_cast<std::int64_t>(toMs - fromMs) * fps + 999, 1000);
}

std::int64_t CaptureSpan::leadInFrames() const
{
    // Frames -1, -2, ... down to the last one at time 0 or later: floor(fromMs * fps / 1000).
    return floorDiv(static_cast<std::int64_t>(fromMs) * fps, 1000);
}

std::int32_t CaptureSpan::frameTimeMs(std::int64_t n) const
{
    const std::int64_t offset = floorDiv(n * 2000 + fps, 2 * static_cast<std::int64_t>(fps));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(fromMs + offset, 0, toMs - 1));
}

std::int64_t CaptureSpan::sampleCount() const
{
    return static_cast<std::int64_t>(toMs - fromMs) * sampleRate / 1000;
}

std::int64_t CaptureSpan::firstSample() const
{
    return static_cast<std::int64_t>(fromMs) * sampleRate / 1000;
}

std::int64_t CaptureSpan::samplesBeforeFrame(std::int64_t n) const
{
    return std::min(floorDiv(n * sampleRate, fps), sampleCount());
}
