// Cost of one debug HUD frame on the current driver: the lines a frame with two active scenes
// queues (two scene rows and the tables), flushed with debug mode on, against the same lines
// queued and discarded with it off, against a frame with no overlay work at all. Every frame
// clears the screen and ends with glFinish so that the rasteriser's work is counted.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "overlay/DebugHud.h"
#include "overlay/TextOverlay.h"
#include "tests/support/GLTestWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Variant {
    const char* name;
    bool hud;        // the frame queues the HUD lines and flushes
    bool debugOn;    // ... and draws them
    bool status;     // the status line is on screen
    int emptyPrints; // direct prints of an empty text: what a line costs without glyphs
    int glyphPrints; // direct prints of a 50-character scene row
};

const Variant variants[] = {
    {"no overlay work (clear + finish)", false, false, false, 0, 0},
    {"debug off: 13 lines queued, discarded", true, false, false, 0, 0},
    {"debug off, status line showing", true, false, true, 0, 0},
    {"debug on: 2 scene rows + tables", true, true, false, 0, 0},
    {"debug on, status line showing", true, true, true, 0, 0},
    {"13 prints of an empty text", false, false, false, 13, 0},
    {"13 prints of a 50-character scene row", false, false, false, 0, 13},
};

std::int32_t showTimeMs()
{
    static const Clock::time_point start = Clock::now();
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

void hudFrame(TextOverlay& overlay, DebugHud& hud, const DebugHud::ShowClock& clock)
{
    DebugHud::queueSceneRow(overlay, 0, "Star", 41000, 58000, clock() - 41000);
    DebugHud::queueSceneRow(overlay, 1, "Text", 45000, 91000, clock() - 45000);
    hud.queueTables(overlay, 2, clock);
    overlay.flush();
    hud.countFrame();
}

// Microseconds per frame of one variant over `frames` frames.
double runVariant(const Variant& variant, TextOverlay& overlay, DebugHud& hud, int frames)
{
    const DebugHud::ShowClock clock = showTimeMs;
    const char* const row = " 01  Star                   41000   58000    1234 ";
    overlay.debugVisible = variant.debugOn;
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        overlay.statusLife = variant.status ? TextOverlay::statusFlushes : 0;
        if (variant.hud)
            hudFrame(overlay, hud, clock);
        for (int p = 0; p < variant.emptyPrints; ++p)
            overlay.print(0, 16 * p, "%s", "");
        for (int p = 0; p < variant.glyphPrints; ++p)
            overlay.print(0, 16 * p, "%s", row);
        glFinish();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

// Microseconds per frame of queueing the HUD and discarding it, with no GL work at all.
double queueAndDiscardMicroseconds(TextOverlay& overlay, DebugHud& hud, int frames)
{
    const DebugHud::ShowClock clock = showTimeMs;
    overlay.debugVisible = false;
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        overlay.statusLife = 0;
        hudFrame(overlay, hud, clock);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    GLTestWindow gl;
    if (!gl.ok()) {
        std::fprintf(stderr, "no GL window: run on a display (xvfb-run)\n");
        return 1;
    }
    TextOverlay overlay;
    overlay.loadFont();
    if (overlay.font == nullptr) {
        std::fprintf(stderr, "the font picture did not decode\n");
        return 1;
    }
    overlay.buildFont();
    overlay.setStatus("Debug mode %s", "enabled");
    DebugHud hud;

    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("%d frames per run, median of %d runs, window 640x480\n\n", frames, runs);

    std::vector<std::vector<double>> samples(std::size(variants));
    for (int run = 0; run < runs; ++run) {
        // Interleaved, so that a slow moment of the shared machine hits every variant alike.
        for (std::size_t v = 0; v < std::size(variants); ++v)
            samples[v].push_back(runVariant(variants[v], overlay, hud, frames));
    }

    std::vector<double> us(std::size(variants));
    for (std::size_t v = 0; v < std::size(variants); ++v)
        us[v] = median(samples[v]);
    std::printf("%-40s %10s %12s\n", "frame", "us/frame", "over bare");
    for (std::size_t v = 0; v < std::size(variants); ++v)
        std::printf("%-40s %10.1f %12.1f\n", variants[v].name, us[v], us[v] - us[0]);
    std::printf("\nHUD frame, debug on against debug off: %.1f us (%.1f us per drawn line)\n", us[3] - us[1],
                (us[3] - us[1]) / 13.0);
    std::printf("status line alone: %.1f us\n", us[2] - us[1]);
    std::vector<double> discard;
    for (int run = 0; run < runs; ++run)
        discard.push_back(queueAndDiscardMicroseconds(overlay, hud, 100 * frames));
    std::printf("debug off, queue and discard alone (no GL): %.2f us per frame\n", median(discard));
    overlay.unloadFont();
    return 0;
}
