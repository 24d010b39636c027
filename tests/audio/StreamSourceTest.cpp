/*
 * Tests StreamSource by writing a tone with libsndfile in one of several containers, rates and
 * channel counts, then rendering the source to the end. The output must be the same tone at 44.1
 * kHz stereo, whether it was opened from a file or from bytes in memory. The stream must play
 * once, rewind must repeat the same samples and seek must resume near the requested time. Text,
 * missing paths and null inputs must be refused.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>

#include "audio/StreamSource.h"
#include "tests/audio/Signal.h"
#include "tests/audio/TestFiles.h"

namespace {

constexpr int rate = 44100;

// Pulls 1024-frame blocks until render returns 0, capped at 60 s of output so a source that never
// ends still returns.
Signal renderAll(MusicSource& source)
{
    Signal out;
    std::vector<float> buffer(1024 * 2);
    while (out.frames() < 60u * rate) {
        const std::size_t got = source.render(buffer.data(), 1024);
        if (got == 0)
            break;
        // Appends only the frames returned, because the last block may be partial.
        out.samples.insert(out.samples.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got * 2));
    }
    return out;
}

struct StreamCase {
    const char* name;
    ToneFile tone;
    const char* extension;
};

class StreamFormats : public testing::TestWithParam<StreamCase> {
protected:
    // Whatever the file's rate and channels, the output is the same tone as 44.1 kHz stereo.
    void expectSameTone(const Signal& out)
    {
        const ToneFile& tone = GetParam().tone;
        // The length must be within 1% of a second, 441 frames: a 0.5 s file must give about 22050
        // frames whatever its own rate.
        EXPECT_NEAR(static_cast<double>(out.frames()), tone.seconds * rate, rate * 0.01);
        // Measures the middle half, from a quarter to three quarters, away from the edges.
        const std::size_t middle = out.frames() / 4;
        const std::size_t span = out.frames() / 2;
        EXPECT_NEAR(out.toneHz(middle, span), tone.toneHz, tone.toneHz * 0.02);
        // The peak must be within 0.05 of the amplitude written.
        EXPECT_NEAR(out.peak(middle, span), tone.amplitude, 0.05);
        float channelGap = 0.0f;
        for (std::size_t i = middle; i < middle + span; ++i)
            channelGap = std::max(channelGap, std::fabs(out.left(i) - out.right(i)));
        EXPECT_LT(channelGap, 1e-4f) << "a mono or stereo tone sounds alike on both sides";
    }

    std::string writeFile()
    {
        // Names the file with the case's extension to match the container given in the format
        // field.
        const std::string path = folder.file(std::string("tone.") + GetParam().extension);
        writeToneFile(path, GetParam().tone);
        return path;
    }

    TempFolder folder;
};

TEST_P(StreamFormats, FromAFile)
{
    auto source = StreamSource::openFile(writeFile().c_str(), rate);
    ASSERT_NE(source, nullptr);
    expectSameTone(renderAll(*source));
}

TEST_P(StreamFormats, FromBytesInMemory)
{
    const std::vector<std::uint8_t> bytes = readBytes(writeFile());
    auto source = StreamSource::openMemory(bytes.data(), bytes.size(), rate);
    ASSERT_NE(source, nullptr);
    expectSameTone(renderAll(*source));
}

TEST_P(StreamFormats, RewindStartsOverWithTheSameSamples)
{
    auto source = StreamSource::openFile(writeFile().c_str(), rate);
    ASSERT_NE(source, nullptr);
    const Signal first = renderAll(*source);
    // A second render after the end yields no frames.
    EXPECT_EQ(renderAll(*source).frames(), 0u) << "a stream plays once";
    source->rewind();
    const Signal second = renderAll(*source);
    ASSERT_EQ(second.frames(), first.frames());
    // The replay must be identical sample for sample.
    EXPECT_EQ(second.samples, first.samples);
}

// The music is moved when the show's clock has run away from it: it goes on from there, and
// past its end there is nothing left to play.
TEST_P(StreamFormats, SeekGoesOnFromThatMomentAndPastTheEndPlaysNothing)
{
    auto source = StreamSource::openFile(writeFile().c_str(), rate);
    ASSERT_NE(source, nullptr);
    const double seconds = GetParam().tone.seconds;
    const std::size_t whole = renderAll(*source).frames();
    // After seeking to 0.2 s the rest should be about 8820 frames shorter than the whole, within
    // 1102 frames (25 ms).
    source->seek(0.2);
    const Signal rest = renderAll(*source);
    // Within 25 ms of the moment asked (the Ogg Vorbis file lands 16 ms late), far finer than
    // the quarter second by which the music may trail before it is moved.
    EXPECT_NEAR(static_cast<double>(rest.frames()), whole - 0.2 * rate, rate * 0.025);
    EXPECT_NEAR(rest.toneHz(rest.frames() / 4, rest.frames() / 2), GetParam().tone.toneHz,
                GetParam().tone.toneHz * 0.02);
    // One second past the end must leave nothing to render.
    source->seek(seconds + 1.0);
    EXPECT_EQ(renderAll(*source).frames(), 0u);
}

// The cases cover float, 16-bit and 24-bit WAV, FLAC and Vorbis at 22050, 32000, 44100 and 48000
// Hz, in mono and stereo.
INSTANTIATE_TEST_SUITE_P(
    Files, StreamFormats,
    testing::Values(
        StreamCase{"WavFloatStereoAtOutputRate", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, 0.5, 1500.0, 0.5f}, "wav"},
        StreamCase{"Wav16MonoAt22050", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.5, 440.0, 0.7f}, "wav"},
        StreamCase{"Wav24StereoAt48000", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2, 0.4, 1000.0, 0.3f}, "wav"},
        StreamCase{"Flac16StereoAt44100", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 0.5, 800.0, 0.5f}, "flac"},
        StreamCase{"VorbisMonoAt32000", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 32000, 1, 0.6, 600.0, 0.5f}, "ogg"}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// Text named .wav, a missing file, a null path, the text's bytes and a null buffer must each be
// refused with nullptr.
TEST(StreamSource, RefusesWhatIsNotSampledSound)
{
    TempFolder folder;
    const std::string prose = folder.file("letter.wav");
    writeBytes(prose, {'D', 'e', 'a', 'r', ' ', 's', 'i', 'r', ',', '\n'});

    EXPECT_EQ(StreamSource::openFile(prose.c_str(), rate), nullptr);
    EXPECT_EQ(StreamSource::openFile(folder.file("missing.wav").c_str(), rate), nullptr);
    EXPECT_EQ(StreamSource::openFile(nullptr, rate), nullptr);
    const std::vector<std::uint8_t> bytes = readBytes(prose);
    EXPECT_EQ(StreamSource::openMemory(bytes.data(), bytes.size(), rate), nullptr);
    EXPECT_EQ(StreamSource::openMemory(nullptr, 0, rate), nullptr);
}

} // namespace
