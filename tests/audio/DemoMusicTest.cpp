#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "audio/ModuleSource.h"
#include "engine/Demo.h"
#include "engine/Scene.h"
#include "engine/Timer.h"
#include "process/ProcessHooks.h"
#include "resources/ResourceTable.h"
#include "tests/audio/DiskAudio.h"
#include "tests/audio/Signal.h"
#include "process/MessageBoxRecorder.h"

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

// Clears the screen; its first init takes a while, so that music started by the load
// rather than by run() would sound long before the clock starts.
class SlowStartScene : public Scene {
public:
    std::int32_t init(std::int32_t mode) override
    {
        std::snprintf(name, sizeof name, "SlowStart");
        if (mode == RegisterResources)
            pause(500ms);
        return 1;
    }
    std::int32_t render(std::int32_t) override
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return 1;
    }
    void release() override {}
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

} // namespace
