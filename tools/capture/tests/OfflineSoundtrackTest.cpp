/*
 * Checks the capture tool's offline soundtrack against the show's module player. renderSpan
 * renders a CaptureSpan through OfflineSoundtrack with 91000 ms passed as the show end.
 * moduleFromStart renders the soundtrack resource from time zero with looping. Each test takes an
 * excerpt and compares it with the matching stretch of the whole render. Together they check
 * sample-exact alignment, the half-cosine fade before the show end, and that a span stopping short
 * of the show end is not faded. Both renders are interleaved stereo, and the offsets assume 48
 * frames per millisecond.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio/ModuleSource.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceTable.h"
#include "tools/capture/OfflineSoundtrack.h"

namespace {

constexpr int rate = CaptureSpan::sampleRate;

std::vector<float> renderSpan(const CaptureSpan& span)
{
    std::string error;
    // The second argument is the show end in ms; the fade test below expects 90 to 91 s, the last
    // second before it, to fade out.
    auto soundtrack = OfflineSoundtrack::open(span, 91000, error);
    EXPECT_NE(soundtrack, nullptr) << error;
    // Two floats per frame. If the open fails the buffer stays zeros, so the content checks fail
    // after the EXPECT has already printed the error.
    std::vector<float> samples(static_cast<std::size_t>(span.sampleCount()) * 2);
    if (soundtrack != nullptr)
        soundtrack->render(samples.data(), static_cast<std::size_t>(span.sampleCount()));
    return samples;
}

// The module as the show's own player renders it: from the start, looping.
std::vector<float> moduleFromStart(std::int64_t frames)
{
    const ResourceBytes bytes = findResource(soundtrackResourceId);
    auto module = ModuleSource::open(bytes.data, bytes.size, rate, ModuleSource::Ending::Loop);
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    // Every requested frame must come back; a short render would leave trailing zeros and show up
    // as false mismatches.
    EXPECT_EQ(module->render(samples.data(), static_cast<std::size_t>(frames)), static_cast<std::size_t>(frames));
    return samples;
}

TEST(OfflineSoundtrack, SampleSOfASpanIsShowTimeFromPlusSOver48000)
{
    const CaptureSpan span{27000, 29000, 60};
    const std::vector<float> excerpt = renderSpan(span);
    const std::vector<float> whole = moduleFromStart(29000 * 48);
    ASSERT_EQ(excerpt.size(), 2000u * 48 * 2);
    // The excerpt starts at 27000 ms, which is 27000 × 48 frames × 2 channels = 2,592,000 floats
    // into the whole render.
    const std::size_t offset = 27000u * 48 * 2;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < excerpt.size(); ++i)
        differing += excerpt[i] != whole[offset + i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // Not silence: the comparison means something.
    float peak = 0;
    for (const float sample : excerpt)
        peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.1f);
}

TEST(OfflineSoundtrack, TheShowEndFadesTheMusicOverTheLastSecond)
{
    const CaptureSpan span{89000, 91000, 60};
    const std::vector<float> ending = renderSpan(span);
    const std::vector<float> whole = moduleFromStart(91000 * 48);
    const std::size_t offset = 89000u * 48 * 2;
    for (std::size_t frame = 0; frame < 2000u * 48; frame += 7) {
        const double seconds = 89.0 + static_cast<double>(frame) / rate;
        // x runs from 0 to 1 across 90 to 91 s and clamps to 0 earlier, giving gain 1. For
        // example, at 90.5 s x is 0.5, cos(π/2) is 0, and the gain is 0.5.
        const double x = std::clamp(seconds - 90.0, 0.0, 1.0);
        const double gain = 0.5 * (1.0 + std::cos(std::numbers::pi * x));
        for (std::size_t c = 0; c < 2; ++c)
            ASSERT_NEAR(ending[frame * 2 + c], whole[offset + frame * 2 + c] * gain, 1e-6) << "at " << seconds << " s";
    }
    // The last frame sits at about 90.99998 s, where the half-cosine has all but reached zero.
    EXPECT_LT(std::abs(ending.back()), 1e-4f);
}

TEST(OfflineSoundtrack, FadeIsAHalfCosineFromOneToZero)
{
    // The checks treat the first argument as the position and the other two as the fade's start
    // and end. One sample before the start and at the start, the gain is exactly one.
    EXPECT_EQ(OfflineSoundtrack::fadeGain(999, 1000, 2000), 1.0f);
    EXPECT_EQ(OfflineSoundtrack::fadeGain(1000, 1000, 2000), 1.0f);
    EXPECT_NEAR(OfflineSoundtrack::fadeGain(1500, 1000, 2000), 0.5f, 1e-6f);
    EXPECT_NEAR(OfflineSoundtrack::fadeGain(1250, 1000, 2000),
                0.5f * (1.0f + std::cos(0.25f * std::numbers::pi_v<float>)), 1e-6f);
    EXPECT_EQ(OfflineSoundtrack::fadeGain(2000, 1000, 2000), 0.0f);
    float previous = 1.0f;
    // The gain must never rise: each step of 10 is checked against the one before.
    for (std::int64_t s = 1000; s <= 2000; s += 10) {
        const float gain = OfflineSoundtrack::fadeGain(s, 1000, 2000);
        EXPECT_LE(gain, previous);
        previous = gain;
    }
}

TEST(OfflineSoundtrack, ASpanEndingBeforeTheShowEndIsNotFaded)
{
    const CaptureSpan span{90000, 90500, 60};
    const std::vector<float> excerpt = renderSpan(span);
    const std::vector<float> whole = moduleFromStart(90500 * 48);
    // 90.0 to 90.5 s lies inside the last second before 91 s, yet this span ends at 90500 ms, so
    // the excerpt must equal the unfaded module exactly.
    EXPECT_TRUE(std::equal(excerpt.begin(), excerpt.end(), whole.begin() + 90000 * 48 * 2));
}

} // namespace
