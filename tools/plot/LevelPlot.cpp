/*
 * Turns a level trace into a binary PPM image. An in-memory Canvas of RGB pixels takes clipped
 * vertical and horizontal strokes. writeLevelPlot paints in a fixed order: filled RMS columns, dB
 * grid lines, 5-second lines, moment markers, and last the peak and RMS curves. Later layers cover
 * earlier ones, so the curves stay visible over the grid. The canvas is then written out in one
 * pass.
 */
#include "LevelPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// writePpm writes each Colour as three bytes, r, g and b in that order.
struct Colour {
    std::uint8_t r, g, b;
};

class Canvas {
public:
    Canvas(int width, int height, Colour background)
        : width_(width)
        , height_(height)
        , pixels_(static_cast<std::size_t>(width) * height, background)
    {
    }

    void put(int x, int y, Colour c)
    {
        // Points off the canvas are dropped, so callers may pass rows or columns beyond it.
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    }
    void vertical(int x, int top, int bottom, Colour c)
    {
        // The endpoints may come in either order, and both are drawn.
        for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y)
            put(x, y, c);
    }
    void horizontal(int y, Colour c)
    {
        for (int x = 0; x < width_; ++x)
            put(x, y, c);
    }

    bool writePpm(const std::string& path) const
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return false;
        // P6 header: width, height and maxval 255, followed by the raw RGB pixels, rows top first.
        std::fprintf(file, "P6\n%d %d\n255\n", width_, height_);
        bool ok = true;
        for (const Colour& c : pixels_)
            ok = ok && std::fwrite(&c, 3, 1, file) == 1;
        // The file is closed even after a failed write. The result is false if any pixel write or
        // the close failed.
        return std::fclose(file) == 0 && ok;
    }

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

} // namespace

bool writeLevelPlot(const std::string& path, const std::vector<LevelPoint>& points, const std::vector<double>& moments,
                    const PlotLayout& layout)
{
    // For example, 91 s at 20 px/s gives a canvas 1820 pixels wide.
    const int width = static_cast<int>(std::lround(layout.seconds * layout.pixelsPerSecond));
    Canvas canvas(width, layout.height, {12, 12, 20});
    auto rowOf = [&](double db) {
        // 0 dB maps to row 0 at the top and the floor maps to the bottom row; louder or quieter
        // values clamp. For example, -30 dB with floor -60 and height 240 gives 0.5 × 239 = 119.5,
        // which rounds to row 120.
        const double share = std::clamp(db / layout.floorDb, 0.0, 1.0);
        return static_cast<int>(std::lround(share * (layout.height - 1)));
    };
    auto columnOf = [&](double seconds) { return static_cast<int>(std::lround(seconds * layout.pixelsPerSecond)); };

    for (const LevelPoint& point : points)
        canvas.vertical(columnOf(point.seconds), rowOf(point.rmsDb), layout.height - 1, {50, 58, 105});
    for (double db = 0.0; db >= layout.floorDb; db -= 6.0)
        canvas.horizontal(rowOf(db), db == -12.0 || db == -24.0 ? Colour{110, 110, 140} : Colour{70, 70, 95});
    for (int second = 0; second <= static_cast<int>(layout.seconds); second += 5)
        canvas.vertical(columnOf(second), 0, layout.height - 1, {70, 70, 95});
    for (const double moment : moments)
        canvas.vertical(columnOf(moment), 0, layout.height - 1, {200, 160, 60});

    // Consecutive windows are joined so the curves are unbroken.
    int previousPeak = -1, previousRms = -1;
    // previous starts at -1, so the first point draws only its own pixel rather than a join.
    for (const LevelPoint& point : points) {
        const int x = columnOf(point.seconds);
        const int peak = rowOf(point.peakDb), rms = rowOf(point.rmsDb);
        canvas.vertical(x, peak, previousPeak < 0 ? peak : previousPeak, {120, 150, 255});
        canvas.vertical(x, rms, previousRms < 0 ? rms : previousRms, {255, 255, 255});
        previousPeak = peak;
        previousRms = rms;
    }
    return canvas.writePpm(path);
}
