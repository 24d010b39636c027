/*
 * Tests parseCaptureArguments on whole command lines. The alternative it returns picks the mode:
 * VideoOptions for --video or --png, StillOptions for bare show times, InfoRequest for --help and
 * --version, and UsageError for anything refused. Each test checks the fields that were read, or
 * the text of the refusal. The tests cover the defaults, values at both ends of each range, and
 * the rules that tie options together: lossless needs .mkv and gives FLAC, H.264 needs even sizes,
 * and the overwrite flag works in every mode.
 */
#include <gtest/gtest.h>

#include "tools/capture/CaptureOptions.h"

namespace {

// Taking the vector by value lets the tests pass braced lists of strings.
CaptureRequest parse(std::vector<std::string> args)
{
    return parseCaptureArguments(args);
}

TEST(CaptureOptions, VideoDefaultsAreTheWholeShowAt1440x1080And60Fps)
{
    // With only a path given, the video takes every default, including the whole show from 0 to
    // 91000 ms.
    const CaptureRequest request = parse({"--video", "show.mp4"});
    ASSERT_TRUE(std::holds_alternative<VideoOptions>(request));
    const VideoOptions& video = std::get<VideoOptions>(request);
    EXPECT_EQ(video.videoPath, "show.mp4");
    // The container comes from the extension, and .mp4 gets AAC sound unless another codec is
    // chosen.
    EXPECT_EQ(video.container, Container::Mp4);
    EXPECT_EQ(video.audio, AudioCodec::Aac);
    EXPECT_EQ(video.width, 1440);
    EXPECT_EQ(video.height, 1080);
    EXPECT_EQ(video.fps, 60);
    EXPECT_EQ(video.fromMs, 0);
    EXPECT_EQ(video.toMs, 91000);
    EXPECT_EQ(video.supersample, 1);
    EXPECT_FALSE(video.lossless);
}

TEST(CaptureOptions, EveryVideoOptionIsRead)
{
    // The upper-case ".MKV" still picks Matroska, whose default sound is Opus.
    const CaptureRequest request =
        parse({"--video", "Out.MKV", "--size", "320x240", "--fps", "30", "--from", "28000", "--to", "29000",
               "--supersample", "2", "--quality", "23", "--png", "frames", "--prefix", "shot"});
    ASSERT_TRUE(std::holds_alternative<VideoOptions>(request));
    const VideoOptions& video = std::get<VideoOptions>(request);
    EXPECT_EQ(video.container, Container::Matroska);
    EXPECT_EQ(video.audio, AudioCodec::Opus);
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 240);
    EXPECT_EQ(video.fps, 30);
    EXPECT_EQ(video.fromMs, 28000);
    EXPECT_EQ(video.toMs, 29000);
    EXPECT_EQ(video.supersample, 2);
    EXPECT_EQ(video.quality, 23);
    EXPECT_EQ(video.pngDir, "frames");
    EXPECT_EQ(video.prefix, "shot");
}

TEST(CaptureOptions, LosslessTakesFlacAndAudioCanBeChosen)
{
    // --lossless with .mkv switches the sound to FLAC.
    const CaptureRequest lossless = parse({"--video", "a.mkv", "--lossless"});
    ASSERT_TRUE(std::holds_alternative<VideoOptions>(lossless));
    EXPECT_TRUE(std::get<VideoOptions>(lossless).lossless);
    EXPECT_EQ(std::get<VideoOptions>(lossless).audio, AudioCodec::Flac);

    const CaptureRequest opus = parse({"--video", "a.mp4", "--audio", "opus"});
    ASSERT_TRUE(std::holds_alternative<VideoOptions>(opus));
    EXPECT_EQ(std::get<VideoOptions>(opus).audio, AudioCodec::Opus);
}

TEST(CaptureOptions, PngFramesAloneNeedNoVideoFile)
{
    // --png alone gives VideoOptions with an empty video path: frames are written as files only.
    const CaptureRequest request = parse({"--png", "dir", "--to", "1000"});
    ASSERT_TRUE(std::holds_alternative<VideoOptions>(request));
    EXPECT_TRUE(std::get<VideoOptions>(request).videoPath.empty());
    EXPECT_EQ(std::get<VideoOptions>(request).pngDir, "dir");
}

TEST(CaptureOptions, ShowTimesStillGivePicturesAsBefore)
{
    // Bare numbers are show times, given in any order and with repeats. They come back sorted with
    // the duplicate merged, and --ppm and --fps are read in this mode too.
    const CaptureRequest request = parse({"--out", "dir", "29000", "10000", "10000", "--ppm", "--fps", "25"});
    ASSERT_TRUE(std::holds_alternative<StillOptions>(request));
    const StillOptions& still = std::get<StillOptions>(request);
    EXPECT_EQ(still.outDir, "dir");
    EXPECT_EQ(still.timesMs, (std::vector<std::int32_t>{10000, 29000}));
    EXPECT_TRUE(still.ppm);
    EXPECT_EQ(still.fps, 25);
}

// Each line sits at one end of an accepted range. Sizes are 16 and 8192, fps is 1 and 240, --from
// is 90999 (the last millisecond before 91000) and --to is 1. 4096x4096 with supersample 4 is the
// largest drawn frame these cases accept.
TEST(CaptureOptions, EdgeValuesAreAccepted)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--video", "a.mp4", "--size", "16x16"},
             {"--video", "a.mp4", "--size", "8192x8192"},
             {"--video", "a.mp4", "--fps", "1"},
             {"--video", "a.mp4", "--fps", "240"},
             {"--video", "a.mp4", "--from", "90999"},
             {"--video", "a.mp4", "--to", "1"},
             {"--video", "a.mp4", "--quality", "0"},
             {"--video", "a.mp4", "--size", "4096x4096", "--supersample", "4"},
         })
        EXPECT_TRUE(std::holds_alternative<VideoOptions>(parse(args))) << args[2] << " " << args[3];
}

