#pragma once
#include <cstdint>

#include "platform/ProcessHooks.h"

// The show's millisecond clock, reading the process hooks' tick source (processHooks().clock).
class Timer {
public:
    Timer();

    void start();
    // Milliseconds since start, rounded to the nearest millisecond.
    std::int32_t elapsedMs();

    // Tick difference since start, scaled by n / frequency.
    std::int64_t elapsedScaled(std::int64_t n);
    // Elapsed milliseconds scaled by n / d (0 when d is 0).
    std::int64_t elapsedMsScaled(std::int64_t n, std::int64_t d);
    std::int64_t elapsedTicks();
    std::int64_t ticksPerMs() const;
    // Lowers the start reading by n * 1000 / frequency ticks.
    void rewindStart(std::int64_t n);

private:
    std::int64_t readTicks();

    std::int64_t startCount = 0;
    std::int64_t lastCount = 0;
    std::int64_t frequency = 0;
};
