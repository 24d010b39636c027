/*
 * Checks CaptureSpan's frame grid and sample counts, and drawnFramesPerWritten, each with worked
 * numbers. A span {from, to, fps} numbers its frames from 0 at from, rounds their times to the
 * millisecond, and numbers the lead-in frames negatively back toward the show start. The sound
 * runs at 48000 samples a second, so 2 s is 96000 samples. The last two tests show that drawing at
 * k times the written rate puts every k-th drawn frame exactly on a written frame's time.
 */
#include <gtest/gtest.h>

#include "tools/capture/CaptureSpan.h"
#include "tools/capture/VideoCapture.h"

namespace {

TEST(CaptureSpan, TwoSecondsAt30FpsAre60FramesAnd96000Samples)
{
    const CaptureSpan span{0, 2000, 30};
    EXPECT_EQ(span.frameCount(), 60);
    EXPECT_EQ(span.leadInFrames(), 0);
    EXPECT_EQ(span.sampleCount(), 96000);
    EXPECT_EQ(span.frameTimeMs(0), 0);
    EXPECT_EQ(span.frameTimeMs(1), 33);
    EXPECT_EQ(span.frameTimeMs(2), 67); // 66.67 rounds up
    EXPECT_EQ(span.frameTimeMs(59), 1967);
    // 48000 / 30 = 1600 samples per frame.
    EXPECT_EQ(span.samplesBeforeFrame(1), 1600);
    EXPECT_EQ(span.samplesBeforeFrame(60), 96000);
}

TEST(CaptureSpan, FrameCountCoversEveryFrameStartingInsideTheSpan)
{
    // 91 s at 60 fps gives 5460 frames.
    EXPECT_EQ((CaptureSpan{0, 91000, 60}.frameCount()), 5460);
    // Frame 1 starts at 1000 ms, still inside a span that ends at 1001 ms.
    EXPECT_EQ((CaptureSpan{0, 1001, 1}.frameCount()), 2);
    EXPECT_EQ((CaptureSpan{0, 1000, 1}.frameCount()), 1);
    EXPECT_EQ((CaptureSpan{90990, 91000, 240}.frameCount()), 3); // 0, 4.17, 8.33 ms
}

TEST(CaptureSpan, LeadInFramesLieOnTheSameGridBackToTheShowStart)
{
    const CaptureSpan span{28000, 29000, 30};
    // 28 s at 30 fps gives 840 frames before the span.
    EXPECT_EQ(span.leadInFrames(), 840);
    EXPECT_EQ(span.frameTimeMs(-840), 0);
    EXPECT_EQ(span.frameTimeMs(-1), 27967);
    EXPECT_EQ(span.frameTimeMs(16), 28533); // the first frame after the flash at 28501
    EXPECT_EQ(span.firstSample(), 28000 * 48);

    // A span off the grid of the show start: the grid runs from the span's start.
    const CaptureSpan odd{1010, 2000, 60};
    // 60 frames at 60 fps reach 1000 ms back, from 1010 to 10. The grid never reaches exactly 0.
    EXPECT_EQ(odd.leadInFrames(), 60);
    EXPECT_EQ(odd.frameTimeMs(-60), 10);
}

TEST(CaptureSpan, NoFrameFallsOnOrAfterTheSpanEnd)
{
    // At 3 fps, frame 2 of a 667 ms span starts at 666.67 ms, which rounds to the span's end.
    const CaptureSpan span{90333, 91000, 3};
    ASSERT_EQ(span.frameCount(), 3);
    EXPECT_EQ(span.frameTimeMs(2), 90999);
}

TEST(CaptureSpan, SoundOfAShortenedCaptureEndsWithItsLastFrame)
{
    const CaptureSpan span{0, 91000, 60};
    // 100 frames at 60 fps last 1.667 s, which is 80000 samples.
    EXPECT_EQ(span.samplesBeforeFrame(100), 80000);
    EXPECT_EQ((CaptureSpan{0, 1000, 7}.samplesBeforeFrame(1)), 6857); // 48000 / 7 rounded down
}

TEST(CaptureSpan, TheShowIsDrawnAtTheLeastMultipleOfTheRateFrom60Up)
{
    // The smallest multiple at or above 60: 7 × 9 = 63, 45 × 2 = 90, 1 × 60 = 60.
    const std::pair<int, int> cases[] = {{60, 1}, {61, 1}, {240, 1}, {30, 2}, {45, 2}, {25, 3}, {7, 9}, {1, 60}};
    for (const auto& [fps, k] : cases) {
        EXPECT_EQ(drawnFramesPerWritten(fps), k) << fps;
        EXPECT_GE(fps * k, drawnRateFloor);
    }
}

TEST(CaptureSpan, EveryKthDrawnFrameFallsOnAWrittenFrameTime)
{
    for (const int fps : {1, 7, 24, 25, 30, 59}) {
        const int k = drawnFramesPerWritten(fps);
        const CaptureSpan written{20000, 23000, fps};
        const CaptureSpan drawn{20000, 23000, fps * k};
        // At 25 fps, for example, written frame 1 is at 40 ms, and so is drawn frame 3 at 75 fps.
        // The check runs from the first lead-in frame to the last frame of the span.
        for (std::int64_t n = -written.leadInFrames(); n < written.frameCount(); ++n)
            ASSERT_EQ(drawn.frameTimeMs(n * k), written.frameTimeMs(n)) << fps << " fps, frame " << n;
        EXPECT_GE(drawn.leadInFrames(), written.leadInFrames() * k);
    }
}

} // namespace
