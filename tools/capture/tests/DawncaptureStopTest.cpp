// How a capture ends when it is told to or its display goes: whatever stays under the
// output's name is a file that reads to its end, or the file that was there before; the
// exit code tells a clean stop (130) from one cut short by a second signal (3).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tools/capture/tests/CaptureTestDir.h"
#include "tools/capture/tests/DawncaptureRun.h"
#include "tools/capture/tests/DecodedMedia.h"

namespace {

const std::string precious = "the user's own file";

// An X server of the test's own, which the test can end while a capture draws on it.
class DisposableDisplay {
public:
    DisposableDisplay()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        const std::string readyFd = std::to_string(ready[1]);
        server = fork();
        if (server == 0) {
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
            name += c;
        close(ready[0]);
        if (c != '\n')
            name.clear();
        name = name.empty() ? "" : ":" + name;
    }
    ~DisposableDisplay() { end(); }
    DisposableDisplay(const DisposableDisplay&) = delete;
    DisposableDisplay& operator=(const DisposableDisplay&) = delete;

    // Kills the server as a crash would.
    void end()
    {
        if (server <= 0)
            return;
        kill(server, SIGKILL);
        waitpid(server, nullptr, 0);
        server = -1;
    }

    std::string name; // ":N", or empty when the server did not start

private:
    pid_t server = -1;
};

// The frames a stopped capture says it wrote ("...: N frames at ..."), or -1.
long framesStated(const std::string& out)
{
    const std::size_t at = out.find(" frames at ");
    if (at == std::string::npos)
        return -1;
    const std::size_t start = out.rfind(' ', at - 1);
    return std::stol(out.substr(start + 1, at - start - 1));
}

bool hasTemporaryFiles(const std::string& folder)
{
    const std::vector<std::string> names = namesIn(folder);
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return name[0] == '.'; });
}

struct StopCase {
    const char* name;
    int first;
    int second;   // 0: none
    int gapMs;    // between the two
    int exitCode; // expected; 0 for either 130 (a complete file) or 3 (the old file kept)
};

const StopCase stopCases[] = {
    {"Ctrl-C", SIGINT, 0, 0, 130},
    {"SIGHUP", SIGHUP, 0, 0, 130},
    {"second Ctrl-C 0.1 s after the first", SIGINT, SIGINT, 100, 0},
    {"two SIGHUPs 0.1 s apart", SIGHUP, SIGHUP, 100, 0},
    {"Ctrl-C and SIGTERM at once", SIGINT, SIGTERM, 0, 3},
};

TEST(DawncaptureStop, EveryStopLeavesACompleteFileOrTheOneThatWasThere)
{
    for (const StopCase& c : stopCases) {
        CaptureTestDir dir;
        const std::string path = dir / "show.mp4";
        writeBytes(path, precious);
        const pid_t pid =
            startCapture({"-y", "--video", path, "--size", "320x240", "--fps", "30", "--to", "60000"}, dir);
        ASSERT_TRUE(waitForErrors(dir, "capture [", 120)) << errorsSoFar(dir);
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // frames being written
        kill(pid, c.first);
        if (c.second != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.gapMs));
            kill(pid, c.second);
        }
        const Outcome outcome = finishCapture(pid, dir);
        if (c.exitCode != 0) {
            EXPECT_EQ(outcome.exitCode, c.exitCode) << c.name << ": " << outcome.err;
        }
        EXPECT_FALSE(hasTemporaryFiles(dir.path)) << c.name;
        if (outcome.exitCode == 130) {
            const DecodedMedia media = decodeMedia(path);
            ASSERT_TRUE(media.opened) << c.name << ": " << media.error;
            EXPECT_GT(media.pictures.size(), 0u) << c.name;
            // A second signal after the file was complete ends the program before it prints
            // its summary; the file is whole all the same, and stderr says why nothing follows.
            const long stated = framesStated(outcome.out);
            if (stated >= 0 || c.second == 0) {
                EXPECT_EQ(static_cast<long>(media.pictures.size()), stated) << c.name << ": " << outcome.out;
            } else {
                EXPECT_NE(outcome.err.find("dawncapture: stopped by a second signal"), std::string::npos)
                    << c.name << ": " << outcome.err;
            }
        } else {
            EXPECT_EQ(outcome.exitCode, 3) << c.name << ": " << outcome.err;
            EXPECT_EQ(readBytes(path), precious) << c.name;
            EXPECT_NE(outcome.err.find("dawncapture: cut short by a second signal"), std::string::npos) << outcome.err;
        }
    }
}

TEST(DawncaptureStop, ADisplayThatDiesMidCaptureLeavesNothingNewAndSaysWhy)
{
    for (const bool existing : {false, true}) {
        DisposableDisplay display;
        ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
        CaptureTestDir dir;
        const std::string path = dir / "show.mp4";
        if (existing)
            writeBytes(path, precious);
        const std::string displayName = display.name;
        const pid_t pid = startCapture({"-y", "--video", path, "--size", "320x240", "--fps", "30", "--to", "60000"},
                                       dir, [&] { setenv("DISPLAY", displayName.c_str(), 1); });
        ASSERT_TRUE(waitForErrors(dir, "capture [", 120)) << errorsSoFar(dir);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        display.end();
        const Outcome outcome = finishCapture(pid, dir);
        EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
        EXPECT_NE(outcome.err.find("dawncapture: the display closed during the capture"), std::string::npos)
            << outcome.err;
        EXPECT_EQ(outcome.err.find("X connection"), std::string::npos) << outcome.err;
        EXPECT_EQ(namesIn(dir.path), existing ? std::vector<std::string>{"show.mp4"} : std::vector<std::string>{});
        if (existing) {
            EXPECT_EQ(readBytes(path), precious);
        }
    }
}

TEST(DawncaptureStop, CtrlCDuringTheLeadInStopsThereAndWritesNothing)
{
    CaptureTestDir dir;
    const std::string path = dir / "show.mp4";
    writeBytes(path, precious);
    // 80 s of lead-in: 4800 frames drawn before the first one written.
    const pid_t pid =
        startCapture({"-y", "--video", path, "--size", "160x120", "--from", "80000", "--to", "81000"}, dir);
    ASSERT_TRUE(waitForErrors(dir, "lead-in [", 60)) << errorsSoFar(dir);
    kill(pid, SIGINT);
    const Outcome outcome = finishCapture(pid, dir);
    EXPECT_EQ(outcome.exitCode, 130) << outcome.err;
    EXPECT_NE(outcome.out.find("stopped before the first frame of the span: nothing written"), std::string::npos)
        << outcome.out;
    EXPECT_EQ(outcome.err.find("4800/4800"), std::string::npos) << outcome.err;
    EXPECT_EQ(readBytes(path), precious);
    EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"show.mp4"});
}

} // namespace
