#pragma once
#include <cstdint>

#include "process/ProcessHooks.h"

// The show's millisecond clock, reading the process hooks' tick source (processHooks().clock).
class Timer {
public:
    // Takes the tick source's frequency as it is now; the readings start at the source's 0.
    Timer();

    // Makes the current reading the start.
    void start();
    // Milliseconds since start, rounded to the nearest millisecond (halves away from zero)
    // and clamped to the int32 range; -1 when the frequency is 0.
    std::int32_t elapsedMs();

    // The readings below are part of the engine's interface, kept on purpose: the show
    // reads elapsedMs only.

    // Tick difference since start, scaled by n / frequency and rounded; -1 when the
    // frequency is 0.
    std::int64_t elapsedScaled(std::int64_t n);
    // Elapsed milliseconds scaled by n / d and rounded; -1 when d is 0.
    std::int64_t elapsedMsScaled(std::int64_t n, std::int64_t d);
    // Raw ticks since start.
    std::int64_t elapsedTicks();
    // Whole ticks per millisecond (0 below 1000 ticks per second).
    std::int64_t ticksPerMs() const;
    // Lowers the start reading by n * 1000 / frequency ticks (rounded); with a zero
    // frequency it raises it by one tick.
    void rewindStart(std::int64_t n);

private:
    std::int64_t readTicks();

    std::int64_t startCount = 0;
    std::int64_t frequency = 0;
};
