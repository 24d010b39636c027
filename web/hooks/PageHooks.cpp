// The page's hooks into the show, installed before main runs. The page (web/page/page.js)
// and its tests reach them through the exported dawn_web_* functions:
//   - the clock: real time, or held at a show time the page sets, or stepped by a fixed
//     amount after every frame, as the native capture tool steps it;
//   - frames: counted, and read back at chosen show times for the tests;
//   - message boxes: shown as a dialog in the page, answered by a click.
#include <GL/gl.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "image/Image.h"
#include "process/ProcessHooks.h"
#include "scenes/BeginScene.h"

namespace {

constexpr std::int64_t ticksPerSecond = 1'000'000; // microseconds

struct PageClock {
    bool held = false;
    double heldMs = 0.0;
    // Stepping: after each frame the held time moves to the next of these.
    bool stepping = false;
    double stepFps = 0.0;
    std::int64_t stepFrame = 0;
    std::vector<std::int32_t> extraTimes; // ascending
};

PageClock pageClock;

struct Capture {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};
std::map<std::int32_t, Capture> captures; // wanted show time -> frame (empty until seen)
int framesShown = 0;

std::int64_t readPageClock()
{
    const double ms = pageClock.held ? pageClock.heldMs : emscripten_get_now();
    return static_cast<std::int64_t>(std::llround(ms * 1000.0));
}

// Frame n of a stepped run comes at n * 1000 / fps ms, rounded to nearest with halves up, as
// the show's clock converts its ticks (and as the native capture tool steps it).
double steppedTime(std::int64_t frame, double fps)
{
    const auto rate = static_cast<std::int64_t>(fps);
    return static_cast<double>((frame * 2000 / rate + 1) / 2);
}

void advanceStep()
{
    const double current = pageClock.heldMs;
    // The clock stops at the last frame asked for, so that the show waits there, running,
    // for the page to read the frames back.
    if (!pageClock.extraTimes.empty() && current >= pageClock.extraTimes.back())
        return;
    while (steppedTime(pageClock.stepFrame + 1, pageClock.stepFps) <= current)
        ++pageClock.stepFrame;
    double next = steppedTime(pageClock.stepFrame + 1, pageClock.stepFps);
    for (const std::int32_t extra : pageClock.extraTimes) {
        if (extra > current && extra < next)
            next = extra;
    }
    pageClock.heldMs = next;
}

void captureFrame()
{
    if (!pageClock.held)
        return;
    const auto found = captures.find(static_cast<std::int32_t>(pageClock.heldMs));
    if (found == captures.end() || !found->second.pixels.empty())
        return;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Capture& capture = found->second;
    capture.width = viewport[2];
    capture.height = viewport[3];
    capture.pixels.resize(static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height) * 4);
    glReadPixels(0, 0, capture.width, capture.height, GL_RGBA, GL_UNSIGNED_BYTE, capture.pixels.data());
}

EM_JS(void, tellPageFrameShown, (int count), {
    if (Module.onFrameShown)
        Module.onFrameShown(count);
});

void onSwap()
{
    captureFrame();
    ++framesShown;
    tellPageFrameShown(framesShown);
    if (pageClock.stepping)
        advanceStep();
}

// The dialog is the page's; the show waits for the answer while the browser runs on.
EM_JS(int, askPage, (const char* text, const char* caption, int yesNo), {
    return Asyncify.handleSleep(function(wakeUp) {
        if (!Module.showMessageBox) {
            wakeUp(yesNo ? 7 : 1);
            return;
        }
        Module.showMessageBox(
            UTF8ToString(text), UTF8ToString(caption), !!yesNo, function(yes) { wakeUp(yesNo ? (yes ? 6 : 7) : 1); });
    });
});

MessageBoxAnswer pageMessageBox(const char* text, const char* caption, MessageBoxButtons buttons, MessageBoxIcon)
{
    const bool yesNo = buttons == MessageBoxButtons::YesNo;
    const int answer = askPage(text, caption, yesNo ? 1 : 0);
    if (!yesNo)
        return MessageBoxAnswer::Ok;
    return answer == 6 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

struct Installed {
    ProcessHooksGuard guard; // lives as long as the program
    Installed()
    {
        guard.hooks().clock = {readPageClock, ticksPerSecond};
        guard.hooks().swapObserver = onSwap;
        guard.hooks().messageBox = pageMessageBox;
    }
};
Installed installed;

} // namespace

extern "C" {

// Holds the clock at this show time (before the show starts: 0, so that the show's time is
// then exactly what the page sets); a negative time lets it run in real time again.
EMSCRIPTEN_KEEPALIVE void dawn_web_hold_clock(double ms)
{
    pageClock.stepping = false;
    pageClock.held = ms >= 0.0;
    pageClock.heldMs = ms;
}

// From now on the clock moves after every frame: to the next frame of a run at fps frames a
// second from show time 0, or to the next time asked for with dawn_web_capture_at, whichever
// comes first, and stays at the last time asked for. Starts from the held time (the show's
// start: hold the clock at 0 first).
EMSCRIPTEN_KEEPALIVE void dawn_web_step_clock(double fps)
{
    fps = std::floor(fps);
    if (fps < 1.0)
        return;
    pageClock.held = true;
    pageClock.stepping = true;
    pageClock.stepFps = fps;
    pageClock.stepFrame = 0;
    while (steppedTime(pageClock.stepFrame + 1, fps) <= pageClock.heldMs)
        ++pageClock.stepFrame;
}

EMSCRIPTEN_KEEPALIVE double dawn_web_clock_ms()
{
    return static_cast<double>(readPageClock()) / 1000.0;
}

// Reads back the frame drawn at this show time when the clock is held or stepped.
EMSCRIPTEN_KEEPALIVE void dawn_web_capture_at(int ms)
{
    captures[ms];
    std::vector<std::int32_t>& extra = pageClock.extraTimes;
    extra.clear();
    for (const auto& [time, capture] : captures)
        extra.push_back(time);
}

// The frame read at that time: RGBA rows, bottom row first; null until it was drawn.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* dawn_web_capture_pixels(int ms)
{
    const auto found = captures.find(ms);
    return found == captures.end() || found->second.pixels.empty() ? nullptr : found->second.pixels.data();
}

EMSCRIPTEN_KEEPALIVE int dawn_web_capture_width(int ms)
{
    const auto found = captures.find(ms);
    return found == captures.end() ? 0 : found->second.width;
}

EMSCRIPTEN_KEEPALIVE int dawn_web_capture_height(int ms)
{
    const auto found = captures.find(ms);
    return found == captures.end() ? 0 : found->second.height;
}

// The show's title picture, for the page's start card: RGBA rows, bottom row first.
namespace {
    Image* titlePicture()
    {
        static Image* picture = imageFromTgaResource(BeginScene::cardTexture);
        return picture;
    }
} // namespace

EMSCRIPTEN_KEEPALIVE const std::uint32_t* dawn_web_title_picture()
{
    return titlePicture() != nullptr ? titlePicture()->pixels : nullptr;
}

EMSCRIPTEN_KEEPALIVE int dawn_web_title_width()
{
    return titlePicture() != nullptr ? titlePicture()->width : 0;
}

EMSCRIPTEN_KEEPALIVE int dawn_web_title_height()
{
    return titlePicture() != nullptr ? titlePicture()->height : 0;
}

EMSCRIPTEN_KEEPALIVE int dawn_web_frames()
{
    return framesShown;
}

} // extern "C"