struct BadInput {
    std::vector<std::string> args;
    // Matched as a substring, so a case needs only the part of the message that names the problem.
    const char* says; // part of the one-line message
};

TEST(CaptureOptions, BadInputIsOneLineNamingTheProblem)
{
    // Most cases sit one step past an accepted edge: 15 below 16, 8193 above 8192, fps 241 and
    // quality 52. Equal --from and --to are refused as well, because a span must have a length.
    // The odd-size message suggests the next even width, 321 becoming 322.
    const BadInput cases[] = {
        {{"--video", "show.avi"}, "unknown container"},
        {{"--video", "show"}, "unknown container"},
        {{"--video", "a.mp4", "--size", "15x240"}, "--size"},
        {{"--video", "a.mp4", "--size", "320x8193"}, "--size"},
        {{"--video", "a.mp4", "--size", "320"}, "--size"},
        {{"--video", "a.mp4", "--size", "x240"}, "--size"},
        {{"--video", "a.mp4", "--fps", "0"}, "--fps"},
        {{"--video", "a.mp4", "--fps", "241"}, "--fps"},
        {{"--video", "a.mp4", "--fps", "30.5"}, "--fps"},
        {{"--video", "a.mp4", "--from", "2000", "--to", "1000"}, "--from 2000 must come before --to 1000"},
        {{"--video", "a.mp4", "--from", "1000", "--to", "1000"}, "must come before"},
        {{"--video", "a.mp4", "--to", "91001"}, "--to"},
        {{"--video", "a.mp4", "--from", "-5"}, "--from"},
        {{"--video", "a.mp4", "--supersample", "0"}, "--supersample"},
        {{"--video", "a.mp4", "--size", "8192x6144", "--supersample", "3"}, "--supersample"},
        {{"--video", "a.mp4", "--quality", "52"}, "--quality"},
        {{"--video", "a.mp4", "--lossless"}, ".mkv"},
        {{"--video", "a.mkv", "--lossless", "--audio", "opus"}, "--audio"},
        {{"--video", "a.mkv", "--lossless", "--quality", "20"}, "--quality"},
        {{"--video", "a.mp4", "--audio", "mp3"}, "--audio"},
        {{"--video"}, "--video needs a value"},
        {{"--video", "a.mp4", "--bogus"}, "unknown option"},
        {{"--video", "a.mp4", "1000"}, "--video and --png take a span"},
        {{"--out", "dir"}, "nothing to capture"},
        {{"--out", "dir", "91000"}, "show time"},
        {{"--size", "320x240"}, "nothing to write"},
        {{"--video", "a.mp4", "--size", "321x240"}, "H.264 needs even sizes, not 321x240: try --size 322x240"},
        {{"--video", "a.mkv", "--size", "320x241"}, "H.264 needs even sizes"},
        {{"--help", "--bogus"}, "unknown option"},
    };
    // joined rebuilds the command line only for the failure output.
    for (const BadInput& bad : cases) {
        const CaptureRequest request = parse(bad.args);
        std::string joined;
        for (const std::string& arg : bad.args)
            joined += arg + " ";
        // ASSERT ends the test at the first case that parses, before std::get could throw on it.
        ASSERT_TRUE(std::holds_alternative<UsageError>(request)) << joined;
        const std::string& message = std::get<UsageError>(request).message;
        EXPECT_NE(message.find(bad.says), std::string::npos) << joined << "-> " << message;
        // Messages must fit on one line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(CaptureOptions, OverwriteIsReadInEveryMode)
{
    // Both spellings are checked in video mode and in still mode.
    for (const char* flag : {"--overwrite", "-y"}) {
        const CaptureRequest video = parse({"--video", "a.mp4", flag});
        ASSERT_TRUE(std::holds_alternative<VideoOptions>(video));
        EXPECT_TRUE(std::get<VideoOptions>(video).overwrite);
        // A flag and a bare time are enough for still mode.
        const CaptureRequest still = parse({flag, "1000"});
        ASSERT_TRUE(std::holds_alternative<StillOptions>(still));
        EXPECT_TRUE(std::get<StillOptions>(still).overwrite);
    }
    // Overwrite is off unless asked for.
    EXPECT_FALSE(std::get<VideoOptions>(parse({"--video", "a.mp4"})).overwrite);
    EXPECT_FALSE(std::get<StillOptions>(parse({"1000"})).overwrite);
}

TEST(CaptureOptions, HelpAndVersionWinOverOtherOptions)
{
    // --help wins even over a bad container, although an unknown option is still refused first, as
    // in the last bad-input case.
    const CaptureRequest help = parse({"--video", "a.avi", "--help"});
    ASSERT_TRUE(std::holds_alternative<InfoRequest>(help));
    EXPECT_EQ(std::get<InfoRequest>(help).text, captureUsage());
    const CaptureRequest version = parse({"--version", "1000"});
    ASSERT_TRUE(std::holds_alternative<InfoRequest>(version));
    // rfind at position 0 checks that the text starts with the program name.
    EXPECT_EQ(std::get<InfoRequest>(version).text.rfind("dawncapture ", 0), 0u);
}

TEST(CaptureOptions, OddSizesAreFineWithoutH264)
{
    // Odd sizes are refused only for H.264, so PNG frames and FFV1 accept 321x241.
    EXPECT_TRUE(std::holds_alternative<VideoOptions>(parse({"--png", "dir", "--size", "321x241"})));
    EXPECT_TRUE(std::holds_alternative<VideoOptions>(parse({"--video", "a.mkv", "--lossless", "--size", "321x241"})));
}

} // namespace
