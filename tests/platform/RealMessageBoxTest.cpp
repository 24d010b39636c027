// The real message box on the test display, in a child process of the test: its buttons
// answered with key presses typed into the box's window, and a real SIGINT or SIGTERM that
// closes it and ends the program with the exit code in force. Every wait is bounded, and the
// child with its box ends with each case whatever happened.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "process/BoxInterrupt.h"
#include "process/MessageBox.h"
#include "process/ProcessHooks.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScreenWindows.h"

namespace {

using namespace std::chrono_literals;

constexpr auto boxAppears = 10s;
constexpr auto programEnds = 3s;

constexpr int answeredYes = 20;
constexpr int answeredNo = 21;
constexpr int answeredOther = 22;

// A real Yes/No box, shown in a child process that exits with the answer's code, or with
// interruptCode if a signal ends it. path, when given, is where the child looks for programs.
std::function<void()> showBox(const char* caption, int interruptCode, const std::string& path = "")
{
    return [=] {
        if (!path.empty())
            setenv("PATH", path.c_str(), 1);
        ProcessHooksGuard guard;
        guard.hooks().messageBox = nullptr; // the real box
        const BoxInterruptExitCode code(interruptCode);
        const MessageBoxAnswer answer =
            showMessageBox("Press a key.", caption, MessageBoxButtons::YesNo, MessageBoxIcon::Exclamation);
        std::_Exit(answer == MessageBoxAnswer::Yes  ? answeredYes
                   : answer == MessageBoxAnswer::No ? answeredNo
                                                    : answeredOther);
    };
}

// Waits, briefly, for no window with this title to be shown.
bool windowGone(const std::string& title)
{
    const auto end = std::chrono::steady_clock::now() + 1s;
    while (findShownWindow(title) != 0) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The processes a process has started, as the kernel lists them.
std::vector<pid_t> childrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    const std::string tasks = "/proc/" + std::to_string(parent) + "/task/";
    // The box is started by the thread that shows it; the main thread here.
    std::ifstream list(tasks + std::to_string(parent) + "/children");
    for (long pid = 0; list >> pid;)
        children.push_back(static_cast<pid_t>(pid));
    return children;
}

// The box's own process: the one child of the program that shows it.
pid_t boxProcessOf(pid_t program)
{
    const auto end = std::chrono::steady_clock::now() + 2s;
    for (;;) {
        const std::vector<pid_t> children = childrenOf(program);
        if (children.size() == 1)
            return children.front();
        if (std::chrono::steady_clock::now() >= end)
            return 0;
        std::this_thread::sleep_for(10ms);
    }
}

// Whether a process has ended within wait: gone, or a zombie left for its parent to reap.
bool processEnds(pid_t pid, std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string field;
        std::string state;
        // pid, (name), state: the box's name has no spaces.
        if (!(stat >> field >> field >> state) || state == "Z")
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
}

class RealMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display";
        // The box process that a killed program leaves behind comes back to this one.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }

    void TearDown() override
    {
        int status = 0;
        while (waitpid(-1, &status, WNOHANG) > 0) {
        }
    }

    HeldDisplay display;
};

TEST_F(RealMessageBoxTest, EnterAnswersYesAndEscapeNo)
{
    struct Case {
        const char* key;
        int answer;
    };
    for (const Case& c : {Case{"Return", answeredYes}, Case{"Escape", answeredNo}}) {
        ChildProcess program(showBox("key test", 0));
        const unsigned long box = waitForShownWindow("key test", boxAppears);
        ASSERT_NE(box, 0u) << "no box appeared";
        EXPECT_TRUE(typeKey(box, c.key));
        EXPECT_EQ(program.waitForExit(programEnds), c.answer) << c.key;
        EXPECT_TRUE(windowGone("key test")) << c.key;
    }
}

TEST_F(RealMessageBoxTest, ASignalClosesTheBoxAndEndsTheProgramWithTheCodeInForce)
{
    struct Case {
        int signal;
        int code;
    };
    for (const Case& c : {Case{SIGTERM, 1}, Case{SIGINT, 0}, Case{SIGINT, 1}}) {
        ChildProcess program(showBox("signal test", c.code));
        ASSERT_NE(waitForShownWindow("signal test", boxAppears), 0u) << "no box appeared";
        program.signal(c.signal);
        EXPECT_EQ(program.waitForExit(programEnds), c.code) << "signal " << c.signal;
        EXPECT_TRUE(windowGone("signal test")) << "the box outlived the program";
    }
}

// When its own box ends without an answer, the graphics library tries another kind of box,
// a desktop dialog program that it starts as a process of its own. A signal must close that
// one too: here it is a stand-in that shows nothing and waits far longer than the test does.
TEST_F(RealMessageBoxTest, ASignalAlsoClosesTheBoxTheLibraryFallsBackTo)
{
    const std::string bin = testing::TempDir() + "fallback-box-bin-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p " + bin).c_str()), 0);
    const std::string dialog = bin + "/zenity";
    std::FILE* script = std::fopen(dialog.c_str(), "w");
    ASSERT_NE(script, nullptr);
    std::fputs("#!/bin/sh\nexec sleep 30\n", script);
    std::fclose(script);
    chmod(dialog.c_str(), 0755);

    ChildProcess program(showBox("fallback test", 1, bin + ":" + std::getenv("PATH")));
    ASSERT_NE(waitForShownWindow("fallback test", boxAppears), 0u) << "no box appeared";
    program.signal(SIGTERM);
    EXPECT_EQ(program.waitForExit(programEnds), 1);
    EXPECT_TRUE(windowGone("fallback test"));
    std::remove(dialog.c_str());
    rmdir(bin.c_str());
}

// The program may end by a signal it cannot catch, or does not: its box goes with it at once,
// window and process, instead of staying on screen with nobody to answer to.
TEST_F(RealMessageBoxTest, TheBoxEndsWithAProgramKilledByAnySignal)
{
    for (const int signal : {SIGHUP, SIGQUIT, SIGKILL}) {
        ChildProcess program([] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore); // SIGQUIT would write one
            showBox("orphan test", 1)();
        });
        ASSERT_NE(waitForShownWindow("orphan test", boxAppears), 0u) << "no box appeared";
        const pid_t box = boxProcessOf(program.pid);
        ASSERT_NE(box, 0) << "no box process";
        program.signal(signal);
        EXPECT_EQ(program.waitForExit(programEnds), 128 + signal);
        EXPECT_TRUE(processEnds(box, 1s)) << "the box process outlived the program, signal " << signal;
        EXPECT_TRUE(windowGone("orphan test")) << "signal " << signal;
    }
}

// The box's own process answers SIGTERM and SIGINT as any program does, by ending, even
// when the program cannot help: stopped here, as a program that is gone would be. (The
// program's handler for them only wakes a thread of the program.)
TEST_F(RealMessageBoxTest, TheBoxProcessEndsOnItsOwnSigtermOrSigint)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        ChildProcess program(showBox("own signal test", 1));
        ASSERT_NE(waitForShownWindow("own signal test", boxAppears), 0u) << "no box appeared";
        const pid_t box = boxProcessOf(program.pid);
        ASSERT_NE(box, 0) << "no box process";
        program.signal(SIGSTOP);
        kill(box, signal);
        EXPECT_TRUE(processEnds(box, 1s)) << "the box process ignored signal " << signal;
        EXPECT_TRUE(windowGone("own signal test")) << "signal " << signal;
    }
}

} // namespace
