// The program itself, run as a viewer runs it: its command line, a display that is not there,
// and a signal while its first question waits for an answer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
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
#include "tests/support/VirtualScreen.h"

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

// Nothing is opened: with no display to open, any attempt would show in stderr. However
// long or strange the argument, the viewer reads one line about it and one pointing at --help.
TEST(ProgramRun, AMistakeGivesOneLineAndAHintOnStderrAndExitTwo)
{
    // Control bytes, quoted for the shell; near the largest argument the system passes on.
    const std::string huge = "'--" + std::string(100000, '\x01') + "'";
    for (const std::string& arguments : {std::string("--bogus"), std::string("--size 0x0"), std::string("--msaa"),
                                         std::string("extra"), std::string("--windowed --size=640"), huge}) {
        const ProgramResult run = runProgram("-u DISPLAY -u WAYLAND_DISPLAY", arguments);
        const std::string shown = arguments.substr(0, 40);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        const std::size_t firstLineEnd = run.err.find('\n');
        ASSERT_NE(firstLineEnd, std::string::npos) << shown;
        EXPECT_EQ(run.err.rfind("dawnsequence: ", 0), 0u) << run.err.substr(0, 200);
        EXPECT_LE(firstLineEnd, 200u) << run.err.substr(0, 200);
        EXPECT_EQ(run.err.substr(firstLineEnd + 1), std::string(programUsageHint) + "\n") << shown;
    }
}

TEST(ProgramRun, WithoutADisplayTheViewerSeesTheMessageOnceAndNoSoundIsTried)
{
    const ProgramResult run = runProgram("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "");
    EXPECT_EQ(run.exitCode, 1);
    // The program's own line, and nothing the display or sound libraries had to say.
    EXPECT_EQ(run.err, "ERROR: Failed To Register The Window Class.\n");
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

// Ended by a signal it does not catch, or cannot, while its question waits: the question's
// window and process go with the program.
TEST(ProgramRun, TheQuestionGoesWithAProgramEndedByAnySignal)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display";
    const HeldDisplay display;
    for (const int signal : {SIGHUP, SIGQUIT, SIGKILL}) {
        ChildProcess program([] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(DAWN_PROGRAM, DAWN_PROGRAM, "--fullscreen", "--size", "800x600", static_cast<char*>(nullptr));
        });
        ASSERT_NE(waitForShownWindow("ERROR", 10s), 0u) << "no question appeared";
        program.signal(signal);
        EXPECT_EQ(program.waitForExit(3s), 128 + signal);
        // The program's process group ends with the ChildProcess; the question must not wait
        // for that.
        const auto end = std::chrono::steady_clock::now() + 1s;
        while (findShownWindow("ERROR") != 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(findShownWindow("ERROR"), 0u) << "the question outlived the program, signal " << signal;
    }
}

// A size far beyond the screen would cost gigabytes for nothing the viewer sees (and half a
// minute to end): the window, or the picture on the desktop, gets the largest size of its
// shape that the screen holds, and one line says so.
TEST(ProgramRun, ASizeLargerThanTheScreenIsFittedToItWithOneLine)
{
    const VirtualScreen screen(800, 600);
    ASSERT_TRUE(screen.ok());
    struct Case {
        const char* display;
        const char* size;
        int windowWidth, windowHeight;
        std::string line;
    };
    const Case cases[] = {
        {"--windowed", "16384x16384", 600, 600,
         "a 16384x16384 window does not fit the 800x600 screen: playing in 600x600\n"},
        {"--windowed", "2000x500", 800, 200, "a 2000x500 window does not fit the 800x600 screen: playing in 800x200\n"},
        {"--desktop", "16384x12288", 800, 600,
         "a 16384x12288 picture is more than the screen or the driver takes: drawing 800x600\n"},
        {"--windowed", "800x600", 800, 600, ""},
    };
    const std::string title = "dawnSequence - quorvanex - KR4";
    for (const Case& c : cases) {
        const std::string err = testing::TempDir() + "program-size-" + std::to_string(getpid()) + ".err";
        ChildProcess program([&] {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const int file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, STDERR_FILENO);
            execl(DAWN_PROGRAM, DAWN_PROGRAM, c.display, "--size", c.size, static_cast<char*>(nullptr));
        });
        const unsigned long window = waitForShownWindow(title, 10s);
        ASSERT_NE(window, 0u) << c.size;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(windowSize(window, width, height));
        EXPECT_EQ(width, c.windowWidth) << c.display << " " << c.size;
        EXPECT_EQ(height, c.windowHeight) << c.display << " " << c.size;
        program.signal(SIGTERM);
        EXPECT_EQ(program.waitForExit(10s), 0) << c.size;
        EXPECT_EQ(readWholeFile(err), c.line);
        std::remove(err.c_str());
    }
}

// A library's complaint is not the viewer's business: here the display library tried first
// finds no session folder and says so each time the display is opened, at the start and at
// every mode switch. Only the program's own lines may reach stderr, and it prints none here.
TEST(ProgramRun, LibrariesAddNoLinesAtTheStartOrAtAModeSwitch)
{
    // A screen of its own, larger than the show's window: each switch shows in the size.
    const VirtualScreen screen(800, 600);
    ASSERT_TRUE(screen.ok());
    const std::string err = testing::TempDir() + "program-noise-" + std::to_string(getpid()) + ".err";
    ChildProcess program([&] {
        unsetenv("XDG_RUNTIME_DIR");
        setenv("SDL_VIDEODRIVER", "wayland,x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        // The desktop's own mode: F11 switches without changing the display mode.
        execl(DAWN_PROGRAM, DAWN_PROGRAM, "--desktop", static_cast<char*>(nullptr));
    });
    const std::string title = "dawnSequence - quorvanex - KR4";
    // Fullscreen at the screen's size, then a 640x480 window, and so on. F11 is tapped until
    // the switch shows: a tap within 25 frames of the last switch is dropped.
    unsigned long window = waitForShownWindow(title, 10s);
    ASSERT_NE(window, 0u) << "the show did not appear";
    for (int switches = 1; switches <= 3; ++switches) {
        const int wantedWidth = switches % 2 == 0 ? 800 : 640;
        const auto end = std::chrono::steady_clock::now() + 15s;
        int width = 0;
        int height = 0;
        while (width != wantedWidth && std::chrono::steady_clock::now() < end) {
            typeKey(window, "F11");
            const auto tapEnd = std::chrono::steady_clock::now() + 700ms;
            while (std::chrono::steady_clock::now() < tapEnd) {
                std::this_thread::sleep_for(20ms);
                const unsigned long shown = findShownWindow(title);
                if (shown != 0 && windowSize(shown, width, height) && width == wantedWidth) {
                    window = shown;
                    break;
                }
            }
        }
        ASSERT_EQ(width, wantedWidth) << "switch " << switches;
    }
    ASSERT_TRUE(typeKey(window, "Escape"));
    EXPECT_EQ(program.waitForExit(10s), 0);
    EXPECT_EQ(readWholeFile(err), "");
    std::remove(err.c_str());
}

} // namespace
