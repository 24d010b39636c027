/*
 * Converts tick readings since a stored start into milliseconds or other units, through one
 * rounding helper that multiplies before it divides; readTicks subtracts the start reading from
 * the current one, and every elapsed value derives from that difference.
 */
#include "engine/Timer.h"

#include <limits>

namespace {

// value * numerator / denominator rounded to the nearest integer, -1 for a zero denominator.
std::int64_t mulDivRounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return -1;
    // A 128-bit product keeps value * numerator exact, so ticks times 1000 cannot wrap before the
    // division.
    const __int128 product = static_cast<__int128>(value) * numerator;
    const __int128 half = (denominator < 0 ? -denominator : denominator) / 2;
    // Rounding works on magnitudes and reapplies the sign afterwards: 3 * 1 / 2 gives 2 and -3 * 1
    // / 2 gives -2.
    const bool negative = (product < 0) != (denominator < 0);
    const __int128 magnitude = (product < 0 ? -product : product) + half;
    const __int128 quotient = magnitude / (denominator < 0 ? -denominator : denominator);
    return static_cast<std::int64_t>(negative ? -quotient : quotient);
}

} // namespace

Timer::Timer()
    : frequency(processHooks().clock.frequency)
{
}

std::int64_t Timer::readTicks()
{
    return processHooks().clock.read() - startCount;
}

void Timer::start()
{
    startCount = processHooks().clock.read();
}

std::int32_t Timer::elapsedMs()
{
    // Example: 2500 ticks at 3000 per second gives (2,500,000 + 1500) / 3000 = 833.
    const std::int64_t ms = mulDivRounded(readTicks(), 1000, frequency);
    if (ms > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (ms < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(ms);
}

std::int64_t Timer::elapsedScaled(std::int64_t n)
{
    return mulDivRounded(readTicks(), n, frequency);
}

std::int64_t Timer::elapsedMsScaled(std::int64_t n, std::int64_t d)
{
    return mulDivRounded(elapsedMs(), n, d);
}

std::int64_t Timer::elapsedTicks()
{
    return readTicks();
}

std::int64_t Timer::ticksPerMs() const
{
    return frequency / 1000;
}

void Timer::rewindStart(std::int64_t n)
{
    startCount -= mulDivRounded(n, 1000, frequency);
}
