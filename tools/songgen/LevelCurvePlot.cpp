/*
 * Paints a LevelCurve onto an RGB canvas in memory and saves it as a binary PPM in one write. Grey
 * grid lines go down first, red marks over them, and the green curve on top.
 */
#include "LevelCurvePlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace songgen {

namespace {

constexpr int kPixelsPerSecond = 20;
constexpr int kPixelsPerDb = 4;
constexpr double kFloorDb = -70.0;

using Rgb = std::array<unsigned char, 3>;

struct Canvas {
    int width;
    int height;
    std::vector<unsigned char> pixels;
    // Every byte starts at 16, a dark grey background. set() drops anything outside the canvas, so
    // column() may run down to height.
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h * 3), 16) {}
    void set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        auto* p = &pixels[static_cast<std::size_t>((y * width + x) * 3)];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
    }
    void column(int x, int y0, int y1, Rgb c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) set(x, y, c);
    }
};

// Clamps the level to 0..-70 dB and maps 0 dB to the top row. -12.5 dB lands on row 50, and
// anything below -70 lands on the bottom row, 280.
int rowOf(double db) { return static_cast<int>(std::lround(-std::clamp(db, kFloorDb, 0.0) * kPixelsPerDb)); }

} // namespace

bool writeLevelCurvePpm(const std::string& path, const LevelCurve& curve) {
    const double seconds = static_cast<double>(curve.levelsDb.size()) * curve.stepSeconds;
    // A 61.2 s curve rounds up to 62 s, giving 1241 pixels of width; the height is 281 rows for
    // the 70 dB span.
    Canvas canvas(static_cast<int>(std::ceil(seconds)) * kPixelsPerSecond + 1,
                  static_cast<int>(-kFloorDb) * kPixelsPerDb + 1);
    for (int db = 0; db >= static_cast<int>(kFloorDb); db -= 10)
        for (int x = 0; x < canvas.width; ++x) canvas.set(x, rowOf(db), {60, 60, 60});
    for (int s = 0; s * kPixelsPerSecond < canvas.width; s += 10) canvas.column(s * kPixelsPerSecond, 0, canvas.height, {60, 60, 60});
    for (double m : curve.marks) canvas.column(static_cast<int>(std::lround(m * kPixelsPerSecond)), 0, canvas.height, {200, 60, 60});
    int previous = -1;
    for (std::size_t i = 0; i < curve.levelsDb.size(); ++i) {
        const int x = static_cast<int>(static_cast<double>(i) * curve.stepSeconds * kPixelsPerSecond);
        const int y = rowOf(curve.levelsDb[i]);
        // Each step draws a vertical run from the previous level, so a sudden drop stays a
        // connected line instead of leaving a gap.
        canvas.column(x, previous < 0 ? y : previous, y, {120, 220, 120});
        previous = y;
    }
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << canvas.width << " " << canvas.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(canvas.pixels.data()), static_cast<std::streamsize>(canvas.pixels.size()));
    // False when the file could not be opened or written.
    return static_cast<bool>(out);
}

} // namespace songgen
