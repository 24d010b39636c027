// Frame rate of each stretch of the show under the current GL renderer, in a 640x480 window,
// and the GL calls each frame makes, counted by linker wrappers around the real entry points.
// The show is stepped on a manual clock (60 show-frames a second by default) through the real
// engine loop; each frame's cost is the wall time from one swap to the next.
//
//   bench_scenes [framesPerSecond]
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/bench/SceneBenchCounters.h"
#include "tests/support/harness/ShowHarness.h"

namespace {

struct FrameCost {
    std::int32_t showTime;
    double wallMs;
    CallCounts calls;
};

struct Stretch {
    const char* name;
    std::int32_t from;
    std::int32_t until;
};

const Stretch sceneWindows[] = {
    {"Begin window", 0, 21000},     {"Sphere window", 20000, 45500}, {"Tunel window", 45500, 65000},
    {"Star window", 62500, 91000},  {"Text window", 71000, 91000},
};

const Stretch timeline[] = {
    {"Begin", 0, 20000},           {"Begin+Sphere", 20000, 21000}, {"Sphere", 21000, 45500},
    {"Tunel", 45500, 62500},       {"Tunel+Star", 62500, 65000},   {"Star", 65000, 71000},
    {"Star+Text", 71000, 91000},
};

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
    if (ms.empty())
        return;
    const double n = static_cast<double>(ms.size());
    double total = 0;
    for (const double m : ms)
        total += m;
    std::sort(ms.begin(), ms.end());
    const double mean = total / n;
    const double slow = ms[static_cast<std::size_t>(0.95 * (n - 1))];
    const double switches = of(calls, Counted::glEnable) + of(calls, Counted::glDisable);
    const double requests = of(calls, Counted::stateEnableRequest) + of(calls, Counted::stateDisableRequest);
    std::printf("%-14s %6.1f-%5.1f s %5zu %7.2f %7.1f %7.2f %8.1f %6.1f %8.2f / %5.1f %8.2f / %5.1f\n", stretch.name,
                stretch.from / 1000.0, stretch.until / 1000.0, ms.size(), mean, 1000.0 / mean, slow,
                sum(calls, 0, firstGluKind) / n, sum(calls, firstGluKind, firstRequestKind) / n, switches / n,
                requests / n, of(calls, Counted::glBindTexture) / n, of(calls, Counted::bindRequest) / n);
}

} // namespace

int main(int argc, char** argv)
{
    const int framesPerSecond = argc > 1 ? std::atoi(argv[1]) : 60;
    if (framesPerSecond <= 0) {
        std::fprintf(stderr, "usage: bench_scenes [framesPerSecond]\n");
        return 2;
    }

    std::vector<FrameCost> frames;
    std::string renderer;
    auto previous = std::chrono::steady_clock::now();
    CallCounts previousCalls{};
    ShowHarness harness;
    harness.onFrame = [&](const ShowFrame& frame) {
        const auto now = std::chrono::steady_clock::now();
        const CallCounts& calls = callCounts();
        if (frame.index == 0) {
            const auto* name = glGetString(GL_RENDERER);
            renderer = name != nullptr ? reinterpret_cast<const char*>(name) : "?";
        } else {
            FrameCost cost{frame.showTime, std::chrono::duration<double, std::milli>(now - previous).count(), {}};
            for (int kind = 0; kind < countedKinds; ++kind)
                cost.calls[kind] = calls[kind] - previousCalls[kind];
            frames.push_back(cost);
        }
        previousCalls = calls;
        previous = std::chrono::steady_clock::now();
    };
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

    CallCounts totals{};
    for (const FrameCost& frame : frames)
        for (int kind = 0; kind < countedKinds; ++kind)
            totals[kind] += frame.calls[kind];
    std::printf("\ncalls per frame over the whole show:\n");
    for (int kind = 0; kind < countedKinds; ++kind) {
        if (totals[kind] > 0)
            std::printf("  %-24s %8.2f\n", countedName(kind), static_cast<double>(totals[kind]) / frames.size());
    }
    return exitCode;
}
