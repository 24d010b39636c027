// The main loop in a real window on the real driver, with a stepped clock: every
// swapped frame moves show time on by a fixed step, and keys and close requests arrive
// as real SDL events.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Demo.h"
#include "platform/GLStateCache.h"
#include "platform/GLWindow.h"
#include "process/MessageBoxRecorder.h"
#include "process/ProcessHooks.h"
#include "tests/support/GLTestWindow.h"
#include "tests/support/SdlEvents.h"

namespace {

std::int64_t clockMs = 0;
std::int64_t readClock()
{
    return clockMs;
}

struct Render {
    int frame;
    std::string scene;
    std::int32_t local;
};

struct InitCall {
    std::string scene;
    std::int32_t mode;
    bool windowShown;
    bool contextCurrent;
    std::int32_t cachedStates;
};

// Shared record of what the scenes saw, in call order.
struct Journal {
    int frame = 0; // swaps so far
    std::vector<Render> renders;
    std::vector<InitCall> inits;
};

class JournalScene : public Scene {
public:
    JournalScene(Journal& journal, const char* sceneName)
        : journal(journal)
        , fixedName(sceneName)
    {
    }

    std::int32_t init(std::int32_t mode) override
    {
        std::strncpy(name, fixedName.c_str(), sizeof name - 1);
        SDL_Window* current = SDL_GL_GetCurrentWindow();
        const bool shown = current != nullptr && (SDL_GetWindowFlags(current) & SDL_WINDOW_SHOWN) != 0;
        journal.inits.push_back({fixedName, mode, shown, current != nullptr, stateCount});
        if (onInit)
            onInit(mode);
        return initResult;
    }

    std::int32_t render(std::int32_t t) override
    {
        journal.renders.push_back({journal.frame, fixedName, t});
        return renderResult ? renderResult(t) : 1;
    }

    void release() override { ++releases; }

    Journal& journal;
    std::string fixedName;
    std::int32_t initResult = 1;
    std::function<std::int32_t(std::int32_t)> renderResult;
    std::function<void(std::int32_t)> onInit;
    int releases = 0;
};

class DemoLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        clockMs = 1'000'000;
        hooks.hooks().clock = {readClock, 1000};
    }

    // Runs the show with every swap moving the clock on by stepMs; afterFrame sees each
    // swapped frame (numbered from 1) before the clock moves.
    int play(Demo& demo, std::int32_t offsetMs = 0, std::int64_t stepMs = 1, std::function<void(int)> afterFrame = {})
    {
        hooks.hooks().swapObserver = [&, stepMs, afterFrame] {
            ++journal.frame;
            if (afterFrame)
                afterFrame(journal.frame);
            clockMs += stepMs;
        };
        return demo.run(offsetMs);
    }

    std::vector<std::string> scenesInFrame(int frame) const
    {
        std::vector<std::string> names;
        for (const Render& render : journal.renders) {
            if (render.frame == frame)
                names.push_back(render.scene);
        }
        return names;
    }

    ProcessHooksGuard hooks;
    Journal journal;
};

using Names = std::vector<std::string>;

TEST_F(DemoLoopTest, ScenesRenderInsideTheirWindowsInRegistrationOrderWithLocalTime)
{
    JournalScene a(journal, "A"), b(journal, "B"), c(journal, "C");
    Demo demo("loop", 320, 240, 32, false);
    demo.addScene(&a, 0, 5);
    demo.addScene(&b, 3, 8);
    demo.addScene(&c, 6, 10);
    EXPECT_EQ(demo.showLength, 10);

    EXPECT_EQ(play(demo), 0);

    // Frame f is drawn at show time f.
    const Names expected[] = {{"A"}, {"A"}, {"A"}, {"A", "B"}, {"A", "B"}, {"B"}, {"B", "C"}, {"B", "C"}, {"C"}, {"C"}};
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ(scenesInFrame(t), expected[t]) << "show time " << t;
    for (const Render& render : journal.renders) {
        const std::int32_t start = render.scene == "A" ? 0 : render.scene == "B" ? 3 : 6;
        EXPECT_EQ(render.local, render.frame - start);
    }
    // The frame at the show's length renders nothing and is not swapped.
    EXPECT_EQ(journal.frame, 10);
    demo.shutdown();
    EXPECT_EQ(a.releases + b.releases + c.releases, 3);
}

