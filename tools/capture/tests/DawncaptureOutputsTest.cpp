// What dawncapture leaves in the user's folders: an existing file is refused unless
// --overwrite is given and kept whatever happens; names of any length are built whole or
// refused; a full disk leaves complete frames only; and the one-line answers to --help,
// --version, odd H.264 sizes and a missing display. A capture opens no sound device.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tools/capture/tests/CaptureTestDir.h"
#include "tools/capture/tests/DawncaptureRun.h"
#include "tools/capture/tests/DecodedMedia.h"

namespace {

// Written into the existing file and compared afterwards to show that the file was never touched.
const std::string precious = "the user's own file";

// Lines of the error stream other than the progress bar's.
int lineCount(const std::string& text)
{
    int lines = 0;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        if (line.rfind("capture [", 0) != 0 && line.rfind("lead-in [", 0) != 0)
            ++lines;
    }
    return lines;
}

bool hasTemporaryFiles(const std::string& folder)
{
    // A leftover name starting with a dot is taken as the temporary file of an unfinished write.
    const std::vector<std::string> names = namesIn(folder);
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return name[0] == '.'; });
}

// A PNG file is complete when it ends with its end chunk.
bool isWholePng(const std::string& path)
{
    // The 12-byte end chunk every PNG closes with: a zero length, the IEND type and its CRC. The
    // explicit length is needed because the literal starts with NUL bytes.
    static const std::string end("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    const std::string bytes = readBytes(path);
    return bytes.size() > end.size() && bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

struct OutputCase {
    const char* name;
    // The file is named as the capture names it: the still names carry the show time in ms, so 500
    // becomes 00500.
    std::string existing;          // a file in the test folder the capture would write
    std::vector<std::string> args; // {dir} stands for the test folder
};

std::vector<std::string> withFolder(const std::vector<std::string>& args, const std::string& folder)
{
    std::vector<std::string> out;
    for (const std::string& arg : args)
        out.push_back(arg.find("{dir}") == 0 ? folder + arg.substr(5) : arg);
    return out;
}

const std::vector<OutputCase> outputCases = {
    {"video", "show.mp4", {"--video", "{dir}/show.mp4", "--size", "160x120", "--to", "100"}},
    {"png frame", "frame-00050.png", {"--png", "{dir}", "--size", "160x120", "--to", "100"}},
    {"still picture", "frame-00500.png", {"--out", "{dir}", "500"}},
    {"still ppm", "shot-00500.ppm", {"--out", "{dir}", "--ppm", "--prefix", "shot", "500"}},
};

TEST(DawncaptureOutputs, AnExistingOutputIsRefusedAndKeptUnlessOverwriteIsGiven)
{
    for (const OutputCase& c : outputCases) {
        CaptureTestDir dir;
        const std::string path = dir / c.existing;
        writeBytes(path, precious);
        const Outcome refused = runCapture(withFolder(c.args, dir.path), dir);
        // 2 means refused before starting. The one line must name the path and point to
        // --overwrite, and the user's file must be left as it was, with nothing else beside it.
        EXPECT_EQ(refused.exitCode, 2) << c.name;
        EXPECT_EQ(lineCount(refused.err), 1) << c.name << ": " << refused.err;
        EXPECT_NE(refused.err.find(path + "' exists"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("--overwrite"), std::string::npos) << refused.err;
        EXPECT_EQ(readBytes(path), precious) << c.name;
        EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{c.existing}) << c.name;

        for (const char* overwrite : {"--overwrite", "-y"}) {
            // The file is written again before each spelling, so each run must replace it afresh.
            writeBytes(path, precious);
            std::vector<std::string> args = withFolder(c.args, dir.path);
            // The flag is put first, ahead of the mode's own options.
            args.insert(args.begin(), overwrite);
            const Outcome replaced = runCapture(args, dir);
            EXPECT_EQ(replaced.exitCode, 0) << c.name << ": " << replaced.err;
            EXPECT_NE(readBytes(path), precious) << c.name;
            EXPECT_TRUE(decodeMedia(path).opened) << c.name;
            // A successful overwrite leaves no dot-named temporary file behind.
            EXPECT_FALSE(hasTemporaryFiles(dir.path)) << c.name;
        }
    }
}

TEST(DawncaptureOutputs, WithoutADisplayItSaysSoAndAnExistingFileStays)
{
    for (const OutputCase& c : outputCases) {
        CaptureTestDir dir;
        const std::string path = dir / c.existing;
        writeBytes(path, precious);
        std::vector<std::string> args = withFolder(c.args, dir.path);
        args.push_back("-y");
        // Both display variables are unset for this run, so neither an X nor a Wayland display can
        // be found.
        const Outcome outcome = runCapture(args, dir, [] {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        });
        // Even with -y the run fails with 1, and the existing file survives: nothing is written
        // before the display is found missing.
        EXPECT_EQ(outcome.exitCode, 1) << c.name;
        EXPECT_EQ(lineCount(outcome.err), 1) << c.name << ": " << outcome.err;
        EXPECT_NE(outcome.err.find("dawncapture: no display could be opened"), std::string::npos) << outcome.err;
        EXPECT_EQ(readBytes(path), precious) << c.name;
        EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{c.existing}) << c.name;
    }
}

TEST(DawncaptureOutputs, HelpAndVersionPrintAndEndWithExitCode0)
{
    CaptureTestDir dir;
    // Each case pairs arguments with texts expected on stdout.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"--help"}, {"usage: dawncapture --video", "--overwrite, -y", "Exit codes", "130"}},
        {{"--video", "x.mp4", "--help"}, {"usage: dawncapture --video"}},
        {{"--version"}, {"dawncapture 1."}},
    };
    for (const auto& [args, texts] : cases) {
        const Outcome outcome = runCapture(args, dir);
        EXPECT_EQ(outcome.exitCode, 0) << args[0];
        // Help and version print nothing to stderr, and the folder stays empty.
        EXPECT_TRUE(outcome.err.empty()) << outcome.err;
        for (const std::string& text : texts)
            EXPECT_NE(outcome.out.find(text), std::string::npos) << text << " in " << outcome.out;
    }
    EXPECT_TRUE(dir.isEmpty());
}

