#include "overlay/DebugHud.h"

#include "overlay/TextOverlay.h"

namespace {

struct Colour {
    float r;
    float g;
    float b;
};

// Values are white, frames and separators yellow, labels and marks green.
constexpr Colour white{1.0f, 1.0f, 1.0f};
constexpr Colour yellow{1.0f, 1.0f, 0.0f};
constexpr Colour green{0.0f, 1.0f, 0.0f};

constexpr int timeTableY = 0;
constexpr int timeRowY = 16;
constexpr int sceneHeaderY = 32;
constexpr int firstSceneRowY = 48;
constexpr int rowHeight = 16;

constexpr std::int32_t msPerHour = 3'600'000;
constexpr std::int32_t msPerMinute = 60'000;
constexpr std::int32_t msPerSecond = 1000;
constexpr std::int32_t fpsWindowLengthMs = 1000;

int sceneRowY(int row)
{
    return firstSceneRowY + rowHeight * row;
}

} // namespace

// Three strings on one row, each marking only its own non-blank cells: the values, then the
// separators, then the marks.
void DebugHud::queueSceneRow(TextOverlay& overlay, int row, const char* name, std::int32_t startMs, std::int32_t endMs,
                             std::int32_t localMs)
{
    const int y = sceneRowY(row);
    overlay.queueLine(0, y, white.r, white.g, white.b, " %02d  %-20s %7d %7d %7d ", row + 1, name, startMs, endMs,
                      localMs);
    overlay.queueLine(0, y, yellow.r, yellow.g, yellow.b, " %2s |%-20s|%7s|%7s|%7s|", "", "", "", "", "");
    overlay.queueLine(0, y, green.r, green.g, green.b, "#%2s: %-20s %7s %7s %7s ", "", "", "", "", "");
}

void DebugHud::queueTables(TextOverlay& overlay, int sceneRows, const ShowClock& showTime)
{
    overlay.queueLine(0, sceneHeaderY, yellow.r, yellow.g, yellow.b,
                      "   --    -----------------     ---   -----     ---");
    overlay.queueLine(0, sceneHeaderY, green.r, green.g, green.b, "num  name                 start   end     count");
    overlay.queueLine(0, sceneRowY(sceneRows), yellow.r, yellow.g, yellow.b,
                      "--------------------------------------------------");

    const float rate = updateFrameRate(showTime);

    overlay.queueLine(0, timeTableY, yellow.r, yellow.g, yellow.b,
                      "-    ----   -----        -----   -----------------");
    overlay.queueLine(0, timeTableY, green.r, green.g, green.b, " time    ms.     ms.total     fps               ");

    const std::int32_t ms = showTime();
    const std::int32_t total = showTime(); // a later reading than the split
    overlay.queueLine(0, timeRowY, white.r, white.g, white.b, "%02d:%02d:%02d %7d %12d %4.02f", ms / msPerHour,
                      (ms / msPerMinute) % 60, (ms / msPerSecond) % 60, ms % msPerSecond, total,
                      static_cast<double>(rate));
    overlay.queueLine(0, timeRowY, yellow.r, yellow.g, yellow.b, "%2s %2s %2s|%7s|%12s|%5s", "", "", "", "", "", "");
}

// Frames flushed since the window opened over the seconds since then; a window lasts until
// more than a second has passed, and the frame that opens one reads 0.
float DebugHud::updateFrameRate(const ShowClock& showTime)
{
    fpsWindowMs = showTime() - fpsWindowStart;
    if (fpsWindowMs > fpsWindowLengthMs) {
        fpsWindowStart = showTime();
        fpsFrames = 0;
    }
    if (fpsWindowMs == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(fpsFrames) / (static_cast<double>(fpsWindowMs) / 1000.0));
}

void DebugHud::countFrame()
{
    ++fpsFrames;
}

void DebugHud::announceDebugMode(TextOverlay& overlay)
{
    overlay.setStatus("Debug mode %s", overlay.debugVisible ? "enabled" : "disabled");
}

void DebugHud::announceModeSwitch(TextOverlay& overlay, bool fullscreen)
{
    overlay.setStatus("Switching to %s mode", fullscreen ? "fullscreen" : "windowed");
}
