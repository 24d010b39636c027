#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Demo.h"

// One frame of a harness run, seen right before its buffer swap with the picture complete
// in the back buffer and the GL context current.
struct ShowFrame {
    int index;             // frames swapped so far in this run
    std::int32_t showTime; // every clock reading of the frame gave this show time
    Demo& demo;
};

// Plays the real show (playShow, the program's own start sequence, in a real window on the
// current display) on a manual clock instead of real time: the clock moves only between
// frames, to the next of the given show times, so a run renders exactly those moments as
// fast as the renderer allows. Message boxes are recorded and answered Yes, never shown.
// For the capture tool and the tests; the show itself never steps its clock.
class ShowHarness {
public:
    ShowHarness() = default;
    ShowHarness(const ShowHarness&) = delete;
    ShowHarness& operator=(const ShowHarness&) = delete;

    // Plays frames at these show times (ascending; the first is the offset given to run,
    // as if the show had been started there). After the last one the show is ended with the
    // quit message, unless it ended by itself. Returns run's exit code.
    int play(const std::vector<std::int32_t>& frameTimes);

    // Called for every frame, before the clock moves on.
    std::function<void(const ShowFrame&)> onFrame;
    // Ends the run after the frame being played, as if it were the last one given.
    void stop() { stopRequested = true; }
    // The show's window, or a window of its size when false (the default on a test display).
    bool fullscreen = false;
    // The size the show draws at; 0 keeps the show's own.
    int width = 0;
    int height = 0;
    // How the engine presents its frames (frame size, multisampling, path); the show's own by default.
    DemoSettings settings;
    // Puts the values the scenes keep across frames back to their start-of-program values
    // before playing, so that every run sees the show as a fresh program would.
    bool freshProgram = true;

    // Message boxes the run raised (recorded, never shown), as "caption: text".
    std::vector<std::string> messageBoxes;
    // Frames swapped during the last play.
    int framesPlayed = 0;

private:
    bool stopRequested = false;
};

// Show times from fromMs to toMs inclusive at a fixed frame rate: frame n at
// fromMs + n * 1000 / framesPerSecond, rounded to the millisecond as the clock rounds.
std::vector<std::int32_t> steppedFrameTimes(std::int32_t fromMs, std::int32_t toMs, int framesPerSecond);
// The union of both, ascending, without repeats.
std::vector<std::int32_t> mergedFrameTimes(std::vector<std::int32_t> times, const std::vector<std::int32_t>& extra);