TEST(DawncaptureOutputs, OddSizesWithH264AreRefusedInOurOwnLine)
{
    CaptureTestDir dir;
    for (const char* size : {"161x120", "160x121"}) {
        // Without --lossless, .mkv uses H.264 as well, so both containers are refused.
        for (const char* name : {"odd.mp4", "odd.mkv"}) {
            const Outcome outcome = runCapture({"--video", dir / name, "--size", size, "--to", "100"}, dir);
            EXPECT_EQ(outcome.exitCode, 2) << size << " " << name;
            EXPECT_EQ(lineCount(outcome.err), 1) << outcome.err;
            EXPECT_NE(outcome.err.find("H.264 needs even sizes"), std::string::npos) << outcome.err;
            // The refusal comes from the option parser, so no message from libx264 reaches the
            // user.
            EXPECT_EQ(outcome.err.find("libx264"), std::string::npos) << outcome.err;
            EXPECT_TRUE(dir.isEmpty());
        }
    }
    // Lossless video and PNG frames take odd sizes.
    const Outcome lossless =
        runCapture({"--video", dir / "odd.mkv", "--lossless", "--size", "161x121", "--to", "50"}, dir);
    EXPECT_EQ(lossless.exitCode, 0) << lossless.err;
    // The odd width is kept in the file, not rounded.
    EXPECT_EQ(decodeMedia(dir / "odd.mkv").width, 161);
}

TEST(DawncaptureOutputs, ALongPrefixGivesWholeNamesAndATooLongOneIsRefused)
{
    CaptureTestDir dir;
    // Sixty characters: long, yet well inside the file system's limit.
    const std::string prefix(60, 'p');
    const Outcome stills = runCapture({"--out", dir.path, "--prefix", prefix, "1000", "2000"}, dir);
    EXPECT_EQ(stills.exitCode, 0) << stills.err;
    EXPECT_EQ(namesIn(dir.path), (std::vector<std::string>{prefix + "-01000.png", prefix + "-02000.png"}));
    EXPECT_NE(stills.out.find("wrote " + (dir / prefix) + "-02000.png\n"), std::string::npos) << stills.out;
    // Different bytes show that each picture was taken at its own time.
    EXPECT_NE(readBytes(dir / prefix + "-01000.png"), readBytes(dir / prefix + "-02000.png"));

    CaptureTestDir empty;
    // 300 characters is past the 255 the file system allows in a name.
    const std::string tooLong(300, 'q');
    const std::vector<std::vector<std::string>> refused = {
        {"--out", empty.path, "--prefix", tooLong, "1000"},
        {"--png", empty.path, "--prefix", tooLong, "--size", "160x120", "--to", "100"},
        {"--video", empty / tooLong + ".mp4", "--size", "160x120", "--to", "100"},
    };
    for (const std::vector<std::string>& args : refused) {
        const Outcome outcome = runCapture(args, empty);
        EXPECT_EQ(outcome.exitCode, 2) << args[0];
        EXPECT_EQ(lineCount(outcome.err), 1) << outcome.err;
        EXPECT_NE(outcome.err.find("the file system takes at most 255"), std::string::npos) << outcome.err;
        // The long name must not be echoed in full.
        EXPECT_LT(outcome.err.size(), 200u) << "the name is shortened in the message";
        // Refused before anything is created.
        EXPECT_TRUE(empty.isEmpty());
    }
}

