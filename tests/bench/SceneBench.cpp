// Frame rate of each stretch of the show under the current GL renderer, in a 640x480 window,
// and the GL calls each frame makes, counted by linker wrappers around the real entry points.
// The show is stepped on a manual clock (60 show-frames a second by default) through the real
// engine loop; each frame's cost is the wall time from one swap to the next.
// The presentation's cost beside it: the show played again straight into the window and
// through a 4x multisampled frame, and a bare loop that only clears and presents, straight
// and through a framebuffer with a blit, for the floor of what an offscreen frame costs.
//
//   bench_scenes [framesPerSecond]
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/FramebufferFunctions.h"
#include "platform/GLWindow.h"
#include "runner/ShowHarness.h"
#include "tests/bench/SceneBenchCounters.h"
#include "tests/support/GLTestWindow.h"

namespace {

// One timed frame: the show time it was rendered at, the wall milliseconds since the previous
// frame callback, and the counted calls made in between.
struct FrameCost {
    std::int32_t showTime;
    double wallMs;
    CallCounts calls;
};

// A half-open range of show time in milliseconds: a frame at `until` belongs to the next range.
struct Stretch {
    const char* name;
    std::int32_t from;
    std::int32_t until;
};

// These ranges overlap (Begin ends at 21000, Sphere starts at 20000), so one frame can count in
// several rows.
const Stretch sceneWindows[] = {
    {"Begin window", 0, 21000},    {"Sphere window", 20000, 45500}, {"Tunel window", 45500, 65000},
    {"Star window", 62500, 91000}, {"Text window", 71000, 91000},
};

// Contiguous, non-overlapping ranges from 0 to 91000, so each frame lands in exactly one row.
const Stretch timeline[] = {
    {"Begin", 0, 20000},          {"Begin+Sphere", 20000, 21000}, {"Sphere", 21000, 45500},    {"Tunel", 45500, 62500},
    {"Tunel+Star", 62500, 65000}, {"Star", 65000, 71000},         {"Star+Text", 71000, 91000},
};

// Adds the counts of kinds in [from, until); with firstGluKind and firstRequestKind as bounds it
// splits the table into GL calls, GLU calls and requests.
std::uint64_t sum(const CallCounts& calls, int from, int until)
{
    std::uint64_t total = 0;
    for (int kind = from; kind < until; ++kind)
        total += calls[kind];
    return total;
}

std::uint64_t of(const CallCounts& calls, Counted kind)
{
    return calls[static_cast<int>(kind)];
}

// Prints one row for the frames inside the stretch: mean ms, the rate that mean implies, the 95th
// percentile, and per-frame averages of GL calls, GLU calls, enable/disable reaching GL against
// requested, and texture binds against requested.
void printStretch(const Stretch& stretch, const std::vector<FrameCost>& frames)
{
    std::vector<double> ms;
    CallCounts calls{};
    for (const FrameCost& frame : frames) {
        if (frame.showTime < stretch.from || frame.showTime >= stretch.until)
            continue;
        ms.push_back(frame.wallMs);
        for (int kind = 0; kind < countedKinds; ++kind)
            calls[kind] += frame.calls[kind];
    }
    // A stretch with no frames prints no row.
    if (ms.empty())
        return;
    const double n = static_cast<double>(ms.size());
    double total = 0;
    for (const double m : ms)
        total += m;
    std::sort(ms.begin(), ms.end());
    const double mean = total / n;
    // Index floor(0.95 * (n - 1)) of the sorted times: with 21 frames it is 0.95 * 20 = 19, the
    // second slowest.
    const double slow = ms[static_cast<std::size_t>(0.95 * (n - 1))];
    // Set beside the requests so the row shows how many switches reached GL for the switches asked
    // for.
    const double switches = of(calls, Counted::glEnable) + of(calls, Counted::glDisable);
    const double requests = of(calls, Counted::stateEnableRequest) + of(calls, Counted::stateDisableRequest);
    std::printf("%-14s %6.1f-%5.1f s %5zu %7.2f %7.1f %7.2f %8.1f %6.1f %8.2f / %5.1f %8.2f / %5.1f\n", stretch.name,
                stretch.from / 1000.0, stretch.until / 1000.0, ms.size(), mean, 1000.0 / mean, slow,
                sum(calls, 0, firstGluKind) / n, sum(calls, firstGluKind, firstRequestKind) / n, switches / n,
                requests / n, of(calls, Counted::glBindTexture) / n, of(calls, Counted::bindRequest) / n);
}

// Mean wall ms of the frames in the stretch, or 0 when none fall in it; printPresentation reads 0
// as no data.
double meanMs(const Stretch& stretch, const std::vector<FrameCost>& frames)
{
    double total = 0;
    int count = 0;
    for (const FrameCost& frame : frames) {
        if (frame.showTime >= stretch.from && frame.showTime < stretch.until) {
            total += frame.wallMs;
            ++count;
        }
    }
    return count > 0 ? total / count : 0.0;
}

// Wall time per frame of the show played with these settings, path forced.
std::vector<FrameCost> playTimed(int framesPerSecond, PresentationPath path, const DemoSettings& settings)
{
    // Unlike main's callback this one reads no call counts, so every FrameCost here keeps zero
    // calls.
    std::vector<FrameCost> frames;
    auto previous = std::chrono::steady_clock::now();
    ShowHarness harness;
    harness.settings = settings;
    // The forced path overrides whatever path the given settings carry.
    harness.settings.frame.path = path;
    harness.onFrame = [&](const ShowFrame& frame) {
        const auto now = std::chrono::steady_clock::now();
        // Frame 0 has no earlier callback to measure from, so it is only used to start the clock.
        if (frame.index > 0)
            frames.push_back({frame.showTime, std::chrono::duration<double, std::milli>(now - previous).count(), {}});
        // The clock is read again after the bookkeeping so that the push_back is not charged to
        // the next frame.
        previous = std::chrono::steady_clock::now();
    };
    harness.play(steppedFrameTimes(0, 91000, framesPerSecond));
    return frames;
}

// Milliseconds per frame of a loop that clears a 640x480 frame and presents it: straight in
// the window, and drawn into a framebuffer that is blitted to the window.
void bareFrameCosts(double& directMs, double& blitMs)
{
    // On any failure below both results stay 0, which main treats as having no floor.
    constexpr int frames = 600;
    directMs = blitMs = 0;
    GLTestWindow test;
    if (!test.ok())
        return;
    const FramebufferFunctions gl = loadFramebufferFunctions();
    if (!gl.available())
        return;
    // A 640x480 RGB8 colour and 24-bit depth renderbuffer pair, the size of the window's frame, so
    // the blit copies pixel for pixel.
    GLuint framebuffer = 0;
    GLuint buffers[2] = {};
    gl.genFramebuffers(1, &framebuffer);
    gl.genRenderbuffers(2, buffers);
    gl.bindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, 640, 480);
    gl.bindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 640, 480);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    auto timeLoop = [&](bool offscreen) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            // Binding GL_FRAMEBUFFER sets both the read and the draw target, so each offscreen
            // frame clears the framebuffer again after the previous blit.
            gl.bindFramebuffer(GL_FRAMEBUFFER, offscreen ? framebuffer : 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (offscreen) {
                // Only the draw target moves to the window; the read target stays on the
                // framebuffer, which is what the blit copies from.
                gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                gl.blitFramebuffer(0, 0, 640, 480, 0, 0, 640, 480, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
            test.window->swapBuffers();
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    };
    // The first pass is thrown away so that one-time start-up costs do not fall into either
    // measured figure.
    timeLoop(false); // warm up
    directMs = timeLoop(false);
    blitMs = timeLoop(true);
    // The window's framebuffer is bound again before the objects are deleted.
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.deleteFramebuffers(1, &framebuffer);
    gl.deleteRenderbuffers(2, buffers);
}

// Prints per stretch the offscreen mean, the direct mean, their difference as the cost of
// presenting, the multisampled mean and what multisampling adds over the plain offscreen frame.
void printPresentation(const Stretch& stretch, const std::vector<FrameCost>& offscreen,
                       const std::vector<FrameCost>& direct, const std::vector<FrameCost>& multisampled)
{
    const double frame = meanMs(stretch, offscreen);
    const double straight = meanMs(stretch, direct);
    const double smooth = meanMs(stretch, multisampled);
    // No offscreen frames in the stretch means no row.
    if (frame == 0)
        return;
    std::printf("%-14s %8.2f %8.2f %8.2f %8.2f %8.2f\n", stretch.name, frame, straight, frame - straight, smooth,
                smooth - frame);
}

} // namespace

