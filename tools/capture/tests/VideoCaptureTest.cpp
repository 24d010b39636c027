// Real captures of the show, decoded again with libavformat and libavcodec.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "runner/FrameImage.h"
#include "runner/ShowHarness.h"
#include "tools/capture/OfflineSoundtrack.h"
#include "tools/capture/VideoCapture.h"
#include "tools/capture/tests/CaptureTestDir.h"
#include "tools/capture/tests/DecodedMedia.h"

namespace {

class VideoCaptureTest : public ::testing::Test {
protected:
    // The dummy driver is the SDL audio driver that plays nothing. Removing the variable
    // afterwards keeps it from carrying over into other tests in the same process.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    static VideoOptions small(const std::string& path, std::int32_t fromMs, std::int32_t toMs, int fps)
    {
        VideoOptions options;
        options.videoPath = path;
        // The extension picks the pairing: .mkv gives Matroska with Opus, and any other name gives
        // MP4 with AAC. This matches the ContainerCase pairs below.
        options.container = path.ends_with(".mkv") ? Container::Matroska : Container::Mp4;
        options.audio = options.container == Container::Mp4 ? AudioCodec::Aac : AudioCodec::Opus;
        options.width = 320;
        options.height = 240;
        options.fps = fps;
        options.fromMs = fromMs;
        options.toMs = toMs;
        return options;
    }

    // Builds on small and swaps the audio for FLAC. The lossless test expects ffv1 video from
    // these options.
    static VideoOptions lossless(const std::string& path, std::int32_t fromMs, std::int32_t toMs, int fps)
    {
        VideoOptions options = small(path, fromMs, toMs, fps);
        options.lossless = true;
        options.audio = AudioCodec::Flac;
        return options;
    }

    static CaptureResult capture(const VideoOptions& options,
                                 std::function<void(std::int64_t, const ShowFrame&)> hook = {})
    {
        VideoCapture capture(options);
        capture.showProgress = false;
        // The hook receives the frame index and ShowFrame before each read-back, so the tests can
        // read the very framebuffer that is about to be encoded.
        capture.beforeReadBack = std::move(hook);
        return capture.run();
    }

    CaptureTestDir dir;
};

// A read-back (rows bottom first) as a decoded picture stores it (rows top first).
std::vector<std::uint8_t> topFirst(const FrameImage& image)
{
    // Each row is width × 3 bytes. Rows are copied from the last stored to the first, so in a
    // 240-row image stored row 239 becomes output row 0.
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> rows;
    for (int y = image.height - 1; y >= 0; --y)
        rows.insert(rows.end(), image.rgb.begin() + static_cast<std::ptrdiff_t>(y * row),
                    image.rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    return rows;
}

struct ContainerCase {
    const char* name;
    const char* audioCodec;
};

// Lets gtest print the parameter by its file name instead of as raw bytes.
void PrintTo(const ContainerCase& container, std::ostream* out)
{
    *out << container.name;
}

class TwoSecondCapture : public VideoCaptureTest, public ::testing::WithParamInterface<ContainerCase> { };

TEST_P(TwoSecondCapture, DecodesToExactly60FramesAnd2SecondsOfSound)
{
    const std::string path = dir / GetParam().name;
    // 2000 ms at 30 fps gives 60 frames and 96000 stereo sample frames at 48 kHz.
    const CaptureResult result = capture(small(path, 0, 2000, 30));
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_EQ(result.frames, 60);

    const DecodedMedia media = decodeMedia(path);
    ASSERT_TRUE(media.opened) << media.error;
    EXPECT_EQ(media.videoCodec, "h264");
    EXPECT_EQ(media.width, 320);
    EXPECT_EQ(media.height, 240);
    EXPECT_EQ(media.pixelFormat, "yuv420p");
    EXPECT_EQ(media.colorRange, "tv");
    EXPECT_EQ(media.colorSpace, "bt709");
    EXPECT_EQ(media.colorPrimaries, "bt709");
    EXPECT_EQ(media.colorTransfer, "bt709");
    EXPECT_DOUBLE_EQ(media.frameRate, 30.0);
    ASSERT_EQ(media.pictures.size(), 60u);
    for (std::size_t n = 0; n < media.pictures.size(); ++n)
        EXPECT_NEAR(media.pictures[n].seconds, static_cast<double>(n) / 30.0, 0.001) << "frame " << n;

    EXPECT_EQ(media.audioCodec, GetParam().audioCodec);
    EXPECT_EQ(media.sampleRate, 48000);
    EXPECT_EQ(media.channels, 2);
    EXPECT_NEAR(media.audioStartSeconds, 0.0, 0.0005);
    // The last compressed frame may carry a few samples of padding past the end.
    EXPECT_GE(media.sampleFrames(), 96000u);
    // The overshoot from padding may be at most 1023 frames past the 96000.
    EXPECT_LT(media.sampleFrames(), 96000u + 1024u);
}

INSTANTIATE_TEST_SUITE_P(Containers, TwoSecondCapture,
                         ::testing::Values(ContainerCase{"two.mp4", "aac"}, ContainerCase{"two.mkv", "opus"}),
                         [](const auto& info) { return std::string(info.param.audioCodec); });

// Time of the loudest jump in sound: the ratio of the level in the next 5 ms to the level in
// the 40 ms before, over 1 ms steps.
double soundHitSeconds(const DecodedMedia& media)
{
    // The indexing below assumes two interleaved channels.
    const std::size_t frames = media.sampleFrames();
    // Gives the RMS over both channels across count frames. The 1e-12 keeps the root at or above
    // 1e-6, so a silent stretch never makes the ratio's denominator zero.
    const auto level = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i)
            sum += media.samples[i * 2] * media.samples[i * 2] + media.samples[i * 2 + 1] * media.samples[i * 2 + 1];
        return std::sqrt(sum / static_cast<double>(count) + 1e-12);
    };
    // At 48 frames per ms, 40 ms is 1920 frames and 5 ms is 240. The scan then steps 48 frames,
    // which is 1 ms.
    constexpr std::size_t before = 40 * 48;
    constexpr std::size_t after = 5 * 48;
    double bestRatio = 0;
    std::size_t best = 0;
    // The scan begins once a full 40 ms lies behind and stops before the 5 ms window would run
    // past the end. The strict > keeps the earliest of equal ratios.
    for (std::size_t at = before; at + after < frames; at += 48) {
        const double ratio = level(at, after) / level(at - before, before);
        if (ratio > bestRatio) {
            bestRatio = ratio;
            best = at;
        }
    }
    // best is a frame offset into the decoded samples, so the first sample's time is added. For
    // example, best 24000 with start 0 gives 0.5 s.
    return media.audioStartSeconds + static_cast<double>(best) / media.sampleRate;
}

