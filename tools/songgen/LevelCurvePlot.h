#pragma once
// Draws a level curve (dBFS against time) with marked moments into a binary PPM picture.

#include <string>
#include <vector>

namespace songgen {

struct LevelCurve {
    std::vector<double> levelsDb; // one value per step
    double stepSeconds = 0.01;
    std::vector<double> marks;    // seconds, drawn as vertical lines
};

// 20 pixels a second, 4 pixels a dB from 0 down to -70 dBFS; grey lines every 10 dB and 10 s.
bool writeLevelCurvePpm(const std::string& path, const LevelCurve& curve);

} // namespace songgen
