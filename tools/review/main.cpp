// dawnlevels: the level curve of a rendered soundtrack, for the review sheet.
//   dawnlevels IN.wav OUT.ppm [--seconds S] [--px-per-second N] [--height H] MOMENT...
// Draws peak (blue) and RMS (white) per column over a 6 dB grid down to -60 dBFS,
// with the given moments (seconds) as amber lines, and prints the loudest RMS and peak.
#include "LevelPlot.h"
#include "LevelTrace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: dawnlevels IN.wav OUT.ppm [--seconds S] [--px-per-second N] [--height H] MOMENT...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> files;
    std::vector<double> moments;
    PlotLayout layout;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seconds" && hasValue)
            layout.seconds = std::atof(argv[++i]);
        else if (arg == "--px-per-second" && hasValue)
            layout.pixelsPerSecond = std::atof(argv[++i]);
        else if (arg == "--height" && hasValue)
            layout.height = std::atoi(argv[++i]);
        else if (files.size() < 2)
            files.push_back(arg);
        else
            moments.push_back(std::atof(arg.c_str()));
    }
    if (files.size() != 2 || layout.seconds <= 0.0 || layout.pixelsPerSecond <= 0.0 || layout.height < 16)
        return usage();

    const review::LevelTrace trace = review::traceLevels(files[0], 1.0 / layout.pixelsPerSecond);
    if (trace.windows.empty()) {
        std::fprintf(stderr, "dawnlevels: cannot read %s\n", files[0].c_str());
        return 1;
    }
    std::vector<LevelPoint> points;
    for (const review::LevelWindow& window : trace.windows)
        points.push_back({window.startSeconds, window.rmsDb, window.peakDb});
    if (!writeLevelPlot(files[1], points, moments, layout)) {
        std::fprintf(stderr, "dawnlevels: cannot write %s\n", files[1].c_str());
        return 1;
    }
    double loudestRms = -120.0, loudestPeak = -120.0;
    for (const review::LevelWindow& window : trace.windows) {
        loudestRms = std::max(loudestRms, window.rmsDb);
        loudestPeak = std::max(loudestPeak, window.peakDb);
    }
    std::printf("%s: %.2f s, loudest %.0f ms RMS %.1f dBFS, peak %.1f dBFS\n", files[0].c_str(), trace.seconds,
                1000.0 / layout.pixelsPerSecond, loudestRms, loudestPeak);
    return 0;
}
