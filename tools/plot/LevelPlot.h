#pragma once

#include <string>
#include <vector>

// The tools' one level plot, for the review sheets (dawnlevels) and songrender's --curve.

// The level of one stretch of a soundtrack, both channels together, in dBFS.
struct LevelPoint {
    double seconds = 0.0; // where the stretch starts
    double rmsDb = -120.0;
    double peakDb = -120.0;
};

struct PlotLayout {
    double pixelsPerSecond = 20.0;
    double seconds = 91.0; // width of the time axis
    int height = 240;
    double floorDb = -60.0; // bottom of the scale; 0 dBFS is the top
};

// Draws the peak and RMS curves over a dB grid (a line every 6 dB, every 5 s), with a
// vertical line at each marked moment (seconds), and writes a binary PPM. False when the
// file cannot be written.
bool writeLevelPlot(const std::string& path, const std::vector<LevelPoint>& points, const std::vector<double>& moments,
                    const PlotLayout& layout);
