/*
 * Tests Timer against a clock the test controls: use() installs readFakeTicks with a chosen
 * ticks-per-second through the process hooks and sets the counter. Each test calls use() before
 * start(), so the starting reading comes from the fake counter, and later readings are made by
 * moving fakeTicks.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Timer.h"
#include "process/ProcessHooks.h"

namespace {

std::int64_t fakeTicks = 0;
std::int64_t readFakeTicks()
{
    return fakeTicks;
}

class TimerTest : public ::testing::Test {
protected:
    void use(std::int64_t frequency, std::int64_t start)
    {
        hooks.hooks().clock = {readFakeTicks, frequency};
        fakeTicks = start;
    }
    ProcessHooksGuard hooks;
};

TEST_F(TimerTest, ElapsedMillisecondsRoundToNearest)
{
    struct Case {
        std::int64_t ticks;
        std::int32_t ms;
    };
    // A nanosecond counter that started near the top of its low 32 bits: no wrap.
    use(1'000'000'000, 0xFFFF'FF00);
    Timer timer;
    timer.start();
    // At 1e9 ticks per second half a millisecond is 500,000 ticks: 499,999 rounds down to 0 and
    // 500,000 up to 1, while 10^13 ticks are 10,000 s.
    for (const Case& c : {Case{0, 0}, Case{499'999, 0}, Case{500'000, 1}, Case{1'499'999, 1},
                          Case{91'000'000'000, 91000}, Case{10'000'000'000'000, 10'000'000}}) {
        fakeTicks = 0xFFFF'FF00 + c.ticks;
        EXPECT_EQ(timer.elapsedMs(), c.ms) << c.ticks;
    }
}

TEST_F(TimerTest, OddFrequenciesConvertExactly)
{
    use(3, 1000);
    Timer timer;
    timer.start();
    fakeTicks = 1001; // a third of a second
    // One tick at 3 per second is 333.3 ms, rounded to 333; two ticks are 666.7 ms, rounded to
    // 667.
    EXPECT_EQ(timer.elapsedMs(), 333);
    fakeTicks = 1002;
    EXPECT_EQ(timer.elapsedMs(), 667);
}

TEST_F(TimerTest, ZeroFrequencyReadsMinusOne)
{
    use(0, 5);
    Timer timer;
    timer.start();
    fakeTicks = 100;
    // With a frequency of zero elapsedMs reports -1 instead of a time.
    EXPECT_EQ(timer.elapsedMs(), -1);
}

TEST_F(TimerTest, FurtherConversions)
{
    use(1000, 0);
    Timer timer;
    timer.start();
    fakeTicks = 2500;
    EXPECT_EQ(timer.elapsedTicks(), 2500);
    EXPECT_EQ(timer.elapsedScaled(10), 25);       // tenths of a second
    EXPECT_EQ(timer.elapsedMsScaled(1, 1000), 3); // 2.5 s rounds to 3
    EXPECT_EQ(timer.ticksPerMs(), 1);
    // Moves the start 500 ticks earlier: 2500 + 500 ticks at 1000 per second read as 3000 ms.
    timer.rewindStart(500);
    EXPECT_EQ(timer.elapsedMs(), 3000);
}

} // namespace