// Mounts a small file system over the folder, in a mount namespace of this test process's
// own, so nothing outside sees it; false where the system does not allow it.
bool mountTinyFileSystem(const std::string& folder)
{
    // A mount namespace of the test's own, so the tmpfs is not seen outside the test. unshare
    // fails without the needed privileges.
    if (unshare(CLONE_NEWNS) != 0)
        return false;
    // Making every mount private keeps the new mount from spreading back to the parent namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    // 48 KB fills after a few frames.
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=48k") == 0;
}

TEST(DawncaptureOutputs, AFullDiskWithPngSaysWhyAndLeavesOnlyCompleteFrames)
{
    struct DiskCase {
        const char* name;
        const char* reason;
        bool tinyFileSystem; // else a file size limit stands in for the full disk
    };
    for (const DiskCase& c : {DiskCase{"file system full", "No space left on device", true},
                              DiskCase{"file size limit", "File too large", false}}) {
        CaptureTestDir dir;
        const std::string frames = dir / "frames";
        std::filesystem::create_directory(frames);
        std::function<void()> setUp;
        if (c.tinyFileSystem && !mountTinyFileSystem(frames)) {
            std::printf("skipped '%s': cannot mount a small file system here\n", c.name);
            continue;
        }
        if (!c.tinyFileSystem) {
            setUp = [] {
                // Past the size limit, SIGXFSZ would end the process. Ignored, the write fails
                // with EFBIG, "File too large", much as a full disk fails with its own error.
                signal(SIGXFSZ, SIG_IGN); // the write fails instead, as on a full disk
                // No file can grow past 12000 bytes.
                const rlimit limit{12000, 12000};
                setrlimit(RLIMIT_FSIZE, &limit);
            };
        }
        // Three seconds of 320x240 frames, far more than either limit holds.
        const Outcome outcome = runCapture({"--png", frames, "--size", "320x240", "--to", "3000"}, dir, setUp);
        const std::vector<std::string> names = namesIn(frames);
        std::vector<std::string> incomplete;
        for (const std::string& name : names)
            if (!isWholePng(frames + "/" + name))
                incomplete.push_back(name);
        // Unmounted only after the names and contents are read, since they live on the tmpfs, and
        // before the folder is removed.
        if (c.tinyFileSystem)
            umount(frames.c_str());

        EXPECT_EQ(outcome.exitCode, 1) << c.name;
        EXPECT_EQ(lineCount(outcome.err), 1) << c.name << ": " << outcome.err;
        // The system's error text ends the line, right after the quoted path.
        EXPECT_NE(outcome.err.find(std::string("': ") + c.reason + "\n"), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("dawncapture: cannot write '" + frames), std::string::npos) << outcome.err;
        // More than 2 files on disk show that frames were being written before the limit struck.
        EXPECT_GT(names.size(), 2u) << c.name << ": frames were written before the disk filled";
        // The frame that was being written when the write failed must leave no partial file.
        EXPECT_EQ(incomplete, std::vector<std::string>{}) << c.name;
    }
}

TEST(DawncaptureOutputs, NoCaptureOpensASoundDevice)
{
    CaptureTestDir dir;
    // The disk sound driver plays into a file: a capture that opened a device would make it.
    const std::string sound = dir / "sound.raw";
    const auto soundToFile = [&] {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
    };
    const std::vector<std::vector<std::string>> cases = {
        {"--out", dir.path, "500"},
        {"--video", dir / "show.mp4", "--size", "160x120", "--to", "200"},
    };
    for (const std::vector<std::string>& args : cases) {
        const Outcome outcome = runCapture(args, dir, soundToFile);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        // No sound file was made, and nothing about audio appears on stderr.
        EXPECT_FALSE(std::filesystem::exists(sound)) << args[0];
        EXPECT_EQ(outcome.err.find("audio"), std::string::npos) << outcome.err;
    }
    // The video from the second case still carries a soundtrack, rendered without a device.
    EXPECT_GT(decodeMedia(dir / "show.mp4").sampleFrames(), 0u) << "the video still has the soundtrack";
}

} // namespace