TEST_F(VideoCaptureTest, TheWhiteFlashAndTheSoundtrackHitFallWithinOneFrame)
{
    const std::string path = dir / "sync.mp4";
    // Times in the file count from the span start, so show time 28.5 s appears as 0.5 s in the
    // decoded media.
    const CaptureResult result = capture(small(path, 28000, 29000, 30));
    ASSERT_EQ(result.exitCode, 0) << result.message;
    const DecodedMedia media = decodeMedia(path);
    ASSERT_TRUE(media.opened) << media.error;

    double flash = -1;
    for (const DecodedMedia::Picture& picture : media.pictures) {
        // All-white means every byte is at least 250, which tolerates the encoder's rounding. The
        // first such picture wins.
        if (std::all_of(picture.rgb.begin(), picture.rgb.end(), [](std::uint8_t v) { return v >= 250; })) {
            flash = picture.seconds;
            break;
        }
    }
    ASSERT_GE(flash, 0.0) << "no all-white frame";
    const double hit = soundHitSeconds(media);
    // The flash is at 28.501 s: the first frame at or after it is frame 16 (28.533 s).
    EXPECT_NEAR(flash, 16.0 / 30.0, 0.001);
    // The hit is on the row at 28.5 s (its loudest rise comes within its first few ms): a
    // sound stream that starts late or early by an encoder's delay (21 ms) is caught here.
    EXPECT_NEAR(hit, 0.5, 0.010);
    // Picture and sound may disagree by at most one frame period (1/30 s) plus 1 ms.
    EXPECT_LE(std::abs(flash - hit), 1.0 / 30.0 + 0.001);
}

TEST_F(VideoCaptureTest, TwoCapturesOfTheSameSpanDecodeToTheSameFrames)
{
    const std::string first = dir / "first.mp4";
    const std::string second = dir / "second.mp4";
    // One second at 10 fps gives ten pictures per capture.
    ASSERT_EQ(capture(small(first, 19500, 20500, 10)).exitCode, 0);
    ASSERT_EQ(capture(small(second, 19500, 20500, 10)).exitCode, 0);
    const DecodedMedia a = decodeMedia(first);
    const DecodedMedia b = decodeMedia(second);
    ASSERT_EQ(a.pictures.size(), 10u);
    ASSERT_EQ(b.pictures.size(), a.pictures.size());
    for (std::size_t n = 0; n < a.pictures.size(); ++n)
        EXPECT_TRUE(a.pictures[n].rgb == b.pictures[n].rgb) << "frame " << n;
    // The decoded sound must be bit-identical as well, not only the pictures.
    EXPECT_TRUE(a.samples == b.samples);
    // The span has motion: the frames are not all one picture.
    EXPECT_FALSE(a.pictures.front().rgb == a.pictures.back().rgb);
}

