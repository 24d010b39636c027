#pragma once

#include <string>
#include <vector>

namespace review {

// Level of a stretch of the soundtrack, both channels together, in dBFS.
struct LevelWindow {
    double startSeconds = 0.0;
    double rmsDb = -120.0;
    double peakDb = -120.0;
};

struct LevelTrace {
    double seconds = 0.0; // length of the recording
    std::vector<LevelWindow> windows;
};

// Reads a sound file and measures it in consecutive windows; empty trace when the file cannot be read.
LevelTrace traceLevels(const std::string& path, double windowSeconds);

} // namespace review
