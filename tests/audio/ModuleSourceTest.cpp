/*
 * Tests ModuleSource on small square-wave modules written by the tests and on the soundtrack built
 * into the executable. Tests render in 1024-frame chunks and measure the result with Signal:
 * length, loudness and pitch. They cover the Stop and Loop endings, rewinding, refusing broken or
 * null input without printing, and the embedded soundtrack's duration and looping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/ModuleSource.h"
#include "resources/ResourceTable.h"
#include "tests/audio/Signal.h"
#include "tests/audio/TinyModule.h"

namespace {

constexpr int rate = 44100;
constexpr int soundtrackId = 142;
// Allowance past the song's length for the sound that rings out after the last row, used as the
// upper bound in the Stop test.
constexpr double songTailSeconds = 0.15;

// Renders in device-sized chunks until `frames` frames or the end of the music.
Signal render(ModuleSource& source, std::size_t frames)
{
    Signal out;
    constexpr std::size_t chunk = 1024;
    std::vector<float> buffer(chunk * 2);
    while (out.frames() < frames) {
        // Never asks for more than remains, so a looping source yields exactly the frames wanted;
        // for 2500 frames the chunks are 1024, 1024 and 452.
        const std::size_t got = source.render(buffer.data(), std::min(chunk, frames - out.frames()));
        // A Stop source returns 0 after its end, which ends the loop early with a shorter signal.
        if (got == 0)
            break;
        out.samples.insert(out.samples.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got * 2));
    }
    return out;
}

std::size_t framesOf(double seconds)
{
    // Rounds to the nearest frame: 0.5 s at 44100 Hz gives 22050 frames.
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

TEST(ModuleSource, PlaysAWrittenModuleWithoutAMessage)
{
    const std::vector<std::uint8_t> bytes = squareWaveModule(8);
    auto source = ModuleSource::open(bytes.data(), bytes.size(), rate, ModuleSource::Ending::Stop);
    ASSERT_NE(source, nullptr);
    // The streamed message is only built when the expectation fails, so front() is reached only
    // when the list is not empty.
    EXPECT_TRUE(source->messages().empty()) << source->messages().front();
    EXPECT_NEAR(source->durationSeconds(), 8 * tinyModuleRowSeconds, 0.01);

    const Signal out = render(*source, framesOf(0.5));
    EXPECT_GT(out.rms(0, out.frames()), 0.05);
    // Measures pitch between 0.1 s and 0.3 s, and allows 5% either way around the module's tone.
    EXPECT_NEAR(out.toneHz(framesOf(0.1), framesOf(0.3)), tinyModuleToneHz, tinyModuleToneHz * 0.05);
}

TEST(ModuleSource, StopEndingRendersTheSongOnceThenNothing)
{
    const std::vector<std::uint8_t> bytes = squareWaveModule(8);
    auto source = ModuleSource::open(bytes.data(), bytes.size(), rate, ModuleSource::Ending::Stop);
    ASSERT_NE(source, nullptr);
    const double song = source->durationSeconds();

    const Signal out = render(*source, framesOf(song * 3));
    // libopenmpt lets the last row ring out for a moment past the song's length.
    EXPECT_GE(out.frames(), framesOf(song));
    EXPECT_LE(out.frames(), framesOf(song + songTailSeconds));
    // Requires the last 0.1 s to be loud, so the rendered length is sound rather than trailing
    // silence.
    EXPECT_GT(out.rms(out.frames() - framesOf(0.1), framesOf(0.1)), 0.05) << "sounds to its last row";

    float tail[2048];
    // 2048 floats hold 1024 stereo frames; once the song has ended, further renders must give
    // nothing.
    EXPECT_EQ(source->render(tail, 1024), 0u);
}

TEST(ModuleSource, LoopEndingRestartsTheSongForever)
{
    const std::vector<std::uint8_t> bytes = squareWaveModule(8);
    auto source = ModuleSource::open(bytes.data(), bytes.size(), rate, ModuleSource::Ending::Loop);
    ASSERT_NE(source, nullptr);
    const double song = source->durationSeconds();

    const std::size_t wanted = framesOf(song * 3.5);
    const Signal out = render(*source, wanted);
    // A looping source must fill the whole request for 3.5 passes of the song.
    ASSERT_EQ(out.frames(), wanted);
    // Every quarter second, through the third pass, still carries the tone.
    for (std::size_t first = 0; first + framesOf(0.25) <= wanted; first += framesOf(0.25))
        EXPECT_GT(out.rms(first, framesOf(0.25)), 0.05) << "silent from " << first / double(rate) << " s";
}

TEST(ModuleSource, RewindPlaysTheSongAgainFromItsStart)
{
    const std::vector<std::uint8_t> bytes = squareWaveModule(4);
    auto source = ModuleSource::open(bytes.data(), bytes.size(), rate, ModuleSource::Ending::Stop);
    ASSERT_NE(source, nullptr);
    // Ten seconds is far beyond a four-row song, so each render stops at the end and the two
    // lengths can be compared.
    const Signal first = render(*source, framesOf(10));
    source->rewind();
    const Signal second = render(*source, framesOf(10));
    ASSERT_GT(first.frames(), 0u);
    EXPECT_EQ(second.frames(), first.frames());
    EXPECT_NEAR(second.rms(0, framesOf(0.2)), first.rms(0, framesOf(0.2)), 1e-3);
}

struct BrokenModuleCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// Takes the bytes by value and cuts them to the given size; here 40 bytes leaves the module's
// header incomplete.
std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> text(const std::string& value)
{
    return {value.begin(), value.end()};
}

class BrokenModule : public testing::TestWithParam<BrokenModuleCase> { };

TEST_P(BrokenModule, IsRefusedWithoutPrintingAnything)
{
    const std::vector<std::uint8_t>& bytes = GetParam().bytes;
    // Both streams are captured around open alone, so any line printed while refusing the bytes
    // would show up in these strings.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    auto source = ModuleSource::open(bytes.data(), bytes.size(), rate, ModuleSource::Ending::Loop);
    const std::string printedOut = testing::internal::GetCapturedStdout();
    const std::string printedErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(printedErr, "");
    EXPECT_EQ(printedOut, "");
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, BrokenModule,
    testing::Values(BrokenModuleCase{"Empty", {}},
                    BrokenModuleCase{"Prose", text("This is a letter, not a piece of music. Regards.")},
                    BrokenModuleCase{"HeaderCutShort", truncated(squareWaveModule(8), 40)}),
    [](const testing::TestParamInfo<BrokenModuleCase>& info) { return std::string(info.param.name); });

TEST(ModuleSource, NullBytesAreRefused)
{
    // A null pointer with a non-zero size must give nullptr.
    EXPECT_EQ(ModuleSource::open(nullptr, 100, rate, ModuleSource::Ending::Loop), nullptr);
}

class Soundtrack : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, so the tests below never see an empty
        // resource.
        bytes = findResource(soundtrackId);
        if (!bytes)
            GTEST_SKIP() << "resource 142 is not embedded yet";
    }

    ResourceBytes bytes;
};

TEST_F(Soundtrack, LoadsCleanlyFromTheExecutable)
{
    auto source = ModuleSource::open(bytes.data, bytes.size, rate, ModuleSource::Ending::Loop);
    ASSERT_NE(source, nullptr);
    std::string messages;
    for (const std::string& message : source->messages())
        messages += message + "\n";
    EXPECT_EQ(messages, "");
    // Rules out a stub or a misread module that reports a very short song.
    EXPECT_GT(source->durationSeconds(), 10.0);
}

TEST_F(Soundtrack, KeepsPlayingPastItsEnd)
{
    auto source = ModuleSource::open(bytes.data, bytes.size, rate, ModuleSource::Ending::Loop);
    ASSERT_NE(source, nullptr);
    const double song = source->durationSeconds();
    // Asks for five seconds past the song's end and measures from one second past it, within the
    // second pass of a looping source.
    const std::size_t wanted = framesOf(song + 5.0);
    const Signal out = render(*source, wanted);
    ASSERT_EQ(out.frames(), wanted);
    EXPECT_GT(out.rms(framesOf(song + 1.0), framesOf(4.0)), 0.01);
}

} // namespace