int main(int argc, char** argv)
{
    // A non-numeric or missing-digit argument gives 0 and ends in the usage message with exit code
    // 2.
    const int framesPerSecond = argc > 1 ? std::atoi(argv[1]) : 60;
    if (framesPerSecond <= 0) {
        std::fprintf(stderr, "usage: bench_scenes [framesPerSecond]\n");
        return 2;
    }

    std::vector<FrameCost> frames;
    std::string renderer;
    auto previous = std::chrono::steady_clock::now();
    // The counters are running totals since the program started, so each frame's calls are the
    // difference from this snapshot.
    CallCounts previousCalls{};
    ShowHarness harness;
    harness.settings.frame.path = PresentationPath::Offscreen;
    harness.onFrame = [&](const ShowFrame& frame) {
        const auto now = std::chrono::steady_clock::now();
        const CallCounts& calls = callCounts();
        // Frame 0 only names the renderer, once the window's context exists, and sets the
        // baselines; glGetString may return null, printed as "?".
        if (frame.index == 0) {
            const auto* name = glGetString(GL_RENDERER);
            renderer = name != nullptr ? reinterpret_cast<const char*>(name) : "?";
        } else {
            FrameCost cost{frame.showTime, std::chrono::duration<double, std::milli>(now - previous).count(), {}};
            for (int kind = 0; kind < countedKinds; ++kind)
                cost.calls[kind] = calls[kind] - previousCalls[kind];
            frames.push_back(cost);
        }
        // Snapshot and clock are taken after the frame's bookkeeping, as in playTimed.
        previousCalls = calls;
        previous = std::chrono::steady_clock::now();
    };
    // The exit code of this first play is what main returns at the end; the tables are printed
    // whether or not it succeeded.
    const int exitCode = harness.play(steppedFrameTimes(0, 91000, framesPerSecond));

    std::printf("dawnSequence scenes: 640x480 window, renderer \"%s\"\n", renderer.c_str());
    std::printf("show stepped at %d frames per show-second; cost of a frame = wall time from swap to swap\n",
                framesPerSecond);
    std::printf("GL calls: the scenes' and overlay's GL entry points (GLU's own GL calls not seen); "
                "switch = glEnable+glDisable reaching GL / stateEnable+stateDisable requested; "
                "bind = glBindTexture reaching GL / TextureManager::bind requested\n\n");
    std::printf("%-14s %-14s %5s %7s %7s %7s %8s %6s %16s %16s\n", "stretch", "show time", "frames", "ms", "fps",
                "p95 ms", "GL/frame", "GLU", "switch/request", "bind/request");
    for (const Stretch& stretch : timeline)
        printStretch(stretch, frames);
    std::printf("\n");
    for (const Stretch& stretch : sceneWindows)
        printStretch(stretch, frames);
    printStretch({"whole show", 0, 91000}, frames);

    // Totals over all timed frames; if there were none, every total stays 0 and the loop below
    // prints nothing.
    CallCounts totals{};
    for (const FrameCost& frame : frames)
        for (int kind = 0; kind < countedKinds; ++kind)
            totals[kind] += frame.calls[kind];
    std::printf("\ncalls per frame over the whole show:\n");
    for (int kind = 0; kind < countedKinds; ++kind) {
        // Kinds never called over the whole show are left out of the list.
        if (totals[kind] > 0)
            std::printf("  %-24s %8.2f\n", countedName(kind), static_cast<double>(totals[kind]) / frames.size());
    }

    // The same show again with default settings and the direct path, then offscreen with 4
    // samples, for the presentation table.
    const std::vector<FrameCost> direct = playTimed(framesPerSecond, PresentationPath::Direct, {});
    DemoSettings multisample;
    multisample.frame.samples = 4;
    const std::vector<FrameCost> multisampled = playTimed(framesPerSecond, PresentationPath::Offscreen, multisample);
    double bareDirect = 0;
    double bareBlit = 0;
    bareFrameCosts(bareDirect, bareBlit);

    std::printf("\npresentation, ms per frame: the show through its offscreen frame (the table above), straight\n"
                "into the window, the difference (what presenting the frame costs), through a 4x multisampled\n"
                "frame, and what multisampling adds\n\n");
    std::printf("%-14s %8s %8s %8s %8s %8s\n", "stretch", "frame", "direct", "present", "msaa 4x", "msaa+");
    for (const Stretch& stretch : timeline)
        printPresentation(stretch, frames, direct, multisampled);
    printPresentation({"whole show", 0, 91000}, frames, direct, multisampled);
    const Stretch whole{"whole show", 0, 91000};
    // Whole-show cost of presenting: offscreen mean minus direct mean.
    const double present = meanMs(whole, frames) - meanMs(whole, direct);
    std::printf("\nbare 640x480 loop (clear and present): %.3f ms straight, %.3f ms through a framebuffer and a "
                "blit: floor %.3f ms\n",
                bareDirect, bareBlit, bareBlit - bareDirect);
    // Printed only when the bare loop measured a positive floor; a failed bareFrameCosts leaves 0
    // - 0 and skips the ratio.
    if (bareBlit - bareDirect > 0)
        std::printf("the show's presentation against that floor: %.3f ms, %.2fx\n", present,
                    present / (bareBlit - bareDirect));
    return exitCode;
}
