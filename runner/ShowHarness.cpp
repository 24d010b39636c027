/*
 * Plays the real show on a microsecond clock that only the swap observer moves. Each swap reports
 * the frame, then jumps the clock to the next show time, or posts quit after the last one. The
 * clock hook, the observer and the recorder are all scoped around one playShow call.
 */
#include "runner/ShowHarness.h"

#include <algorithm>

#include "engine/Demo.h"
#include "platform/MessageQueue.h"
#include "process/MessageBoxRecorder.h"
#include "process/ProcessHooks.h"
#include "runner/PlayShow.h"
#include "scenes/BeginScene.h"
#include "scenes/TunnelScene.h"

namespace {

// The manual clock counts microseconds; it only moves when the harness moves it.
constexpr std::int64_t ticksPerSecond = 1'000'000;
constexpr std::int64_t ticksPerMs = ticksPerSecond / 1000;
// File-wide because the clock hook is a plain function pointer with no state of its own.
std::int64_t manualTicks = 0;

std::int64_t readManualClock()
{
    return manualTicks;
}

} // namespace

int ShowHarness::play(const std::vector<std::int32_t>& frameTimes)
{
    framesPlayed = 0;
    stopRequested = false;
    messageBoxes.clear();
    // With no times there is no offset to start from, so nothing is played.
    if (frameTimes.empty())
        return 0;
    if (freshProgram) {
        BeginScene::cardDepth = BeginScene::initialCardDepth;
        TunnelScene::tunnelSpeed = TunnelScene::initialTunnelSpeed;
    }

    // The clock is set before the Demo exists: its Timer takes the frequency when it is
    // built. The guard puts the clock and the swap observer back however the run ends.
    ProcessHooksGuard guard;
    guard.hooks().clock = {readManualClock, ticksPerSecond};
    // Reset, because a previous play leaves it at its last frame's ticks.
    manualTicks = 0;
    MessageBoxRecorder recorder(MessageBoxAnswer::Yes);

    const std::int32_t offset = frameTimes.front();
    ShowLaunch launch = defaultShowLaunch();
    launch.width = width > 0 ? width : launch.width;
    launch.height = height > 0 ? height : launch.height;
    launch.fullscreen = fullscreen;
    launch.settings = settings;
    std::size_t next = 0;
    ShowPlayHooks playHooks;
    playHooks.beforeRun = [&](Demo& demo) {
        guard.hooks().swapObserver = [&] {
            if (onFrame)
                onFrame(ShowFrame{framesPlayed, frameTimes[next], demo});
            ++framesPlayed;
            // Example: times {1000, 1040} give offset 1000, so after the first swap the clock
            // jumps to 40 ms, which is 40000 ticks.
            if (++next < frameTimes.size() && !stopRequested)
                manualTicks = static_cast<std::int64_t>(frameTimes[next] - offset) * ticksPerMs;
            else
                postQuitMessage(0);
        };
    };
    // Cleared before shutdown, since the lambda refers to demo and to this call's locals.
    playHooks.afterRun = [&](Demo&) { guard.hooks().swapObserver = {}; };
    const int exitCode = playShow(launch, offset, playHooks);

    for (const MessageBoxRecorder::Box& box : recorder.boxes)
        messageBoxes.push_back(box.caption + ": " + box.text);
    return exitCode;
}

std::vector<std::int32_t> steppedFrameTimes(std::int32_t fromMs, std::int32_t toMs, int framesPerSecond)
{
    std::vector<std::int32_t> times;
    for (std::int64_t n = 0;; ++n) {
        // Rounded to nearest, halves up, as the clock converts its ticks.
        const std::int64_t elapsed = (n * 2000 / framesPerSecond + 1) / 2;
        const std::int64_t time = fromMs + elapsed;
        if (time > toMs)
            break;
        // Above 1000 frames per second, two frames can round to the same millisecond; only one is
        // kept.
        if (times.empty() || times.back() != time)
            times.push_back(static_cast<std::int32_t>(time));
    }
    return times;
}

std::vector<std::int32_t> mergedFrameTimes(std::vector<std::int32_t> times, const std::vector<std::int32_t>& extra)
{
    times.insert(times.end(), extra.begin(), extra.end());
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}
