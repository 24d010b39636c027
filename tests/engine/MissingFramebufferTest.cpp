// A driver without framebuffer objects: the show draws straight into the window, says so once
// on stderr, and its frames are those of a driver that has them. The driver hides them when
// told to through its environment, which it reads once per process, so that run is a child
// process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "runner/FrameImage.h"
#include "runner/ShowHarness.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramOutput.h"

namespace {

using namespace std::chrono_literals;

// Before 65 s every scene clears the picture; after it, each frame is built on the last.
const std::vector<std::int32_t> probeTimes = {62000, 66000, 70000};
constexpr const char* notice = "no framebuffer objects: drawing straight to the window";

constexpr int allDirect = 0;
constexpr int someOffscreen = 3;

std::vector<std::int32_t> frameTimes()
{
    return mergedFrameTimes(steppedFrameTimes(60000, 70000, 15), probeTimes);
}

std::string framePath(const std::string& prefix, std::int32_t time)
{
    return prefix + "-" + std::to_string(time) + ".rgb";
}

// Plays the show and hands over the frames at the probe times; offscreen tells whether any
// frame went through the engine's own framebuffer.
std::map<std::int32_t, FrameImage> play(bool& offscreen)
{
    std::map<std::int32_t, FrameImage> pictures;
    ShowHarness harness;
    harness.onFrame = [&](const ShowFrame& frame) {
        offscreen = offscreen || frame.demo.presenter.offscreen();
        for (const std::int32_t time : probeTimes)
            if (frame.showTime == time)
                pictures.emplace(time, readBackBuffer());
    };
    EXPECT_EQ(harness.play(frameTimes()), 0);
    return pictures;
}

// In the child: the driver hides its framebuffer objects (both kinds, and everything that
// would bring them back: a newer GL, the blit, multisampling), stderr goes to a file, and
// the show plays twice, as two windows of one program. The frames of the second play are
// written as raw RGB.
void playWithoutFramebuffers(const std::string& prefix)
{
    setenv("MESA_GL_VERSION_OVERRIDE", "2.1", 1);
    setenv("MESA_EXTENSION_OVERRIDE",
           "-GL_ARB_framebuffer_object -GL_EXT_framebuffer_object -GL_EXT_framebuffer_blit "
           "-GL_EXT_framebuffer_multisample",
           1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int errors = open((prefix + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(errors, 2);

    bool offscreen = false;
    play(offscreen);
    const std::map<std::int32_t, FrameImage> pictures = play(offscreen);
    for (const auto& [time, picture] : pictures) {
        if (std::FILE* file = std::fopen(framePath(prefix, time).c_str(), "wb")) {
            std::fwrite(picture.rgb.data(), 1, picture.rgb.size(), file);
            std::fclose(file);
        }
    }
    std::fflush(nullptr);
    std::_Exit(offscreen ? someOffscreen : allDirect);
}

TEST(MissingFramebuffers, TheShowDrawsStraightToTheWindowSaysSoOnceAndKeepsItsFrames)
{
    const std::string prefix = testing::TempDir() + "no-framebuffers-" + std::to_string(getpid());
    {
        ChildProcess program([&] { playWithoutFramebuffers(prefix); });
        EXPECT_EQ(program.waitForExit(90s), allDirect) << "a frame went through a framebuffer object";
    }
    const std::string errors = readWholeFile(prefix + ".err");
    EXPECT_EQ(occurrences(errors, notice), 1) << errors;

    bool offscreen = false;
    const std::map<std::int32_t, FrameImage> expected = play(offscreen);
    EXPECT_TRUE(offscreen) << "this driver has framebuffer objects: the frames to compare with";
    for (const std::int32_t time : probeTimes) {
        ASSERT_EQ(expected.count(time), 1u) << time;
        const std::string drawn = readWholeFile(framePath(prefix, time));
        EXPECT_EQ(drawn.size(), expected.at(time).rgb.size()) << "at " << time;
        EXPECT_TRUE(drawn == std::string(expected.at(time).rgb.begin(), expected.at(time).rgb.end())) << "at " << time;
        std::remove(framePath(prefix, time).c_str());
    }
    std::remove((prefix + ".err").c_str());
}

} // namespace
