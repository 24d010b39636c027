#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "tools/capture/CaptureOptions.h"
#include "tools/capture/CaptureSpan.h"

struct ShowFrame;

// The show is drawn at this rate at least: a capture at a lower one draws the least multiple
// of its rate at or above it and writes every k-th frame.
constexpr int drawnRateFloor = 60;
// k for a written rate: 1 at 60 and above, 2 at 30, 3 at 25 (75 drawn), 60 at 1.
int drawnFramesPerWritten(int fps);

// Where the time of a capture went, in seconds of wall time on the capturing thread.
struct CaptureTimes {
    double leadIn = 0;     // the show drawing the frames before the span
    double rendering = 0;  // the show drawing the frames of the span
    double readBack = 0;   // getting the pixels out of GL
    double conversion = 0; // colour conversion and filtering down
    double encoding = 0;   // picture encoding and writing the file
    double sound = 0;      // rendering and encoding the soundtrack
    double pictures = 0;   // PNG frames
    double total = 0;      // everything, from opening the file to closing it
};

struct CaptureResult {
    int exitCode = 0;    // 0 done; 1 failed, nothing written; 2 refused before starting;
                         // 130 stopped by a signal, what was written is complete
    std::string message; // one line: what was written, or why nothing was
    std::int64_t frames = 0;
    std::int64_t samples = 0;
    CaptureTimes times;
};

// Plays a span of the show on the stepped clock and writes its frames into a video file
// (with the soundtrack rendered for the same span) and/or PNG files.
class VideoCapture {
public:
    explicit VideoCapture(const VideoOptions& options);

    CaptureResult run();

    // Called for each frame of the span before it is read back, with the GL context current.
    std::function<void(std::int64_t frame, const ShowFrame&)> beforeReadBack;
    // Waits for each frame to be drawn before reading it back, so that the drawing is timed
    // as rendering rather than inside the read-back.
    bool separateTimings = false;
    bool showProgress = true;
    // Plays the frames before the span first, so that what the scenes carry from frame to
    // frame is as in a run from the start. Off, the show starts at the span (timings only).
    bool leadIn = true;
    // Polled at every drawn frame, the lead-in's too: true ends the capture there with a
    // complete, shorter file, or none when no frame of the span was written yet.
    std::function<bool()> stopRequested;

private:
    VideoOptions options;
    CaptureSpan span;
};
