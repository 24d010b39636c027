// The signal watcher beside a box shown from a forked process, as the graphics library shows
// its boxes: the fork must find the watcher at rest, not in the middle of starting up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "process/BoxInterrupt.h"

namespace {

using namespace std::chrono_literals;

void* volatile kept = nullptr;

// A child that allocates blocks of every small size, as a box process does before it draws,
// and exits; -1 when it is still running after two seconds (it is killed then). It forks
// bare, as the library does: through ChildProcess, which flushes every stream before its
// fork, the fault showed in two runs of ten instead of four of five.
int forkedBox(std::chrono::microseconds after)
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < after) {
    }
    const pid_t child = fork();
    if (child == 0) {
        // Never freed: each size runs out of the blocks the thread kept at hand.
        for (std::size_t size = 16; size <= 4096; size += 16)
            for (int block = 0; block < 16; ++block)
                kept = std::malloc(size);
        _exit(0);
    }
    if (child < 0)
        return -2;
    const auto end = std::chrono::steady_clock::now() + 2s;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(1ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

// A thread still starting up can hold a lock of the memory allocator or of the loader; a
// process forked at that moment inherits the lock held and waits for it forever. The C
// library's own allocator guards itself at a fork; the sanitizers' allocator does not, so
// this shows the fault in the sanitizer build (there it failed four runs in five).
TEST(BoxInterrupt, ABoxShownFromAForkedProcessNeverInheritsAHeldLock)
{
    // The fork comes a little later each time, to meet the watcher at every point of its start.
    for (int box = 0; box < 200; ++box) {
        const std::chrono::microseconds after{box * 2};
        ASSERT_EQ(runInterruptibleBox([after] { return forkedBox(after); }), 0) << "box " << box;
    }
}

} // namespace
