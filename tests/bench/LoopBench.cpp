// What the engine's loop adds over the driver: time per frame pass with no scene active,
// with five trivial scenes, and for a bare clear-and-swap loop in the same kind of window.
// Run on a display (Xvfb with Mesa's software renderer when headless).
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/Demo.h"
#include "platform/GLWindow.h"
#include "platform/MessageQueue.h"
#include "process/ProcessHooks.h"

namespace {

constexpr int framesPerRun = 2000;
using Clock = std::chrono::steady_clock;

class IdleScene : public Scene {
public:
    std::int32_t init(std::int32_t) override { return 1; }
    std::int32_t render(std::int32_t) override { return 1; }
    void release() override { }
};

// Microseconds per swapped frame of a Demo with the given scenes active.
double loopMicroseconds(int activeScenes)
{
    IdleScene scenes[5];
    IdleScene distant;
    Demo demo("loop bench", 640, 480, 32, false);
    for (int i = 0; i < activeScenes; ++i)
        demo.addScene(&scenes[i], 0, 1'000'000'000);
    demo.addScene(&distant, 999'000'000, 1'000'000'000); // keeps the show from ending
    int frames = 0;
    Clock::time_point start;
    ProcessHooksGuard guard;
    guard.hooks().swapObserver = [&] {
        if (++frames == 1)
            start = Clock::now();
        if (frames == framesPerRun + 1)
            postQuitMessage(0);
    };
    demo.run(0);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / framesPerRun;
    guard.hooks().swapObserver = {};
    demo.shutdown();
    return us;
}

double bareSwapMicroseconds()
{
    GLWindow window;
    if (!window.create("swap bench", 640, 480, 32, false) || !window.show())
        return 0.0;
    const auto start = Clock::now();
    for (int i = 0; i < framesPerRun; ++i) {
        WindowMessage message;
        while (peekMessage(message))
            dispatchMessage(message);
        window.swapBuffers();
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / framesPerRun;
    window.kill();
    return us;
}

} // namespace

int main()
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const double bare = bareSwapMicroseconds();
    const double none = loopMicroseconds(0);
    const double trivial = loopMicroseconds(5);
    std::printf("frame passes per run: %d, 640x480 window\n", framesPerRun);
    std::printf("driver only (messages + swap):  %8.1f us/frame\n", bare);
    std::printf("loop, no scene active:          %8.1f us/frame  (+%.1f over the driver)\n", none, none - bare);
    std::printf("loop, five trivial scenes:      %8.1f us/frame  (+%.1f over the driver)\n", trivial, trivial - bare);
    return 0;
}
