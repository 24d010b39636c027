// The program itself, run as a viewer runs it: its command line, a display that is not there,
// and a signal while its first question waits for an answer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/ProgramOptions.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramOutput.h"
#include "tests/support/ScreenWindows.h"

namespace {

using namespace std::chrono_literals;

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program through the shell with its output in files; environment changes go
// before the program's name.
ProgramResult runProgram(const std::string& environment, const std::string& arguments)
{
    // Named for this process: the cases may run side by side.
    const std::string prefix = testing::TempDir() + "program-" + std::to_string(getpid());
    const std::string out = prefix + ".out";
    const std::string err = prefix + ".err";
    // Bounded: a program that opened a window by mistake would play for 91 seconds.
    const std::string command = "timeout 10 env " + environment + " SDL_AUDIODRIVER=dummy " DAWN_PROGRAM " " +
                                arguments + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    ProgramResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(out), readWholeFile(err)};
    std::remove(out.c_str());
    std::remove(err.c_str());
    return result;
}

TEST(ProgramRun, HelpAndVersionGoToStdoutAndExitZero)
{
    const ProgramResult help = runProgram("-u DISPLAY", "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, std::string(programUsage));
    EXPECT_EQ(help.err, "");

    const ProgramResult version = runProgram("-u DISPLAY", "--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string(programVersion) + "\n");
}

// Nothing is opened: with no display to open, any attempt would show in stderr.
TEST(ProgramRun, AMistakeGivesOneLineAndTheUsageOnStderrAndExitTwo)
{
    for (const char* arguments : {"--bogus", "--size 0x0", "--msaa", "extra", "--windowed --size=640"}) {
        const ProgramResult run = runProgram("-u DISPLAY -u WAYLAND_DISPLAY", arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        const std::size_t firstLineEnd = run.err.find('\n');
        ASSERT_NE(firstLineEnd, std::string::npos) << arguments;
        EXPECT_EQ(run.err.rfind("dawnsequence: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.substr(firstLineEnd + 1), std::string(programUsage)) << arguments;
    }
}

TEST(ProgramRun, WithoutADisplayTheViewerSeesTheMessageOnceAndNoSoundIsTried)
{
    const ProgramResult run = runProgram("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(occurrences(run.err, "Failed To Register The Window Class."), 1) << run.err;
    EXPECT_EQ(occurrences(run.err, "no audio device"), 0) << run.err;
    // Each line the libraries printed, at most once.
    std::size_t start = 0;
    while (start < run.err.size()) {
        const std::size_t end = run.err.find('\n', start);
        const std::string line = run.err.substr(start, end - start);
        EXPECT_EQ(occurrences(run.err, line + "\n"), 1) << "repeated: " << line;
        start = end == std::string::npos ? run.err.size() : end + 1;
    }
}

// The display offers no 800x600 mode, so the program asks whether to play in a window; a
// signal then closes the question and the program, which could not start its window: 1.
TEST(ProgramRun, ASignalDuringTheFirstQuestionEndsTheProgramWithOne)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display";
    const HeldDisplay display;
    ChildProcess program([] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(DAWN_PROGRAM, DAWN_PROGRAM, "--fullscreen", "--size", "800x600", static_cast<char*>(nullptr));
    });
    ASSERT_NE(waitForShownWindow("ERROR", 10s), 0u) << "no question appeared";
    program.signal(SIGTERM);
    EXPECT_EQ(program.waitForExit(3s), 1);
    // The box's own process goes with the program.
    const auto end = std::chrono::steady_clock::now() + 1s;
    while (findShownWindow("ERROR") != 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(findShownWindow("ERROR"), 0u) << "the question outlived the program";
}

} // namespace
