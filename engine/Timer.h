#pragma once
#include <cstdint>

// Where the clock reads its ticks: a monotonic counter and its ticks per second.
// Process-wide, so that tests and tools can step show time exactly.
struct TickSource {
    std::int64_t (*read)();
    std::int64_t frequency;
};

TickSource steadyTickSource();
void setTickSource(TickSource source);
const TickSource& currentTickSource();

// The show's millisecond clock.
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
