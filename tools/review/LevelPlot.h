#pragma once

#include "LevelTrace.h"

#include <string>
#include <vector>

namespace review {

struct PlotLayout {
    double pixelsPerSecond = 20.0;
    double seconds = 91.0;     // width of the time axis
    int height = 240;
    double floorDb = -60.0;    // bottom of the scale; 0 dBFS is the top
};

// Draws the peak and RMS curves over a dB grid, with a vertical line at each
// marked moment, and writes a binary PPM. False when the file cannot be written.
bool writeLevelPlot(const std::string& path, const LevelTrace& trace, const std::vector<double>& moments,
                    const PlotLayout& layout);

} // namespace review