TEST_F(DemoLoopTest, StartSequenceInitialisesInModeZeroThenTwoWithTheWindowShown)
{
    JournalScene a(journal, "A"), b(journal, "B");
    Demo demo("loop", 320, 240, 32, false);
    demo.addScene(&a, 0, 2);
    demo.addScene(&b, 0, 2);
    play(demo);
    ASSERT_EQ(journal.inits.size(), 4u);
    EXPECT_EQ(journal.inits[0].mode, 0);
    EXPECT_FALSE(journal.inits[0].windowShown);
    EXPECT_EQ(journal.inits[1].scene, "B");
    EXPECT_EQ(journal.inits[2].mode, 2);
    EXPECT_TRUE(journal.inits[2].windowShown);
    EXPECT_EQ(journal.inits[3].mode, 2);
    demo.shutdown();
}

TEST_F(DemoLoopTest, OffsetShiftsEveryReading)
{
    JournalScene early(journal, "Early"), late(journal, "Late");
    Demo demo("loop", 320, 240, 32, false);
    demo.addScene(&early, 0, 5000);
    demo.addScene(&late, 4000, 5003);
    EXPECT_EQ(play(demo, 5000), 0);
    ASSERT_FALSE(journal.renders.empty());
    EXPECT_EQ(journal.renders.front().scene, "Late");
    EXPECT_EQ(journal.renders.front().local, 1000);
    EXPECT_EQ(journal.frame, 3);
    demo.shutdown();
}

TEST_F(DemoLoopTest, EscapeEndsTheShowWithZeroAndSkipsTheSwap)
{
    JournalScene a(journal, "A");
    Demo demo("loop", 320, 240, 32, false);
    demo.addScene(&a, 0, 100000);
    const int result = play(demo, 0, 1, [](int frame) {
        if (frame == 3)
            pushKeyDown(SDLK_ESCAPE);
    });
    EXPECT_EQ(result, 0);
    // The fourth frame rendered, saw Escape and was not swapped.
    EXPECT_EQ(journal.frame, 3);
    EXPECT_EQ(journal.renders.size(), 4u);
    demo.shutdown();
}

TEST_F(DemoLoopTest, ClosingTheWindowEndsTheShowWithZero)
{
    JournalScene a(journal, "A");
    Demo demo("loop", 320, 240, 32, false);
    demo.addScene(&a, 0, 100000);
    const int result = play(demo, 0, 1, [&](int frame) {
        if (frame == 5)
            pushCloseRequest(demo.window->window);
    });
    EXPECT_EQ(result, 0);
    EXPECT_LE(journal.frame, 6);
    demo.shutdown();
}

TEST_F(DemoLoopTest, ARenderReturningZeroCompletesTheFrameThenEnds)
{
    JournalScene first(journal, "First"), second(journal, "Second");
    first.renderResult = [](std::int32_t t) { return t == 2 ? 0 : 1; };
    Demo demo("loop", 320, 240, 32, false);
    demo.addScene(&first, 0, 100000);
    demo.addScene(&second, 0, 100000);
    EXPECT_EQ(play(demo), 0);
    EXPECT_EQ(scenesInFrame(2), (Names{"First", "Second"}));
    EXPECT_EQ(journal.frame, 3); // the frame was swapped, and no other followed
    demo.shutdown();
}

TEST_F(DemoLoopTest, NoScenesEndsOnTheFirstFrame)
{
    Demo demo("loop", 320, 240, 32, false);
    EXPECT_EQ(demo.showLength, 0);
    EXPECT_EQ(play(demo), 0);
    EXPECT_EQ(journal.frame, 0);
    demo.shutdown();
}

