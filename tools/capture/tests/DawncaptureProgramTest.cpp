// The dawncapture program as a user runs it: its exit codes, its messages, the files it
// leaves, Ctrl-C, and the picture interface other tools call.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/capture/tests/CaptureTestDir.h"
#include "tools/capture/tests/DawncaptureRun.h"
#include "tools/capture/tests/DecodedMedia.h"

namespace {

Outcome run(const std::vector<std::string>& args, const CaptureTestDir& dir)
{
    return runCapture(args, dir);
}

std::string readFile(const std::string& path)
{
    return readBytes(path);
}

TEST(DawncaptureProgram, BadInputIsOneLineExit2AndNoFile)
{
    CaptureTestDir dir;
    std::filesystem::create_directory(dir / "taken.mp4"); // a directory where the file would go
    const std::vector<std::vector<std::string>> cases = {
        {"--video", dir / "missing/show.mp4"},
        {"--video", dir / "taken.mp4"},
        {"--video", dir / "show.avi"},
        {"--video", dir / "show.mp4", "--size", "8x8"},
        {"--video", dir / "show.mp4", "--size", "9000x100"},
        {"--video", dir / "show.mp4", "--fps", "0"},
        {"--video", dir / "show.mp4", "--fps", "500"},
        {"--video", dir / "show.mp4", "--from", "5000", "--to", "4000"},
        {"--png", dir / "missing"},
    };
    for (const std::vector<std::string>& args : cases) {
        const Outcome outcome = run(args, dir);
        EXPECT_EQ(outcome.exitCode, 2) << args[1];
        EXPECT_EQ(outcome.err.rfind("dawncapture: ", 0), 0u) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_TRUE(outcome.out.empty()) << outcome.out;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"taken.mp4"}) << args[1];
        EXPECT_TRUE(std::filesystem::is_empty(dir / "taken.mp4"));
    }
}

TEST(DawncaptureProgram, CtrlCEndsWithAValidShorterFile)
{
    CaptureTestDir dir;
    const std::string path = dir / "stopped.mp4";
    const pid_t pid = startCapture({"--video", path, "--size", "160x120", "--fps", "30", "--to", "60000"}, dir);
    // Wait for the second progress line (a tenth of the frames done): frames are being written.
    const auto progressLines = [&] {
        const std::string err = readFile(dir / "stderr.txt");
        std::size_t lines = 0;
        for (std::size_t at = err.find("/1800 frames"); at != std::string::npos; at = err.find("/1800 frames", at + 1))
            ++lines;
        return lines;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (progressLines() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGINT);
    const Outcome outcome = finishCapture(pid, dir);
    EXPECT_EQ(outcome.exitCode, 130) << outcome.err;
    EXPECT_NE(outcome.out.find("stopped: wrote"), std::string::npos) << outcome.out;

    const DecodedMedia media = decodeMedia(path);
    ASSERT_TRUE(media.opened) << media.error;
    EXPECT_GE(media.pictures.size(), 180u);
    EXPECT_LT(media.pictures.size(), 1800u);
    // The sound stops with the last frame.
    const double seconds = static_cast<double>(media.pictures.size()) / 30.0;
    EXPECT_NEAR(static_cast<double>(media.sampleFrames()) / 48000.0, seconds, 1024.0 / 48000.0);
}

TEST(DawncaptureProgram, PicturesAtShowTimesMatchTheFramesOfThePngPath)
{
    CaptureTestDir dir;
    const Outcome stills = run({"--out", dir.path, "--prefix", "still", "1000"}, dir);
    ASSERT_EQ(stills.exitCode, 0) << stills.err;
    EXPECT_NE(stills.out.find("wrote " + (dir / "still-01000.png")), std::string::npos) << stills.out;

    const Outcome frames = run({"--png", dir.path, "--size", "640x480", "--fps", "60", "--to", "1010"}, dir);
    ASSERT_EQ(frames.exitCode, 0) << frames.err;
    const DecodedMedia still = decodeMedia(dir / "still-01000.png");
    const DecodedMedia frame = decodeMedia(dir / "frame-01000.png");
    ASSERT_EQ(still.pictures.size(), 1u);
    ASSERT_EQ(frame.pictures.size(), 1u);
    EXPECT_EQ(still.width, 640);
    EXPECT_TRUE(still.pictures[0].rgb == frame.pictures[0].rgb);
    EXPECT_GT(meanBrightness(still.pictures[0]), 10.0); // the title card, not a black frame
}

// Scenes build on earlier frames (the opening card keeps its depth from the frame before;
// from 65 s on nothing clears the picture), so a lower rate must not draw another show: at
// 30 fps the show is still drawn at 60 and every second frame is written. The opening keeps
// the lead-in short.
TEST(DawncaptureProgram, FramesAt30FpsEqualEverySecondFrameAt60)
{
    CaptureTestDir dir;
    const std::string at30 = dir / "30";
    const std::string at60 = dir / "60";
    std::filesystem::create_directory(at30);
    std::filesystem::create_directory(at60);
    for (const auto& [folder, fps] : {std::pair{at30, "30"}, std::pair{at60, "60"}}) {
        const Outcome outcome =
            run({"--png", folder, "--size", "160x120", "--fps", fps, "--from", "3000", "--to", "3200"}, dir);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    }
    const std::vector<std::string> frames30 = namesIn(at30);
    const std::vector<std::string> frames60 = namesIn(at60);
    ASSERT_EQ(frames30.size(), 6u);
    ASSERT_EQ(frames60.size(), 12u);
    for (std::size_t n = 0; n < frames30.size(); ++n) {
        EXPECT_EQ(frames30[n], frames60[2 * n]);
        EXPECT_TRUE(readBytes(at30 + "/" + frames30[n]) == readBytes(at60 + "/" + frames60[2 * n])) << frames30[n];
    }
}

} // namespace
