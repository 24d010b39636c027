#pragma once
#include <cstdint>
#include <functional>

class TextOverlay;

// The debug tables of the main loop: a time table with the frame rate and a table of the
// scenes drawn in the frame, queued on the overlay and shown while debug mode is on.
class DebugHud {
public:
    using ShowClock = std::function<std::int32_t()>;

    // The row of the r-th scene rendered in this frame (r from 0).
    static void queueSceneRow(TextOverlay& overlay, int row, const char* name, std::int32_t startMs, std::int32_t endMs,
                              std::int32_t localMs);
    // The table frames, the frame-rate update and the time lines, before every flush.
    void queueTables(TextOverlay& overlay, int sceneRows, const ShowClock& showTime);
    // Counts a flushed frame for the frame rate.
    void countFrame();
    // Updates the frame-rate window at this frame and returns the rate to show.
    float updateFrameRate(const ShowClock& showTime);

    static void announceDebugMode(TextOverlay& overlay);
    static void announceModeSwitch(TextOverlay& overlay, bool fullscreen);

    std::int32_t fpsWindowStart = 0;
    std::int32_t fpsWindowMs = 0;
    std::int32_t fpsFrames = 0;
};