TEST_F(DemoLoopTest, FailedSceneInitIsReportedAndTheShowGoesOn)
{
    MessageBoxRecorder boxes;
    JournalScene good(journal, "Good"), bad(journal, "Bad"), after(journal, "After");
    bad.onInit = [&](std::int32_t mode) { bad.initResult = mode == 0 ? 0 : 1; };
    Demo demo("loop", 320, 240, 32, false);
    demo.addScene(&good, 0, 3);
    demo.addScene(&bad, 0, 3);
    demo.addScene(&after, 0, 3);
    EXPECT_EQ(play(demo), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Failed Initializing scene. Scene name: Bad");
    EXPECT_EQ(boxes.boxes[0].caption, "Error");
    EXPECT_EQ(scenesInFrame(0), (Names{"Good", "Bad", "After"}));
    demo.shutdown();
}

TEST_F(DemoLoopTest, WithoutAWindowRunReturnsOneAtOnce)
{
    MessageBoxRecorder boxes(MessageBoxAnswer::No);
    JournalScene a(journal, "A");
    Demo demo("loop", 720, 400, 32, true); // no such display mode, and the viewer declines a window
    EXPECT_EQ(demo.window, nullptr);
    demo.addScene(&a, 0, 10);
    EXPECT_EQ(play(demo), 1);
    EXPECT_TRUE(journal.inits.empty());
    EXPECT_TRUE(journal.renders.empty());
    demo.shutdown();
    EXPECT_EQ(a.releases, 1);
}

TEST_F(DemoLoopTest, NullTitleBecomesOGL)
{
    Demo demo(nullptr, 320, 240, 32, false);
    ASSERT_NE(demo.window, nullptr);
    EXPECT_STREQ(demo.window->title, "OGL");
    demo.shutdown();
}

TEST_F(DemoLoopTest, ModeSwitchRebuildsTheWindowAndKeepsTheClockRunning)
{
    if (!desktopIs640x480())
        GTEST_SKIP() << "needs a 640x480 display, as the test command's virtual one is";

    JournalScene a(journal, "A");
    // Rebuilding takes 800 ms of show time, which the scenes skip rather than pause.
    a.onInit = [](std::int32_t mode) {
        if (mode == Scene::AfterModeSwitch)
            clockMs += 800;
    };
    Demo demo("switch", 640, 480, 32, false);
    demo.addScene(&a, 0, 100000);
    int switchedAtFrame = 0;
    const int result = play(demo, 0, 10, [&](int frame) {
        if (frame == 2)
            pushKeyDown(SDLK_F11);
        if (switchedAtFrame == 0 && demo.window->fullscreen)
            switchedAtFrame = frame;
        if (frame == 6)
            pushKeyDown(SDLK_ESCAPE);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(switchedAtFrame, 3);
    EXPECT_NE(SDL_GetWindowFlags(demo.window->window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(windowList.count, 1);

    EXPECT_EQ(demo.window->width, 640);
    EXPECT_EQ(demo.window->height, 480);
    EXPECT_STREQ(demo.window->title, "switch");

    // After the start's 0 and 2: modes 1 then 2 in the new context, hidden, cache reset.
    ASSERT_EQ(journal.inits.size(), 4u);
    for (int i : {2, 3}) {
        EXPECT_EQ(journal.inits[i].mode, i == 2 ? 1 : 2);
        EXPECT_TRUE(journal.inits[i].contextCurrent);
        EXPECT_FALSE(journal.inits[i].windowShown);
    }
    // Frames 0-2 at 0, 10, 20 ms; the switch pass renders at 30 and the next frame comes 800 ms later.
    bool jumped = false;
    for (std::size_t i = 1; i < journal.renders.size(); ++i)
        jumped |= journal.renders[i].local - journal.renders[i - 1].local == 800;
    EXPECT_TRUE(jumped);
    demo.shutdown();
}

// A new context's initial state is set behind the capability cache's back; whatever the
// scenes switched through the cache while the new window was being rebuilt must not make
// the cache believe otherwise once the window is shown.
TEST_F(DemoLoopTest, AfterAModeSwitchTheCapabilityCacheMatchesTheNewContext)
{
    if (!desktopIs640x480())
        GTEST_SKIP() << "needs a 640x480 display, as the test command's virtual one is";

    JournalScene a(journal, "A");
    a.onInit = [](std::int32_t mode) {
        if (mode == Scene::AfterUpload)
            stateDisable(GL_BLEND);
    };
    Demo demo("switch", 640, 480, 32, false);
    bool renderedFullscreen = false;
    GLboolean blendOnAfterDisable = GL_FALSE;
    a.renderResult = [&](std::int32_t) {
        stateDisable(GL_BLEND);
        if (demo.window->fullscreen) {
            renderedFullscreen = true;
            blendOnAfterDisable = blendOnAfterDisable || glIsEnabled(GL_BLEND);
        }
        return 1;
    };
    demo.addScene(&a, 0, 100000);
    const int result = play(demo, 0, 10, [&](int frame) {
        if (frame == 2)
            pushKeyDown(SDLK_F11);
        if (frame == 6)
            pushKeyDown(SDLK_ESCAPE);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(renderedFullscreen);
    EXPECT_FALSE(blendOnAfterDisable);
    demo.shutdown();
}

// Counts the frame passes (swaps) between successive actions of a held key.
std::vector<int> framesBetween(const std::vector<int>& actionFrames)
{
    std::vector<int> gaps;
    for (std::size_t i = 1; i < actionFrames.size(); ++i)
        gaps.push_back(actionFrames[i] - actionFrames[i - 1]);
    return gaps;
}

TEST_F(DemoLoopTest, HeldDebugKeyTogglesOnceEvery25FramePasses)
{
    JournalScene a(journal, "A");
    Demo demo("keys", 320, 240, 32, false);
    demo.addScene(&a, 0, 100000);
    std::vector<int> toggles;
    bool visible = false;
    play(demo, 0, 1, [&](int frame) {
        if (demo.overlay.debugVisible != visible) {
            visible = demo.overlay.debugVisible;
            toggles.push_back(frame);
        }
        pushKey(SDL_KEYDOWN, SDLK_F12, KMOD_NONE, frame > 1); // held down, auto-repeating
        if (frame == 80)
            pushKeyDown(SDLK_ESCAPE);
    });
    ASSERT_GE(toggles.size(), 3u);
    EXPECT_EQ(toggles[0], 2); // pressed after frame 1, acted on in the next pass
    for (int gap : framesBetween(toggles))
        EXPECT_EQ(gap, Demo::keyLockPasses);
    demo.shutdown();
}

TEST_F(DemoLoopTest, DebugKeyPressedAgainWithinTheLockIsLost)
{
    JournalScene a(journal, "A");
    Demo demo("keys", 320, 240, 32, false);
    demo.addScene(&a, 0, 100000);
    std::vector<bool> visibleAt(60);
    play(demo, 0, 1, [&](int frame) {
        if (frame < 60)
            visibleAt[frame] = demo.overlay.debugVisible;
        if (frame == 1 || frame == 10)
            pushKeyDown(SDLK_F12);
        if (frame == 2 || frame == 11)
            pushKeyUp(SDLK_F12);
        if (frame == 59)
            pushKeyDown(SDLK_ESCAPE);
    });
    EXPECT_FALSE(visibleAt[1]);
    EXPECT_TRUE(visibleAt[2]);
    EXPECT_TRUE(visibleAt[58]); // the second press came while the lock held, and was released
    demo.shutdown();
}

TEST_F(DemoLoopTest, HeldModeKeySwitchesOnceThenWaits25FramePasses)
{
    if (!desktopIs640x480())
        GTEST_SKIP() << "needs a 640x480 display, as the test command's virtual one is";

    JournalScene a(journal, "A");
    Demo demo("keys", 640, 480, 32, false);
    demo.addScene(&a, 0, 100000);
    std::vector<int> switches;
    bool fullscreen = demo.window->fullscreen;
    play(demo, 0, 1, [&](int frame) {
        if (demo.window->fullscreen != fullscreen) {
            fullscreen = demo.window->fullscreen;
            switches.push_back(frame);
        }
        pushKey(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, frame > 1);
        if (frame == 60)
            pushKeyDown(SDLK_ESCAPE);
    });
    ASSERT_GE(switches.size(), 2u);
    for (int gap : framesBetween(switches))
        EXPECT_EQ(gap, Demo::keyLockPasses);
    demo.shutdown();
}

// A quick tap on a slow machine: the key goes down and up again between two frames, so the
// loop has handled both messages before it looks at the keys. The next frame acts on it all
// the same, once. The loop runs at about 12 frames a second here.
TEST_F(DemoLoopTest, AKeyTappedBetweenTwoFramesActsOnceInTheNextFrame)
{
    constexpr auto slowFrame = std::chrono::milliseconds(80);
    struct Case {
        SDL_Keycode key;
        const char* name;
        bool switchesMode;
    };
    for (const Case& c :
         {Case{SDLK_ESCAPE, "Escape", false}, Case{SDLK_F12, "F12", false}, Case{SDLK_F11, "F11", true}}) {
        if (c.switchesMode && !desktopIs640x480())
            continue; // the fullscreen mode needs a 640x480 display, as the test command's virtual one is
        JournalScene a(journal, "A");
        Demo demo("taps", 640, 480, 32, false);
        demo.addScene(&a, 0, 100000);
        journal = {};
        // Taps after frames 2 and 30: the second comes after the first's 25-frame lock.
        constexpr int lastFrame = 34;
        std::vector<int> actedAt;
        bool debugVisible = false;
        bool fullscreen = false;
        const int result = play(demo, 0, 1, [&](int frame) {
            std::this_thread::sleep_for(slowFrame);
            if (demo.overlay.debugVisible != debugVisible || demo.window->fullscreen != fullscreen)
                actedAt.push_back(frame);
            debugVisible = demo.overlay.debugVisible;
            fullscreen = demo.window->fullscreen;
            if (frame == 2 || frame == 30) {
                pushKeyDown(c.key);
                pushKeyUp(c.key);
            }
            if (frame == lastFrame)
                pushKeyDown(SDLK_ESCAPE);
        });
        EXPECT_EQ(result, 0) << c.name;
        if (c.key == SDLK_ESCAPE) {
            // The third frame rendered, saw the tap and was not swapped.
            EXPECT_EQ(journal.frame, 2) << c.name;
        } else {
            // F12 acts in the pass after the tap, which swaps nothing: the change shows at the
            // swap after; F11's new window swaps its first frame in the next pass.
            EXPECT_EQ(actedAt, (std::vector<int>{3, 31})) << c.name;
        }
        demo.shutdown();
    }
}

} // namespace
