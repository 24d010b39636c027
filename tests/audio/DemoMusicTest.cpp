#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "audio/ModuleSource.h"
#include "engine/Demo.h"
#include "engine/Scene.h"
#include "engine/Timer.h"
#include "process/MessageBoxRecorder.h"
#include "process/ProcessHooks.h"
#include "resources/ResourceTable.h"
#include "tests/audio/DiskAudio.h"
#include "tests/audio/Signal.h"
#include "tests/support/ChildProcess.h"

using namespace std::chrono_literals;

namespace {

constexpr int soundtrackId = 142;
constexpr int rate = 44100;

// How many frames the device had written when the show's clock started: the clock's
// first reading is the one run() takes to start it.
struct ClockStartProbe {
    static std::int64_t read()
    {
        if (!started) {
            started = true;
            framesAtStart = disk->framesWritten();
        }
        return steadyTickSource().read();
    }

    static inline const DiskAudio* disk = nullptr;
    static inline bool started = false;
    static inline std::size_t framesAtStart = 0;
};

// Clears the screen and nothing else.
class ClearScene : public Scene {
public:
    std::int32_t init(std::int32_t) override
    {
        std::snprintf(name, sizeof name, "Clear");
        return 1;
    }
    std::int32_t render(std::int32_t) override
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return 1;
    }
    void release() override { }
};

// Clears the screen; its first init takes a while, so that music started by the load
// rather than by run() would sound long before the clock starts.
class SlowStartScene : public ClearScene {
public:
    std::int32_t init(std::int32_t mode) override
    {
        std::snprintf(name, sizeof name, "SlowStart");
        if (mode == RegisterResources)
            pause(500ms);
        return 1;
    }
};

// Where the soundtrack's own first sound lies, rendered the way the device renders it.
std::size_t soundtrackLead(const ResourceBytes& bytes)
{
    auto source = ModuleSource::open(bytes.data, bytes.size, rate, ModuleSource::Ending::Loop);
    Signal out;
    out.samples.resize(static_cast<std::size_t>(10 * rate * 2));
    out.samples.resize(source->render(out.samples.data(), out.frames()) * 2);
    return out.firstSound();
}

TEST(DemoMusic, SoundtrackStartsWhenTheClockStartsAndStopsWithTheShow)
{
    const ResourceBytes bytes = findResource(soundtrackId);
    if (!bytes)
        GTEST_SKIP() << "resource 142 is not embedded yet";
    const std::size_t lead = soundtrackLead(bytes);
    ASSERT_LT(lead, static_cast<std::size_t>(5 * rate)) << "the soundtrack opens with a long silence";

    DiskAudio disk;
    ClockStartProbe::disk = &disk;
    ClockStartProbe::started = false;
    ProcessHooksGuard guard;
    guard.hooks().clock = {ClockStartProbe::read, steadyTickSource().frequency};
    MessageBoxRecorder boxes;
    SlowStartScene scene;
    {
        Demo demo("t", 640, 480, 32, false);
        ASSERT_NE(demo.window, nullptr);
        EXPECT_NE(demo.setMusic(soundtrackId), 0u);
        demo.addScene(&scene, 0, 1500);
        EXPECT_EQ(demo.run(0), 0);
        pause(200ms); // stopped: what the device writes now must be silence
        demo.shutdown();
    }
    ASSERT_TRUE(ClockStartProbe::started);

    const Signal out = disk.written();
    const std::size_t clockStart = ClockStartProbe::framesAtStart;
    const std::size_t start = out.firstSound();
    ASSERT_LT(start, out.frames()) << "the device wrote only silence";
    // play() comes right before the clock starts; the device may finish one buffer between.
    EXPECT_GE(start + deviceBufferFrames, clockStart + lead) << "music before the clock started";
    EXPECT_LE(start, clockStart + lead + 4 * deviceBufferFrames) << "music long after the clock started";
    EXPECT_GT(out.rms(start, rate), 0.01) << "the first second of the show has its music";
    EXPECT_LT(out.peak(out.frames() - 2 * deviceBufferFrames, 2 * deviceBufferFrames), Signal::soundThreshold)
        << "still sounding after the show ended";
}

// How far the music trails the show's clock in each swapped frame, in milliseconds of the
// clock since the music started (negative: the music is ahead, by the buffers in flight).
struct LagRecord {
    std::vector<std::int64_t> lags;
    std::vector<std::int32_t> clock;
};

