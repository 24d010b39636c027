// The real show from 60 s, where the last scenes stop clearing the picture and build every
// frame on the one before: the frames must not depend on what the window's back buffer holds
// after a swap. Played on a manual clock through the engine's offscreen frame and straight
// into the window, with the driver keeping the back buffer (as on this renderer) and with a
// swap that clears it on purpose (as a driver that hands back another buffer may).
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/ClearWithoutTrace.h"
#include "runner/FrameImage.h"
#include "runner/ShowHarness.h"

namespace {

// Every swap leaves the window's back buffer cleared to a colour no frame has, as a driver
// that hands back an undefined buffer may: frames built on the previous one straight in the
// window then show it. The test links with --wrap=SDL_GL_SwapWindow, so the window's swap
// comes here.
bool swapClearsBackBuffer = false;

} // namespace

extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);
extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window)
{
    __real_SDL_GL_SwapWindow(window);
    if (swapClearsBackBuffer)
        clearWithoutTrace(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, 1.0f, 0.0f, 1.0f, 1.0f);
}

namespace {

const std::vector<std::int32_t> probeTimes = {66000, 70000, 75000, 80000};

struct Presentation {
    PresentationPath path;
    bool swapClears;
};

std::map<std::int32_t, FrameImage> playFrom60s(Presentation presentation)
{
    swapClearsBackBuffer = presentation.swapClears;
    std::map<std::int32_t, FrameImage> pictures;
    ShowHarness harness;
    harness.settings.frame.path = presentation.path;
    harness.onFrame = [&](const ShowFrame& frame) {
        for (const std::int32_t time : probeTimes)
            if (frame.showTime == time)
                pictures.emplace(time, readBackBuffer());
    };
    EXPECT_EQ(harness.play(mergedFrameTimes(steppedFrameTimes(60000, 80000, 30), probeTimes)), 0);
    swapClearsBackBuffer = false;
    return pictures;
}

bool samePicture(const FrameImage& a, const FrameImage& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

class ShowPresentationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        offscreen = playFrom60s({PresentationPath::Offscreen, false});
        direct = playFrom60s({PresentationPath::Direct, false});
        offscreenCleared = playFrom60s({PresentationPath::Offscreen, true});
        directCleared = playFrom60s({PresentationPath::Direct, true});
    }

    static std::map<std::int32_t, FrameImage> offscreen, direct, offscreenCleared, directCleared;
};

std::map<std::int32_t, FrameImage> ShowPresentationTest::offscreen;
std::map<std::int32_t, FrameImage> ShowPresentationTest::direct;
std::map<std::int32_t, FrameImage> ShowPresentationTest::offscreenCleared;
std::map<std::int32_t, FrameImage> ShowPresentationTest::directCleared;

TEST_F(ShowPresentationTest, BothPathsGiveTheSameFramesWhereTheBackBufferIsKept)
{
    for (const std::int32_t time : probeTimes) {
        ASSERT_EQ(offscreen.count(time), 1u) << time;
        ASSERT_EQ(direct.count(time), 1u) << time;
        EXPECT_EQ(offscreen.at(time).width, 640);
        EXPECT_TRUE(samePicture(offscreen.at(time), direct.at(time))) << "at " << time;
    }
}

TEST_F(ShowPresentationTest, TheOffscreenFrameIgnoresWhatTheSwapLeavesInTheBackBuffer)
{
    for (const std::int32_t time : probeTimes) {
        ASSERT_EQ(offscreenCleared.count(time), 1u) << time;
        EXPECT_TRUE(samePicture(offscreenCleared.at(time), offscreen.at(time))) << "at " << time;
    }
}

// The check that the clearing swap is felt at all: drawn straight into the window, the
// frames built on the previous one show the cleared buffer.
TEST_F(ShowPresentationTest, DrawnStraightIntoTheWindowTheClearedBackBufferShows)
{
    int differing = 0;
    for (const std::int32_t time : probeTimes) {
        ASSERT_EQ(directCleared.count(time), 1u) << time;
        if (!samePicture(directCleared.at(time), direct.at(time)))
            ++differing;
    }
    EXPECT_EQ(differing, static_cast<int>(probeTimes.size()));
}

} // namespace