TEST_F(VideoCaptureTest, LosslessFramesAndPngFramesEqualTheFramebufferReadBacks)
{
    const std::string path = dir / "lossless.mkv";
    VideoOptions options = lossless(path, 20000, 21000, 10);
    // The PNGs share the test directory and are named by show time padded to five digits, for
    // example frame-20000.png.
    options.pngDir = dir.path;
    std::vector<FrameImage> readBacks;
    std::vector<std::int32_t> showTimes;
    // Read-backs and show times are recorded in capture order, so index n pairs with video picture
    // n and with its PNG.
    const CaptureResult result = capture(options, [&](std::int64_t, const ShowFrame& frame) {
        readBacks.push_back(readBackBuffer());
        showTimes.push_back(frame.showTime);
    });
    ASSERT_EQ(result.exitCode, 0) << result.message;

    const DecodedMedia media = decodeMedia(path);
    ASSERT_TRUE(media.opened) << media.error;
    EXPECT_EQ(media.videoCodec, "ffv1");
    EXPECT_EQ(media.audioCodec, "flac");
    ASSERT_EQ(media.pictures.size(), readBacks.size());
    ASSERT_EQ(readBacks.size(), 10u);
    for (std::size_t n = 0; n < readBacks.size(); ++n) {
        ASSERT_EQ(readBacks[n].width, 320);
        // Once flipped to rows top first, the ffv1 picture must equal the read-back byte for byte.
        EXPECT_TRUE(media.pictures[n].rgb == topFirst(readBacks[n])) << "video frame " << n;

        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.png", showTimes[n]);
        // decodeMedia opens the PNG as a medium with a single picture.
        const DecodedMedia png = decodeMedia(dir / name);
        ASSERT_EQ(png.pictures.size(), 1u) << name;
        EXPECT_TRUE(png.pictures[0].rgb == topFirst(readBacks[n])) << name;
        // Compressed, not stored.
        EXPECT_LT(std::filesystem::file_size(dir / name), readBacks[n].rgb.size() / 2) << name;
    }

    // The sound round-trips too, at 24 bits, sample for sample.
    std::string error;
    // Renders the same span directly, as the reference for the decoded FLAC.
    auto soundtrack = OfflineSoundtrack::open(CaptureSpan{20000, 21000, 10}, 91000, error);
    ASSERT_NE(soundtrack, nullptr) << error;
    std::vector<float> expected(48000 * 2);
    soundtrack->render(expected.data(), 48000);
    ASSERT_EQ(media.sampleFrames(), 48000u);
    double worst = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, static_cast<double>(std::abs(media.samples[i] - expected[i])));
    // 1/(1 << 22) is 2^-22, twice the 2^-23 step of a 24-bit sample, which leaves room for one
    // rounding.
    EXPECT_LT(worst, 1.0 / (1 << 22));
}

TEST_F(VideoCaptureTest, SupersampledFramesAreTheMeanOfTheirDrawnPixels)
{
    const std::string path = dir / "supersampled.mkv";
    // 20000 to 20300 ms at 10 fps gives three frames.
    VideoOptions options = lossless(path, 20000, 20300, 10);
    options.width = 160;
    options.height = 120;
    // Supersample 2 draws each frame at 320×240 and stores it at 160×120; the assertion on drawn
    // width below relies on this.
    options.supersample = 2;
    std::vector<FrameImage> drawn;
    const CaptureResult result =
        capture(options, [&](std::int64_t, const ShowFrame&) { drawn.push_back(readBackBuffer()); });
    ASSERT_EQ(result.exitCode, 0) << result.message;
    const DecodedMedia media = decodeMedia(path);
    ASSERT_EQ(media.width, 160);
    ASSERT_EQ(media.pictures.size(), drawn.size());
    ASSERT_FALSE(drawn.empty());
    for (std::size_t n = 0; n < drawn.size(); ++n) {
        ASSERT_EQ(drawn[n].width, 320);
        int worst = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                const Rgb a = drawn[n].at(2 * x, 2 * y);
                const Rgb b = drawn[n].at(2 * x + 1, 2 * y);
                const Rgb c = drawn[n].at(2 * x, 2 * y + 1);
                const Rgb d = drawn[n].at(2 * x + 1, 2 * y + 1);
                const std::uint8_t* got = &media.pictures[n].rgb[(static_cast<std::size_t>(y) * 160 + x) * 3];
                // Integer division truncates, so the tolerance of 1 also accepts an encoder that
                // rounds instead.
                const int means[3] = {(a.r + b.r + c.r + d.r) / 4, (a.g + b.g + c.g + d.g) / 4,
                                      (a.b + b.b + c.b + d.b) / 4};
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(got[k] - means[k]));
            }
        }
        EXPECT_LE(worst, 1) << "frame " << n;
    }
}

} // namespace