// The disk device keeps its pace by sleeping a fixed time after each 1024-frame buffer
// (23.2 ms of sound): 20 ms leaves room for rendering and writing the buffer and for a late
// wake-up on a busy machine, where its own 23 ms fell behind the clock by 40 ms a second. A
// sound card is paced by its own clock instead, and never falls behind.
constexpr int deviceSleepMs = 20;

// Plays the soundtrack with a bare scene for lengthMs on the real clock and the disk device;
// atFrame runs in every swap, after the lag of that frame is noted. Each swap waits 5 ms, as
// a display's vertical blank would: a loop spinning through thousands of frames a second
// would starve the device's thread, which keeps its pace by sleeping between buffers.
LagRecord playWithMusic(Demo& demo, std::int32_t lengthMs, const std::function<void(int)>& atFrame = {})
{
    LagRecord record;
    ProcessHooksGuard guard;
    int frame = 0;
    guard.hooks().swapObserver = [&] {
        const std::int32_t clock = demo.timer->elapsedMs();
        record.clock.push_back(clock);
        record.lags.push_back(clock - demo.music.positionMs());
        if (atFrame)
            atFrame(frame);
        ++frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    ClearScene scene;
    demo.addScene(&scene, 0, lengthMs);
    EXPECT_EQ(demo.run(0), 0);
    demo.shutdown();
    return record;
}

// The loop compares the clock with the music in every frame; on a machine that keeps up, the
// device plays as fast as the clock runs and the music is never moved.
TEST(DemoMusic, ANormalRunNeverMovesTheMusic)
{
    if (!findResource(soundtrackId))
        GTEST_SKIP() << "resource 142 is not embedded yet";
    DiskAudio disk(deviceSleepMs);
    MessageBoxRecorder boxes;
    Demo demo("t", 320, 240, 32, false);
    ASSERT_NE(demo.setMusic(soundtrackId), 0u);
    const LagRecord record = playWithMusic(demo, 3000);
    ASSERT_FALSE(record.lags.empty());
    EXPECT_EQ(demo.music.resyncs, 0);
    const std::int64_t worst = *std::max_element(record.lags.begin(), record.lags.end());
    std::printf("largest lag of the music behind the clock in %zu frames: %lld ms\n", record.lags.size(),
                static_cast<long long>(worst));
    EXPECT_LE(worst, MusicPlayer::maxLagMs);
}

// The whole process stopped for 1.5 s (SIGSTOP, then SIGCONT from another process), as a
// suspended machine or a debugger would hold it: the clock ran on, the device did not. The
// first frame after the pause finds the music that far behind and moves it to the clock.
TEST(DemoMusic, AfterTheProcessWasStoppedTheMusicCatchesUpWithTheClockInTheNextFrame)
{
    if (!findResource(soundtrackId))
        GTEST_SKIP() << "resource 142 is not embedded yet";
    using namespace std::chrono;
    constexpr auto stall = 1500ms;
    DiskAudio disk(deviceSleepMs);
    MessageBoxRecorder boxes;
    Demo demo("t", 320, 240, 32, false);
    ASSERT_NE(demo.setMusic(soundtrackId), 0u);
    int stoppedAt = -1;
    const LagRecord record = playWithMusic(demo, 3000, [&](int frame) {
        if (stoppedAt >= 0 || demo.timer->elapsedMs() < 500)
            return;
        stoppedAt = frame;
        ChildProcess waker([stall] {
            std::this_thread::sleep_for(stall);
            kill(getppid(), SIGCONT);
            std::_Exit(0);
        });
        raise(SIGSTOP);
        EXPECT_EQ(waker.waitForExit(5s), 0);
    });
    ASSERT_GE(stoppedAt, 0);
    ASSERT_GT(record.lags.size(), static_cast<std::size_t>(stoppedAt + 1)) << "no frame after the stop";
    // The frame drawn after the pause comes at least the pause later.
    EXPECT_GE(record.clock[stoppedAt + 1] - record.clock[stoppedAt], duration_cast<milliseconds>(stall).count() - 50);
    EXPECT_EQ(demo.music.resyncs, 1);
    // In the frames after the pause, the music is where the clock is, give or take the
    // device's buffers.
    const std::size_t after = stoppedAt + 1;
    for (std::size_t frame = after; frame < std::min(after + 10, record.lags.size()); ++frame)
        EXPECT_LE(std::abs(record.lags[frame]), 100) << "frame " << frame << ", after the stop in frame " << stoppedAt;
}

} // namespace
